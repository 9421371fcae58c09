/*
 * Checks the line records of a GEDCOM file, one by one, against the tables of its version. Take
 * offers the records to the header, which holds them until the version can be decided; Decide then
 * chooses the tables and replays the held lines through Check, where later lines go directly.
 * Check keeps the open structures as a stack in frames, with a row of counts beside each: Place
 * finds and counts a line's structure, Push opens it and Close reports what it lacks. Finish must
 * come after the last record, as it closes what is still open and judges the file's beginning and
 * end.
 */
#include "StructureCheck.h"

#include "PayloadRules.h"
#include "PointerTypes.h"
#include "SoundFields.h"
#include "StructureMessages.h"

#include <algorithm>
#include <cstring>

using StructureTables::FindSubstructure;
using StructureTables::KeyOf;
using StructureTables::Payload;
using StructureTables::Structure;
using StructureTables::Substructure;

namespace {

constexpr StructureTables::TagKey contKey = KeyOf("CONT");
constexpr StructureTables::TagKey concKey = KeyOf("CONC");

// HEAD.CHAR's value in any case against an upper-case name.
bool Names(std::string_view written, std::string_view name) noexcept {
	return written.size() == name.size() && std::equal(written.begin(), written.end(), name.begin(), [](char a, char b) {
		return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
	});
}

}

StructureCheck::StructureCheck(FindingReport &report, PointerTypes *pointerTypes, StructureOptions options)
	: report(report), pointerTypes(pointerTypes), options(options) {
	// The larger need of the two tables, since the memory is laid out before the version is known.
	const size_t maxCounted = std::max(StructureTables::gedcom70.maxCounted, StructureTables::gedcom551.maxCounted);
	// Rounded up to whole words of 8 bytes, so that Push can clear a row word by word: 13 counters
	// take 16 bytes.
	countStride = (maxCounted + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t) * sizeof(std::uint64_t);
	// Push lets the stack grow to maxDepth + 1 frames and no further, so the vector does not move
	// its frames and there is a row of counts for each.
	frames.reserve(maxDepth + 1);
	countWords = std::make_unique<std::uint64_t[]>((maxDepth + 1) * countStride / sizeof(std::uint64_t));
	counts = reinterpret_cast<unsigned char *>(countWords.get());
}

void StructureCheck::Start() {
	started = true;
	header.Start();
	verdict = VerdictOf(options.as, false, "", VersionMissing::NoHead);
	standard = nullptr;
	gedcom70 = false;
	charset = Charset::Other;
	lastLine = 0;
	previousLevel = unknownLevel;
	sawLevel = headDecided = headSeen = afterTrailerReported = encodingReported = false;
	headLine = trailerLine = 0;
	frames.clear();
	// The lowest frame is the file itself. At level -1 it is the parent of the lines at level 0,
	// and no line at level 0 or deeper closes it.
	frames.push_back(Frame{0, 0, -1, StructureTables::fileStructure, true, true, true, false});
	overflowLevel = extensionLevel = noLevel;
}

void StructureCheck::Take(const LineRecord &record) {
	if (!started) {
		Start();
	}
	lastLine = record.number;
	if (!header.Ended()) {
		// True means that the header took the record in. Otherwise the held lines are checked
		// first, by Decide, and then this one, so that the checks see the lines in the file's
		// order.
		if (header.Take(record)) {
			return;
		}
		Decide();
	}
	Check(record);
}

void StructureCheck::Finish() {
	if (!started) {
		Start();
	}
	// The file ended while its header was still being held, so its lines have not been checked
	// yet.
	if (!header.Ended()) {
		header.End();
		Decide();
	}
	// The file's own frame stays: Close asks for the tag of the frame below, and this one has
	// none.
	while (frames.size() > 1) {
		Close();
	}
	if (!headDecided) {
		Report(FindingKind::Head, std::max(lastLine, 1LL), 1,
			lastLine == 0 ? "the file is empty; a GEDCOM file begins with 0 HEAD" :
							"the file has no line with a level; a GEDCOM file begins with 0 HEAD");
	} else if (trailerLine == 0) {
		Report(FindingKind::Trailer, lastLine, 1, "no 0 TRLR at the end; a GEDCOM file ends with 0 TRLR");
	}
	started = false;
}

// The version is known: the held lines are checked by its rules.
void StructureCheck::Decide() {
	verdict = header.Verdict(options.as);
	// Without a standard the pointer is null, and Check goes by the rules that need no tables.
	standard = verdict.standard == CheckedStandard::Gedcom70 ? &StructureTables::gedcom70 :
		verdict.standard == CheckedStandard::Gedcom551	   ? &StructureTables::gedcom551 :
															 nullptr;
	gedcom70 = verdict.standard == CheckedStandard::Gedcom70;
	const std::string &name = header.CharsetName();
	charset = verdict.standard != CheckedStandard::Gedcom551 ? Charset::Other :
		Names(name, "UTF-8")								 ? Charset::Utf8 :
		Names(name, "ASCII")								 ? Charset::Ascii :
															   Charset::Other;
	// The standard must be set before the replay, as Check reads it for the held lines. They are
	// cleared only afterwards, since the replayed records view the held copies.
	header.Replay([this](const LineRecord &record) { Check(record); });
	header.Clear();
}

void StructureCheck::Check(const LineRecord &record) {
	if (!LevelRules(record)) {
		return;
	}
	const bool tagSound = SoundFields::Tag(record);
	FileRules(record, tagSound);
	if (standard == nullptr) {
		CheckWithoutTables(record, tagSound);
		return;
	}
	const int level = record.levelNumber;
	// The stack was full at overflowLevel, so deeper lines get only the rules of a single line.
	// With 50 there, a line at level 51 is not placed, and one at 50 or above ends this and is
	// placed as usual.
	if (overflowLevel != noLevel) {
		if (level > overflowLevel) {
			LineRules(record, std::string_view(), false, tagSound);
			return;
		}
		overflowLevel = noLevel;
	}
	// A line ends the open structures at its own level and deeper: after levels 0, 1 and 2, a line
	// at level 1 closes two frames and finds the one at 0 as its parent.
	while (frames.back().level >= level) {
		Close();
	}
	Frame &parent = frames.back();
	// Set before the line is judged, so that a child out of place still keeps its parent from
	// being called empty.
	parent.hasChild = true;
	const bool placed = parent.checked && parent.level == level - 1;
	LineRules(record, TagOf(frames.size() - 1), placed, tagSound);
	// Nothing is pushed here, so the unchecked frame stays on top and takes in all deeper lines,
	// until one at its level or above closes it.
	if (!parent.checked) {
		return;	// under an extension or a tag out of place
	}
	if (!placed) {
		Push(record, StructureTables::fileStructure, false);	// a level skipped: nothing below is placed
		return;
	}
	Place(record, tagSound);
}

// A line directly under a structure of the tables.
void StructureCheck::Place(const LineRecord &record, bool tagSound) {
	const size_t parentFrame = frames.size() - 1;
	const unsigned short parent = frames[parentFrame].structure;
	const std::string_view under = TagOf(parentFrame);
	// The line still gets a frame, but an unchecked one, so that what stands below it is not
	// measured against the parent's rules.
	if (!tagSound || record.tag[0] == '_') {
		Push(record, StructureTables::fileStructure, false);
		return;
	}
	const StructureTables::TagKey key = KeyOf(record.tag);
	const int row = key == 0 ? -1 : FindSubstructure(*standard, parent, key);
	unsigned short structure = 0;
	if (row >= 0) {
		const Substructure *found = &standard->substructures[row];
		if (found->otherFormFollows) {
			// Of a tag's two forms, the one with a pointer takes a pointer.
			const bool pointerForm = standard->structures[found->structure].payload == Payload::Pointer;
			// The two forms stand in neighbouring rows, so where the row found is the wrong one,
			// the other is one step on.
			if (pointerForm != (record.payloadKind == PayloadKind::Pointer)) {
				found++;
			}
		}
		if (found->slot != StructureTables::notCounted) {
			unsigned char &count = counts[parentFrame * countStride + found->slot];
			// The count stops at 255. Going on, it would wrap to 0, and Close could then call a
			// structure missing that is there many times.
			if (count < 255) {
				count++;
			}
			// Equal, not greater, so that the excess is reported once: with a maximum of 1 the
			// second line gives the finding and the third is silent.
			if (count == static_cast<unsigned>(found->max) + 1) {
				Report(FindingKind::Cardinality, record.number, record.tagColumn,
					TooManyMessage(record.tag, under, found->max));
			}
		}
		structure = found->structure;
	} else if (gedcom70 && key == contKey && parent != StructureTables::fileStructure &&
		standard->structures[parent].payload == Payload::Text) {
		// In GEDCOM 7.0 a CONT without a row of its own is taken under a structure of text, and is
		// not counted.
		structure = standard->continuation;
	} else {
		NotAllowed(record, parent, under);
		Push(record, StructureTables::fileStructure, false);
		return;
	}
	// In GEDCOM 5.5.1 either tag may bring the text that the parent's own line lacked, so Close
	// must no longer report it as missing.
	if (!gedcom70 && (key == contKey || key == concKey)) {
		frames[parentFrame].missingUnlessContinued = false;
	}
	Push(record, structure, true);
	if (record.levelNumber == 0) {
		RecordRules(record);
	}
	Frame &frame = frames.back();
	// A broken line counts as having a payload, as what it held cannot be told; otherwise Close
	// might call the structure empty.
	frame.hasPayload = record.payloadKind != PayloadKind::None || record.Invalid();
	if (!SoundFields::Payload(record)) {
		return;
	}
	const Structure &type = standard->structures[structure];
	const PayloadContext context{record, *standard, type, under, gedcom70};
	// An open question is left in the frame, for a CONT or CONC line to clear or for Close to
	// report.
	frame.missingUnlessContinued = CheckPayload(context, report) == PayloadOutcome::MissingUnlessContinued;
	// The pointer is only handed on, since the record it names may come later in the file. The
	// void pointer of GEDCOM 7.0 names no record, so there is no type to compare.
	if (type.payload == Payload::Pointer && record.payloadKind == PayloadKind::Pointer && pointerTypes != nullptr &&
		!(gedcom70 && record.payload == voidPointer)) {
		pointerTypes->Pointer(record.payload, type.detail, type.pointerTag, record.number, record.payloadColumn);
	}
}

void StructureCheck::NotAllowed(const LineRecord &record, unsigned short parent, std::string_view under) {
	Report(FindingKind::NotAllowed, record.number, record.tagColumn,
		NotAllowedMessage(*standard, gedcom70, record.tag, parent, under));
}

void StructureCheck::Push(const LineRecord &record, unsigned short structure, bool checked) {
	// With the stack full no frame is made; the level is noted instead, and Check passes over what
	// lies deeper.
	if (frames.size() > maxDepth) {
		overflowLevel = record.levelNumber;
		return;
	}
	frames.push_back(
		Frame{record.number, record.tagColumn, record.levelNumber, structure, checked, false, false, false});
	// The row may still hold the counts of an earlier structure at the same depth. An unchecked
	// frame needs no clearing, as its counts are neither raised nor read.
	if (checked) {
		std::uint64_t *words = &countWords[(frames.size() - 1) * countStride / sizeof(std::uint64_t)];
		for (size_t word = 0; word < countStride / sizeof(std::uint64_t); word++) {
			words[word] = 0;
		}
	}
}

// The structure ends: what it lacks.
void StructureCheck::Close() {
	const size_t index = frames.size() - 1;
	const Frame &frame = frames[index];
	if (frame.checked) {
		const Structure &structure = standard->structures[frame.structure];
		const std::string_view under = TagOf(index - 1);
		// Only the rows that the tables list as required are looked at. The finding stands at the
		// structure's own line, not at the one that closed it.
		for (size_t i = 0; i < structure.requiredCount; i++) {
			const Substructure &required = standard->substructures[standard->required[structure.firstRequired + i]];
			if (counts[index * countStride + required.slot] < required.min) {
				Report(FindingKind::Cardinality, frame.line, frame.column,
					MissingMessage(structure.tag, under, standard->structures[required.structure].tag, required.max));
			}
		}
		if (frame.missingUnlessContinued) {
			ReportMissingPayload(*standard, structure, under, gedcom70, frame.line, frame.column, report);
		}
		// These two may be empty in GEDCOM 7.0: a continuation stands for an empty line of text,
		// and TRLR, looked for only directly under the file, has nothing to say but that the file
		// ends.
		const bool pseudo = frame.structure == standard->continuation ||
			(index == 1 && structure.tag == "TRLR");
		if (gedcom70 && !frame.hasPayload && !frame.hasChild && !pseudo) {
			Report(FindingKind::Empty, frame.line, frame.column,
				Where(structure.tag, under) + " has neither a payload nor a substructure; GEDCOM 7.0 has no empty structures");
		}
	}
	// Last, because frame refers into the vector until here.
	frames.pop_back();
}

void StructureCheck::Report(FindingKind kind, long long line, long long column, std::string message) {
	Finding finding;
	finding.kind = kind;
	finding.line = line;
	finding.column = column;
	finding.message = std::move(message);
	report.Report(std::move(finding));
}
