// What the editor's document promises a lexer, checked call by call. A call
// outside it is a violation:
// - a read outside the document: GetCharRange outside [0, Length()] or with
//   a negative count or no buffer, StyleAt outside [0, Length()),
//   GetCharacterAndWidth before the start (at and past the end it is allowed:
//   the editor answers 0 with width 1 there);
// - LineFromPosition outside [0, Length()], LineStart of a negative line
//   (lines past the last are allowed: they start at the length);
// - GetLevel or SetLevel on a line that does not exist;
// - StartStyling outside [0, Length()], or elsewhere than the position that
//   the test expects styling to begin at;
// - a style run with a negative length, without a StartStyling before it,
//   with no style bytes, or reaching a position at or past Length().
// Violations are collected; a test can also install a handler that fails at
// once (a fuzz target aborts, so the fuzzer keeps the input).
//
// Every style run is recorded, so a test can check that a pass styled each
// position exactly once and in order; and so is the name of every operation
// that a lexer has no reason to call (OtherCalls).
#pragma once

#include "DocumentModel.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DocumentContract {
public:
	// One SetStyleFor or SetStyles call: the positions [start, start + length).
	struct StyleRun {
		Sci_Position start;
		Sci_Position length;
	};

	// The document as the call finds it.
	struct Facts {
		Sci_Position length;
		Sci_Position lineCount;
		Sci_Position stylingPosition;
	};

	// Checks and records one call before the document answers it.
	void Check(const DocumentCall &call, const Facts &document) const;

	// Called for every violation as it happens, after it is recorded.
	void SetViolationHandler(std::function<void(const std::string &)> handler);
	const std::vector<std::string> &Violations() const noexcept { return violations; }
	// Operations outside what a lexer needs of the document, by name.
	const std::set<std::string> &OtherCalls() const noexcept { return otherCalls; }

	// Styling must begin at this position (the start of the range being lexed).
	void ExpectStylingAt(Sci_Position position) noexcept;

	// Forgets the recorded runs, StartStyling calls and level writes, as
	// before a new pass; violations are kept.
	void ClearRecord() noexcept;
	const std::vector<StyleRun> &StyleRuns() const noexcept { return styleRuns; }
	const std::vector<Sci_Position> &StylingStarts() const noexcept { return stylingStarts; }
	// Every SetLevel call of the pass, line and level, in order.
	const std::vector<std::pair<Sci_Position, int>> &LevelWrites() const noexcept { return levelWrites; }

	// Checks the recorded runs against a pass over [start, end): one
	// StartStyling at start, runs that follow each other without gap or
	// overlap from start to end. Answers the empty text or what is wrong.
	std::string CheckStyledOnce(Sci_Position start, Sci_Position end) const;

	void Violation(std::string message) const;

private:
	// A violation unless holds, described by the call's first arguments.
	void Require(bool holds, const DocumentCall &call, int argumentCount, const char *problem) const;
	void CheckRun(const DocumentCall &call, const Facts &document) const;

	mutable std::vector<std::string> violations;
	mutable std::set<std::string> otherCalls;
	std::function<void(const std::string &)> handler;
	bool expectStart = false;
	Sci_Position expectedStart = 0;
	// The records of a pass change with each call, and calls that only read
	// are const.
	mutable bool stylingStarted = false;
	mutable std::vector<StyleRun> styleRuns;
	mutable std::vector<Sci_Position> stylingStarts;
	mutable std::vector<std::pair<Sci_Position, int>> levelWrites;
};
