// A check over the line records of one text: it takes each line in turn and
// reports what it finds; at the end of the text it reports what only the
// whole text shows.
#pragma once

#include "Finding.h"
#include "LineRecord.h"

class LineCheck {
public:
	virtual ~LineCheck() = default;
	// Whether the check reads every line, or only those whose shape broke
	// (invalid or lost), which the reader then finds without looking at the
	// others.
	virtual bool ReadsEveryLine() const noexcept { return true; }
	// Before the first line of a text.
	virtual void Begin() {}
	virtual void Take(const LineRecord &line, FindingReport &report) = 0;
	// After the last line of a text, unless the check was stopped; whole
	// says whether the text was read to its end (else reading it failed).
	virtual void Finish(FindingReport &, bool /* whole */) {}
};
