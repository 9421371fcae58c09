// A check over the line records of one text: it takes each line in turn and
// reports what it finds; at the end of the text it reports what only the
// whole text shows.
#pragma once

#include "Finding.h"
#include "LineRecord.h"

class LineCheck {
public:
	virtual ~LineCheck() = default;
	// Before the first line of a text.
	virtual void Begin() {}
	virtual void Take(const LineRecord &line, FindingReport &report) = 0;
	// After the last line of a text that was read to its end.
	virtual void Finish(FindingReport &) {}
};
