// The rules that hold for every line and for the file as a whole, whatever
// the tables say: the levels, the header and the trailer, the ids of the
// records, the characters; kept apart from the placing of structures.
#include "StructureCheck.h"

#include "PayloadRules.h"
#include "PointerTypes.h"
#include "SoundFields.h"
#include "StructureMessages.h"
#include "TextScan.h"

#include <string>

// The level against the line before; false for a line without a level,
// which stands nowhere.
bool StructureCheck::LevelRules(const LineRecord &record) {
	if (record.levelNumber < 0) {
		if (record.Invalid() || record.lostColumn != 0) {
			previousLevel = unknownLevel;	// the line check tells what broke it
		} else if (gedcom70) {
			Report(FindingKind::Level, record.number, 1,
				record.empty ? "an empty line; GEDCOM 7.0 has none" : "a line of spaces only; GEDCOM 7.0 has none");
		}
		return false;
	}
	if (!SoundFields::Level(record)) {
		previousLevel = unknownLevel;
		return false;
	}
	const int level = record.levelNumber;
	if (gedcom70 && record.leadingSeparators > 0) {
		Report(FindingKind::Level, record.number, 1, "the line begins with a space; GEDCOM 7.0 begins a line with its level");
	} else if (gedcom70 && record.level.size() > 1 && record.level[0] == '0') {
		Report(FindingKind::Level, record.number, record.levelColumn,
			"level " + Shown(record.level) + " has a leading zero; GEDCOM 7.0 writes levels without one");
	}
	if (!sawLevel) {
		if (level != 0) {
			Report(FindingKind::Level, record.number, record.levelColumn,
				"the first line is at level " + Shown(record.level) + "; a file begins at level 0");
		}
	} else if (previousLevel != unknownLevel && level > previousLevel + 1) {
		Report(FindingKind::Level, record.number, record.levelColumn,
			"level " + Shown(record.level) + " after level " + std::to_string(previousLevel) +
				"; a line is at most one level below the line before");
	}
	sawLevel = true;
	previousLevel = level;
	return true;
}

// The header first, the trailer last, and the records for the pointers.
void StructureCheck::FileRules(const LineRecord &record, bool tagSound) {
	const bool levelZero = record.levelNumber == 0;
	// The first line with a level decides; a broken tag is the line check's.
	if (!headDecided) {
		headDecided = true;
		if (tagSound && (!levelZero || record.tag != "HEAD")) {
			Report(FindingKind::Head, record.number, levelZero ? record.tagColumn : record.levelColumn,
				"the first line is " + Shown(record.level) + " " + Shown(record.tag) +
					"; a GEDCOM file begins with 0 HEAD");
		}
	}
	const bool trailer = levelZero && tagSound && record.tag == "TRLR";
	if (trailerLine != 0 && !afterTrailerReported && !trailer) {
		afterTrailerReported = true;
		Report(FindingKind::Trailer, record.number, record.levelColumn,
			"a line after TRLR (line " + std::to_string(trailerLine) + "); TRLR is the file's last line");
	}
	if (trailer) {
		if (trailerLine != 0) {
			Report(FindingKind::Trailer, record.number, record.tagColumn,
				"TRLR again; the file ended at line " + std::to_string(trailerLine));
		} else {
			trailerLine = record.number;
		}
	}
	if (levelZero && tagSound && SoundFields::Xref(record) && pointerTypes != nullptr &&
		!(gedcom70 && record.xref == voidPointer)) {
		pointerTypes->Record(record.xref, StructureTables::RecordTypeOf(record.tag), record.number);
	}
}

// A version without tables: the pointers whose record type both standards
// agree on, outside extensions.
void StructureCheck::CheckWithoutTables(const LineRecord &record, bool tagSound) {
	const int level = record.levelNumber;
	if (extensionLevel != noLevel) {
		if (level > extensionLevel) {
			return;
		}
		extensionLevel = noLevel;
	}
	if (!tagSound) {
		return;
	}
	if (record.tag[0] == '_') {
		extensionLevel = level;
		return;
	}
	if (level == 0 || record.payloadKind != PayloadKind::Pointer || !SoundFields::Payload(record) || pointerTypes == nullptr) {
		return;
	}
	const StructureTables::CommonPointer common = StructureTables::CommonPointerOf(record.tag);
	if (common.pointerTag != 0) {
		pointerTypes->Pointer(record.payload, common.recordType, common.pointerTag, record.number, record.payloadColumn);
	}
}

// The rules of every line, extensions and tags out of place included.
void StructureCheck::LineRules(const LineRecord &record, std::string_view under, bool placed, bool tagSound) {
	if (!tagSound) {
		return;
	}
	if (record.levelNumber > 0 && SoundFields::Xref(record)) {
		Report(FindingKind::Xref, record.number, record.xrefColumn,
			WhereKnown(record.tag, under, placed) + " has the id " + std::string(record.xref) +
				"; only a record at level 0 has one");
	}
	if (gedcom70 && record.separatorAfterTag && record.payloadKind == PayloadKind::None && !record.Invalid()) {
		Report(FindingKind::Payload, record.number, record.tagColumn + static_cast<long long>(record.tag.size()),
			WhereKnown(record.tag, under, placed) +
				" has a space after its tag and no payload; GEDCOM 7.0 ends such a line with the tag");
	}
	if (record.payloadKind == PayloadKind::Text && SoundFields::Payload(record)) {
		CheckEncoding(record, under, placed);
	}
}

void StructureCheck::CheckEncoding(const LineRecord &record, std::string_view under, bool placed) {
	const std::string_view text = SoundFields::JudgedText(record);
	const bool whole = gedcom70 ? !record.utf8 : charset == Charset::Ascii || (charset == Charset::Utf8 && !record.utf8);
	if (whole && !encodingReported) {
		const size_t at = TextScan::FirstBeyondAscii(text);
		if (at != TextScan::notFound) {
			// Said once: the rest of the file is in the same encoding.
			encodingReported = true;
			Report(FindingKind::Encoding, record.number,
				record.payloadColumn + static_cast<long long>(TextScan::Characters(text.substr(0, at), record.utf8)),
				EncodingMessage(TextScan::CodePointAt(text, at, record.utf8), record.utf8, gedcom70, header.CharsetName()));
		}
	}
	if (gedcom70) {
		const TextScan::Banned banned = TextScan::FirstBanned(text, record.utf8);
		if (banned.offset != TextScan::notFound) {
			Report(FindingKind::Encoding, record.number,
				record.payloadColumn +
					static_cast<long long>(TextScan::Characters(text.substr(0, banned.offset), record.utf8)),
				WhereKnown(record.tag, under, placed) + " holds " + BannedName(banned.codePoint) +
					", which GEDCOM 7.0 does not allow");
		}
	}
}

// The ids and the header of the records at level 0.
void StructureCheck::RecordRules(const LineRecord &record) {
	const bool header = record.tag == "HEAD";
	if (header) {
		if (headSeen) {
			Report(FindingKind::Cardinality, record.number, record.tagColumn,
				"HEAD again at level 0; a file has one HEAD, at line " + std::to_string(headLine));
		} else {
			headSeen = true;
			headLine = record.number;
		}
	}
	const bool xref = SoundFields::Xref(record);
	if ((header || record.tag == "TRLR") && xref) {
		Report(FindingKind::Xref, record.number, record.xrefColumn,
			std::string(record.tag) + " has the id " + std::string(record.xref) + "; " + std::string(record.tag) +
				" takes none");
	} else if (gedcom70 && xref && record.xref == voidPointer) {
		Report(FindingKind::Xref, record.number, record.xrefColumn,
			std::string(record.tag) + " record with the id @VOID@, which is GEDCOM 7.0's pointer to nothing");
	} else if (!gedcom70 && !header && record.tag != "TRLR" && record.xref.empty() && !record.Invalid()) {
		Report(FindingKind::Xref, record.number, record.tagColumn,
			std::string(record.tag) + " record without an id; GEDCOM 5.5.1 gives each " + std::string(record.tag) +
				" record one");
	}
}
