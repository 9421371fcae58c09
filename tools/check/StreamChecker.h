// Checks a GEDCOM stream of any size with a lexer object: the line reader
// turns what the stream hands on into one record per line, and each check
// takes the records in turn. The line faults always; the structure and the
// cross-references when asked.
#pragma once

#include "ByteSource.h"
#include "Finding.h"
#include "LineCheck.h"
#include "LineFaultCheck.h"
#include "LineFaults.h"
#include "LineReader.h"
#include "ReferenceCheck.h"
#include "StructureLineCheck.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class ILexer5;

struct CheckTotals : StreamTotals {
	// Findings of each kind, and the line findings by their line fault.
	std::array<long long, findingKindCount> counts{};
	std::array<long long, lineFaultCount> faultCounts{};

	long long Count(FindingKind kind) const noexcept {
		return counts[static_cast<size_t>(kind)];
	}
};

struct CheckOptions {
	bool references = true;
	bool structure = true;
	StructureOptions structureOptions;
	// Kinds of finding left out of findings and counts.
	std::bitset<findingKindCount> ignored;
};

// Takes each finding; answers false to stop the check.
using FindingSink = std::function<bool(const Finding &)>;

class StreamChecker final : private LineTaker, private FindingReport {
public:
	// Lines up to this length are lexed whole; longer ones in pieces.
	static constexpr size_t defaultWindowSize = 256 * 1024;

	// The line faults and, when asked, the cross-references: the checks of
	// a line's shape, whatever the file's version.
	explicit StreamChecker(ILexer5 &lexer, size_t windowSize = defaultWindowSize, bool checkReferences = true);
	StreamChecker(ILexer5 &lexer, size_t windowSize, const CheckOptions &options);

	CheckTotals Check(ByteSource &source, const FindingSink &sink);
	// Of the text checked last, with the structure checks: which standard it
	// was checked against, or why not; null without them.
	const StructureVerdict *Verdict() const noexcept;

private:
	bool TakeLine(const LineRecord &line) override;
	void Report(Finding finding) override;
	bool Deliver();

	LineReader reader;
	std::bitset<findingKindCount> ignored;
	LineFaultCheck lineFaults;
	ReferenceCheck references;
	std::unique_ptr<StructureLineCheck> structure;
	std::vector<LineCheck *> checks;
	// The findings of one line, handed on in the order of their columns.
	std::vector<Finding> findings;
	const FindingSink *sink = nullptr;
	bool stopped = false;
	bool finishing = false;
	CheckTotals totals;
};
