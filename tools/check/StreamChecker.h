// Checks a GEDCOM stream of any size with a lexer object: the line reader
// turns what the stream hands on into one record per line, and each check
// takes the records in turn. The line faults always; the cross-references
// when asked.
#pragma once

#include "ByteSource.h"
#include "Finding.h"
#include "LineCheck.h"
#include "LineFaultCheck.h"
#include "LineFaults.h"
#include "LineReader.h"
#include "ReferenceCheck.h"

#include <array>
#include <cstddef>
#include <functional>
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

// Takes each finding; answers false to stop the check.
using FindingSink = std::function<bool(const Finding &)>;

class StreamChecker final : private LineTaker, private FindingReport {
public:
	// Lines up to this length are lexed whole; longer ones in pieces.
	static constexpr size_t defaultWindowSize = 256 * 1024;

	explicit StreamChecker(ILexer5 &lexer, size_t windowSize = defaultWindowSize, bool checkReferences = true);

	CheckTotals Check(ByteSource &source, const FindingSink &sink);

private:
	bool TakeLine(const LineRecord &line) override;
	void Report(Finding finding) override;
	bool Deliver();

	LineReader reader;
	LineFaultCheck lineFaults;
	ReferenceCheck references;
	std::vector<LineCheck *> checks;
	// The findings of one line, handed on in the order of their columns.
	std::vector<Finding> findings;
	const FindingSink *sink = nullptr;
	bool stopped = false;
	bool finishing = false;
	CheckTotals totals;
};
