// Every line that the lexer shows INVALID, told in words, and every line
// that the checker could not follow to its end.
#pragma once

#include "LineCheck.h"

class LineFaultCheck final : public LineCheck {
public:
	bool ReadsEveryLine() const noexcept override { return false; }
	void Take(const LineRecord &line, FindingReport &report) override;
};
