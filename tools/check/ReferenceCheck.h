// The ids that records define and the pointers that lines hold, held against
// each other: an id defined again at once, a pointer that names no record
// at the end of the text. @VOID@ points nowhere on purpose.
#pragma once

#include "CrossReferences.h"
#include "LineCheck.h"

class ReferenceCheck final : public LineCheck {
public:
	void Begin() override;
	void Take(const LineRecord &line, FindingReport &report) override;
	void Finish(FindingReport &report) override;

private:
	CrossReferences references;
};
