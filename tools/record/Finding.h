// What a check finds, and the one table of the kinds of finding: each kind's
// rule name (the stable word that --format jsonl and --ignore use), the
// words of the summary, the line of the summary's breakdown, and the exit
// status it leads to. A new kind is one row here and the check that finds it.
#pragma once

#include <cstddef>
#include <string>

enum class FindingKind : unsigned char {
	Line,				// a line that the lexer shows INVALID
	LineTooLong,		// a line that the checker could not follow to its end
	DanglingPointer,	// a pointer that names no record
	RepeatedId,			// an id that an earlier record defined already
	// The structure checks.
	Head,				// the first line is not 0 HEAD
	Trailer,			// no 0 TRLR, more than one, or a line after it
	Level,				// a level skipped, or not written as GEDCOM 7.0 writes it
	NotAllowed,			// a tag that its superstructure does not take
	Cardinality,		// a substructure missing, or one more than allowed
	Payload,			// a payload missing, not allowed, or not of its type
	Size,				// a GEDCOM 5.5.1 payload longer or shorter than its size
	PointerType,		// a pointer to a record of another type
	Xref,				// an id on a line that is no record, or a record without one
	Encoding,			// text not in the file's encoding, or a banned character
	Empty,				// a GEDCOM 7.0 structure with neither payload nor substructure
	Count
};

constexpr size_t findingKindCount = static_cast<size_t>(FindingKind::Count);

// What a kind of finding makes of the exit status.
enum class FindingExit : unsigned char {
	Findings = 1,	// something is wrong with the file
	Trouble = 2,	// the checker could not look everywhere
};

struct FindingKindRow {
	FindingKind kind;
	const char *rule;
	// What the rule finds, for the help.
	const char *description;
	// The summary's words: "3 lines invalid", "1 pointer naming no record".
	const char *one;
	const char *many;
	const char *counted;
	// The summary says "0 lines invalid" too; the other counts only when > 0.
	bool alwaysCounted;
	// The breakdown's line for the kind, under the summary; null where the
	// check gives the breakdown itself (the line faults, one line each).
	const char *breakdown;
	FindingExit exit;
};

inline constexpr FindingKindRow findingKinds[] = {
	{FindingKind::Line, "line", "a line that the lexer shows INVALID",
		"line", "lines", "invalid", true,
		nullptr, FindingExit::Findings},
	{FindingKind::LineTooLong, "line-too-long", "a line that could not be checked to its end",
		"line", "lines", "not checked to the end", false,
		nullptr, FindingExit::Trouble},
	{FindingKind::DanglingPointer, "pointer-dangling", "a pointer that names no record (not @VOID@)",
		"pointer", "pointers", "naming no record", false,
		"pointer names no record", FindingExit::Findings},
	{FindingKind::RepeatedId, "id-duplicate", "an id that a record defines again",
		"id", "ids", "defined again", false,
		"id already defined", FindingExit::Findings},
	{FindingKind::Head, "head", "the first line is not 0 HEAD",
		"file", "files", "not beginning with 0 HEAD", false,
		"first line not 0 HEAD", FindingExit::Findings},
	{FindingKind::Trailer, "trlr", "no 0 TRLR, more than one, or a line after it",
		"trailer", "trailers", "missing, repeated or not last", false,
		"TRLR missing, repeated or not last", FindingExit::Findings},
	{FindingKind::Level, "level", "a level skipped, or one that GEDCOM 7.0 does not allow",
		"line", "lines", "at a level out of step", false,
		"level skipped, or not as GEDCOM 7.0 writes it", FindingExit::Findings},
	{FindingKind::NotAllowed, "not-allowed", "a tag that its superstructure does not allow",
		"tag", "tags", "not allowed there", false,
		"tag not allowed under its superstructure", FindingExit::Findings},
	{FindingKind::Cardinality, "cardinality", "a required substructure missing, or one too many",
		"substructure", "substructures", "missing or too many", false,
		"required substructure missing, or one too many", FindingExit::Findings},
	{FindingKind::Payload, "payload", "a payload missing, not allowed or not of its type",
		"payload", "payloads", "of the wrong kind", false,
		"payload missing, not allowed or not of its type", FindingExit::Findings},
	{FindingKind::Size, "size", "a GEDCOM 5.5.1 payload longer or shorter than allowed",
		"payload", "payloads", "too long or too short", false,
		"payload longer or shorter than GEDCOM 5.5.1 allows", FindingExit::Findings},
	{FindingKind::PointerType, "pointer-type", "a pointer to a record of another type",
		"pointer", "pointers", "to a record of another type", false,
		"pointer to a record of another type", FindingExit::Findings},
	{FindingKind::Xref, "xref", "an id on a line that is no record, or a record without id",
		"id", "ids", "missing or out of place", false,
		"id on a line that is no record, or record without id", FindingExit::Findings},
	{FindingKind::Encoding, "encoding", "a character outside the file's encoding, or banned",
		"character", "characters", "not allowed in the file's encoding", false,
		"character not in the file's encoding, or banned", FindingExit::Findings},
	{FindingKind::Empty, "empty", "a GEDCOM 7.0 structure without payload or substructure",
		"structure", "structures", "empty", false,
		"structure with neither payload nor substructure", FindingExit::Findings},
};

constexpr bool FindingKindsInOrder() noexcept {
	size_t row = 0;
	for (const FindingKindRow &kind : findingKinds) {
		if (kind.kind != static_cast<FindingKind>(row)) {
			return false;
		}
		row++;
	}
	return row == findingKindCount;
}
static_assert(FindingKindsInOrder(), "every finding kind has its row, in the order of FindingKind");

constexpr const FindingKindRow &RowOf(FindingKind kind) noexcept {
	return findingKinds[static_cast<size_t>(kind)];
}

// One finding: where, and the message as the check words it. The message
// holds names and found characters raw; each output format escapes it.
struct Finding {
	FindingKind kind = FindingKind::Line;
	long long line = 0;		// 1-based
	long long column = 0;	// 1-based, in characters as the editor counts them
	std::string message;
	// A detail that the summary's breakdown counts by (the line fault's number).
	unsigned char detail = 0;
};

// Where a check hands its findings.
class FindingReport {
public:
	virtual ~FindingReport() = default;
	virtual void Report(Finding finding) = 0;
};
