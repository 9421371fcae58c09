/*
 * Holds the payload of one line against what the standard's tables allow for its structure, and
 * words a mismatch as a finding. CheckPayload leads: it settles missing payloads, Y and pointers
 * first, then hands text to the enumeration, list or grammar check and, for GEDCOM 5.5.1, to the
 * size check. Expected words what the structure takes, both for a mismatch and for
 * ReportMissingPayload, which serves a caller that learns only later that no text came. Nothing is
 * kept between calls: a check gets its facts from the PayloadContext and hands its findings to the
 * FindingReport.
 */
#include "PayloadRules.h"

#include "PayloadGrammar.h"
#include "PointerTypes.h"
#include "SoundFields.h"
#include "StructureMessages.h"
#include "TextScan.h"

#include <cstddef>

using StructureTables::Payload;
using StructureTables::Standard;
using StructureTables::Structure;

namespace {

// Enough of a payload to recognise it in a message.
constexpr size_t shownLength = 40;
// Values named in a message before "...".
constexpr size_t shownValues = 8;

std::string Quoted(std::string_view text) {
	// The limit counts bytes: a payload of 40 is shown whole, one of 41 as its first 40 and "...".
	if (text.size() > shownLength) {
		return "\"" + std::string(text.substr(0, shownLength)) + "...\"";
	}
	return "\"" + std::string(text) + "\"";
}

// "no payload", "the pointer @F1@", "\"male\"".
std::string Found(const LineRecord &record) {
	switch (record.payloadKind) {
	case PayloadKind::None:
		return "no payload";
	case PayloadKind::Pointer:
		return "the pointer " + std::string(record.payload);
	case PayloadKind::Text:
		break;
	}
	return Quoted(record.payload);
}

// Only the ASCII letters fold; other bytes must be equal. The lengths are compared first, so the
// loop may index both texts by the length of one.
bool SameIgnoringCase(std::string_view a, std::string_view b) noexcept {
	if (a.size() != b.size()) {
		return false;
	}
	for (size_t i = 0; i < a.size(); i++) {
		const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
		if (lower(a[i]) != lower(b[i])) {
			return false;
		}
	}
	return true;
}

// A GEDCOM 7.0 extension value: "_" and tag characters.
bool IsExtensionValue(std::string_view value) noexcept {
	// At least one character must follow the "_". Lower-case letters fail below: "_OTHER" is an
	// extension value, "_Other" and "_" are not.
	if (value.size() < 2 || value[0] != '_') {
		return false;
	}
	for (const char ch : value) {
		if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) {
			return false;
		}
	}
	return true;
}

bool InSet(const Standard &standard, unsigned char set, std::string_view value, bool gedcom70) noexcept {
	// A set is a run of valueCount entries in standard.values, beginning at firstValue.
	const StructureTables::EnumerationSet &values = standard.sets[set];
	for (size_t i = values.firstValue; i < size_t(values.firstValue) + values.valueCount; i++) {
		if (standard.valuesIgnoreCase ? SameIgnoringCase(standard.values[i], value) : standard.values[i] == value) {
			return true;
		}
	}
	// An extension value passes whatever the set holds, but only under GEDCOM 7.0 rules.
	return gedcom70 && IsExtensionValue(value);
}

// "M, F, X or U".
std::string Values(const Standard &standard, unsigned char set) {
	const StructureTables::EnumerationSet &values = standard.sets[set];
	std::string text;
	for (size_t i = 0; i < values.valueCount; i++) {
		// Nine values are still named in full, since the cut would spare only one of them. Ten
		// give the first eight and then "... (10 values)".
		if (i == shownValues && values.valueCount > shownValues + 1) {
			return text + ", ... (" + std::to_string(values.valueCount) + " values)";
		}
		if (i > 0) {
			text += i + 1 == values.valueCount ? " or " : ", ";
		}
		text += standard.values[values.firstValue + i];
	}
	return text;
}

long long ColumnAt(const LineRecord &record, size_t offset) noexcept {
	// The offset counts bytes and a column counts characters, so the text before the offset is
	// counted, not its bytes added.
	return record.payloadColumn + static_cast<long long>(TextScan::Characters(record.payload.substr(0, offset), record.utf8));
}

void Report(FindingReport &report, FindingKind kind, const LineRecord &record, long long column, std::string message) {
	Finding finding;
	finding.kind = kind;
	finding.line = record.number;
	finding.column = column;
	finding.message = std::move(message);
	report.Report(std::move(finding));
}

// "<DATE under BIRT> has <found>; <DATE> <takes a date>".
void ReportMismatch(const PayloadContext &context, FindingReport &report) {
	const LineRecord &record = context.record;
	// A line without a payload has no payload column to point at, so the finding stands at the
	// tag.
	const long long column = record.payloadKind == PayloadKind::None ? record.tagColumn : record.payloadColumn;
	Report(report, FindingKind::Payload, record, column,
		Where(record.tag, context.under) + " has " + Found(record) + "; " + std::string(record.tag) + " " +
			Expected(context.standard, context.structure, context.gedcom70));
}

// Answers whether the payload fits.
bool CheckGrammarOf(const PayloadContext &context, Grammar grammar, FindingReport &report) {
	const LineRecord &record = context.record;
	const GrammarVerdict verdict = CheckGrammar(grammar, record.payload);
	if (verdict.fits) {
		return true;
	}
	// Held to the payload's length, so that substr cannot throw. At that length rest is empty and
	// the message says "at the end".
	const size_t at = verdict.at < record.payload.size() ? verdict.at : record.payload.size();
	const std::string_view rest = record.payload.substr(at);
	Report(report, FindingKind::Payload, record, ColumnAt(record, at),
		Where(record.tag, context.under) + " has " + Quoted(record.payload) + ", not " + GrammarName(grammar) + ": " +
			verdict.expected + " expected " + (rest.empty() ? std::string("at the end") : "at " + Quoted(rest)));
	return false;
}

// GEDCOM 7.0's List-Enum: values between commas and spaces.
void CheckValueList(const PayloadContext &context, FindingReport &report) {
	const LineRecord &record = context.record;
	// The form of the whole list comes first, so that the loop below splits only a list that fits
	// the grammar. The second call, through CheckGrammarOf, is there to report the misfit.
	if (!CheckGrammar(Grammar::ListEnum, record.payload).fits) {
		CheckGrammarOf(context, Grammar::ListEnum, report);
		return;
	}
	size_t at = 0;
	// With "A, B" the first value is at 0 to 1 and the second piece at 2 to 4; then at becomes 5,
	// past the size of 4, and the loop ends. The <= lets even an empty piece after a last comma be
	// looked at.
	while (at <= record.payload.size()) {
		size_t end = record.payload.find(',', at);
		if (end == std::string_view::npos) {
			end = record.payload.size();
		}
		size_t first = at;
		size_t last = end;
		// The spaces around a value are not part of it, and first ends on the value's own first
		// character, which the finding's column points to.
		while (first < last && record.payload[first] == ' ') {
			first++;
		}
		while (last > first && record.payload[last - 1] == ' ') {
			last--;
		}
		const std::string_view value = record.payload.substr(first, last - first);
		if (!InSet(context.standard, context.structure.detail, value, true)) {
			Report(report, FindingKind::Payload, record, ColumnAt(record, first),
				Where(record.tag, context.under) + " has " + Quoted(value) + "; " + std::string(record.tag) + " " +
					Expected(context.standard, context.structure, true));
			// One finding for a list: the values after the first wrong one are not looked at.
			return;
		}
		at = end + 1;
	}
}

// GEDCOM 5.5.1: the payload's length in characters, for the line alone.
void CheckSize(const PayloadContext &context, FindingReport &report) {
	const Structure &structure = context.structure;
	const LineRecord &record = context.record;
	// A sizeMax of 0 marks a structure without a size to check.
	if (structure.sizeMax == 0 || record.payloadKind != PayloadKind::Text) {
		return;
	}
	const size_t bytes = SoundFields::PayloadBytes(record);
	// A character has one byte at least and four at most, so most lines
	// need no counting.
	if (bytes <= structure.sizeMax && (bytes + 3) / 4 >= structure.sizeMin) {
		return;
	}
	// Counted as the reader counts a payload in pieces, so that a line gives
	// the same finding whole or in pieces.
	const size_t characters = record.pieced ? static_cast<size_t>(record.payloadCharacters) :
		TextScan::SizeCharacters(record.payload, record.utf8);
	const std::string where = Where(record.tag, context.under);
	const std::string tag(record.tag);
	if (characters > structure.sizeMax) {
		// The column of the first character beyond the limit: with the payload at column 8 and at
		// most 10 characters, those allowed stand at 8 to 17 and the finding at 18.
		Report(report, FindingKind::Size, record, record.payloadColumn + structure.sizeMax,
			where + " has " + std::to_string(characters) + " characters; " + tag + " takes at most " +
				std::to_string(structure.sizeMax));
	} else if (characters < structure.sizeMin) {
		Report(report, FindingKind::Size, record, record.payloadColumn,
			where + " has " + std::to_string(characters) + (characters == 1 ? " character; " : " characters; ") + tag +
				" takes at least " + std::to_string(structure.sizeMin));
	}
}

bool IsContinuation(std::string_view tag) noexcept {
	return tag == "CONT" || tag == "CONC";
}

}

std::string Expected(const Standard &standard, const Structure &structure, bool gedcom70) {
	switch (structure.payload) {
	case Payload::None:
		return "takes no payload";
	case Payload::YesOrNull:
		return "takes Y or no payload";
	case Payload::Text:
		return "takes text";
	case Payload::Pointer:
		return "points to " + RecordTypePhrase(structure.detail);
	case Payload::Enumeration:
		return "takes " + Values(standard, structure.detail) + (gedcom70 ? " (or a value of one's own, \"_\" first)" : "");
	case Payload::EnumerationList:
		return "takes " + Values(standard, structure.detail) + " (or values of one's own, \"_\" first), between commas";
	case Payload::Grammar:
		return std::string("takes ") + GrammarName(static_cast<Grammar>(structure.detail));
	}
	return "";
}

// Checked means that nothing is left to decide, not that the payload fits: it is also the answer
// after a finding. The caller must have made sure that the payload is sound, since it is read here
// without asking.
PayloadOutcome CheckPayload(const PayloadContext &context, FindingReport &report) {
	const LineRecord &record = context.record;
	const Structure &structure = context.structure;
	const PayloadKind kind = record.payloadKind;
	if (kind == PayloadKind::None) {
		if (structure.payloadOptional || structure.payload == Payload::None) {
			return PayloadOutcome::Checked;
		}
		// Whether the text is missing cannot be told from this line, so nothing is reported yet
		// and the caller must keep the question open until the structure ends.
		if (!context.gedcom70 && structure.payload == Payload::Text) {
			// An empty CONT is an empty line of the text; an empty CONC adds nothing.
			return IsContinuation(record.tag) ? PayloadOutcome::Checked : PayloadOutcome::MissingUnlessContinued;
		}
		// A grammar that takes an empty text also takes a missing payload, so it is asked with an
		// empty one.
		if (context.gedcom70 && structure.payload == Payload::Grammar &&
			CheckGrammar(static_cast<Grammar>(structure.detail), std::string_view()).fits) {
			return PayloadOutcome::Checked;
		}
		ReportMismatch(context, report);
		return PayloadOutcome::Checked;
	}
	// This switch settles the types that are not free text. The others leave it by break, and once
	// pointers are turned away below, the payload is known to be text.
	switch (structure.payload) {
	case Payload::None:
		ReportMismatch(context, report);
		return PayloadOutcome::Checked;
	case Payload::YesOrNull:
		// Only the single letter in upper case fits: "y", "N" and "Y " are all reported.
		if (kind != PayloadKind::Text || record.payload != "Y") {
			ReportMismatch(context, report);
		}
		return PayloadOutcome::Checked;
	case Payload::Pointer:
		if (kind != PayloadKind::Pointer) {
			ReportMismatch(context, report);
		}
		return PayloadOutcome::Checked;
	case Payload::Text:
	case Payload::Enumeration:
	case Payload::EnumerationList:
	case Payload::Grammar:
		break;
	}
	if (kind == PayloadKind::Pointer) {
		ReportMismatch(context, report);
		return PayloadOutcome::Checked;
	}
	// Only a payload's first bytes are at hand where its line came in
	// pieces: a longer one is judged by its length alone, whole or not,
	// so that its findings do not depend on the window. No value of an
	// enumeration is that long.
	if (structure.payload == Payload::Enumeration) {
		// The order matters: InSet is asked only when the payload is short enough to be judged, so
		// it does not compare a value of which only the beginning is at hand.
		if (!SoundFields::Judged(record) ||
			!InSet(context.standard, structure.detail, record.payload, context.gedcom70)) {
			ReportMismatch(context, report);
			// The values all have the primitive's size: nothing more to say.
			return PayloadOutcome::Checked;
		}
	} else if (SoundFields::Judged(record)) {
		// Plain text matches neither branch, as it has no form to check, and goes on to its size.
		if (structure.payload == Payload::EnumerationList) {
			CheckValueList(context, report);
		} else if (structure.payload == Payload::Grammar &&
			!CheckGrammarOf(context, static_cast<Grammar>(structure.detail), report)) {
			// A date that is no date: that its length is wrong says nothing more.
			return PayloadOutcome::Checked;
		}
	}
	// Also reached by a payload too long to be judged by its form, for which this is the only
	// check of its content.
	if (!context.gedcom70) {
		CheckSize(context, report);
	}
	return PayloadOutcome::Checked;
}

// The line's record may be gone when this is called, so the place comes as line and column and the
// tag is taken from the tables. The wording is that of ReportMismatch for a line without payload.
void ReportMissingPayload(const Standard &standard, const Structure &structure, std::string_view under, bool gedcom70,
	long long line, long long column, FindingReport &report) {
	Finding finding;
	finding.kind = FindingKind::Payload;
	finding.line = line;
	finding.column = column;
	finding.message = Where(structure.tag, under) + " has no payload; " + std::string(structure.tag) + " " +
		Expected(standard, structure, gedcom70);
	report.Report(std::move(finding));
}
