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
	{FindingKind::Line, "line", "a line that the lexer shows INVALID", "line",
		"lines", "invalid", true, nullptr, FindingExit::Findings},
	{FindingKind::LineTooLong, "line-too-long", "a line that could not be checked to its end", "line", "lines",
		"not checked to the end", false, nullptr, FindingExit::Trouble},
	{FindingKind::DanglingPointer, "pointer-dangling", "a pointer that names no record (not @VOID@)",
		"pointer", "pointers", "naming no record", false, "pointer names no record", FindingExit::Findings},
	{FindingKind::RepeatedId, "id-duplicate", "an id that a record defines again", "id", "ids", "defined again", false,
		"id already defined", FindingExit::Findings},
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
