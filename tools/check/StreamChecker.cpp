#include "StreamChecker.h"

#include <algorithm>

StreamChecker::StreamChecker(ILexer5 &lexer, size_t windowSize, bool checkReferences) :
	StreamChecker(lexer, windowSize, CheckOptions {checkReferences, false, {}, {}}) {
}

StreamChecker::StreamChecker(ILexer5 &lexer, size_t windowSize, const CheckOptions &options) :
	reader(lexer, windowSize), ignored(options.ignored) {
	checks.push_back(&lineFaults);
	// The structure takes a line before the cross-references do, so that
	// the types that it gives are there when they are wanted.
	if (options.structure) {
		structure = std::make_unique<StructureLineCheck>(options.references ? &references : nullptr,
			options.structureOptions);
		checks.push_back(structure.get());
	}
	if (options.references) {
		checks.push_back(&references);
	}
}

const StructureVerdict *StreamChecker::Verdict() const noexcept {
	return structure ? &structure->Verdict() : nullptr;
}

CheckTotals StreamChecker::Check(ByteSource &source, const FindingSink &sink_) {
	totals = CheckTotals();
	findings.clear();
	sink = sink_ ? &sink_ : nullptr;
	stopped = false;
	bool everyLine = false;
	for (LineCheck *const check : checks) {
		check->Begin();
		everyLine = everyLine || check->ReadsEveryLine();
	}
	static_cast<StreamTotals &>(totals) = reader.Read(source, *this, !everyLine);
	if (!totals.stopped) {
		// What the end of the text shows is handed on as it comes, in the
		// order that the check gives, however much of it there is.
		finishing = true;
		for (LineCheck *const check : checks) {
			check->Finish(*this, totals.readError.empty());
		}
		finishing = false;
		totals.stopped = stopped;
	}
	return totals;
}

bool StreamChecker::TakeLine(const LineRecord &line) {
	for (LineCheck *const check : checks) {
		check->Take(line, *this);
	}
	return Deliver();
}

void StreamChecker::Report(Finding finding) {
	if (ignored[static_cast<size_t>(finding.kind)]) {
		return;
	}
	totals.counts[static_cast<size_t>(finding.kind)]++;
	if (finding.kind == FindingKind::Line || finding.kind == FindingKind::LineTooLong) {
		totals.faultCounts[finding.detail]++;
	}
	if (!sink || stopped) {
		return;
	}
	if (finishing) {
		stopped = !(*sink)(finding);
	} else {
		findings.push_back(std::move(finding));
	}
}

// Hands the findings of the last line to the sink in the order of their
// columns; answers false when the sink asked to stop.
bool StreamChecker::Deliver() {
	if (findings.empty()) {
		return !stopped;
	}
	std::stable_sort(findings.begin(), findings.end(), [](const Finding &a, const Finding &b) {
		return a.column < b.column;
	});
	for (const Finding &finding : findings) {
		if (!(*sink)(finding)) {
			stopped = true;
			break;
		}
	}
	findings.clear();
	return !stopped;
}
