// A test document that holds the lexer to the host's contract.
//
// It answers exactly like TestDocument, but every call that steps outside
// what the editor's document promises is reported as a violation:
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

#include "TestDocument.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class StrictDocument : public TestDocument {
public:
	// One SetStyleFor or SetStyles call: the positions [start, start + length).
	struct StyleRun {
		Sci_Position start;
		Sci_Position length;
	};

	explicit StrictDocument(std::string_view text, int codePage = 0);

	// Called for every violation as it happens, after it is recorded.
	void SetViolationHandler(std::function<void(const std::string &)> handler);
	const std::vector<std::string> &Violations() const noexcept { return violations; }
	// Operations outside what a lexer needs of the document, by name.
	const std::set<std::string> &OtherCalls() const noexcept { return otherCalls; }

	// Styling must begin at this position (the start of the range being lexed).
	void ExpectStylingAt(Sci_Position position) noexcept;

	// Forgets the recorded runs, StartStyling calls, level writes and the
	// styling position, as before a new pass; violations are kept.
	void ClearRecord() noexcept;
	const std::vector<StyleRun> &StyleRuns() const noexcept { return styleRuns; }
	const std::vector<Sci_Position> &StylingStarts() const noexcept { return stylingStarts; }
	// Every SetLevel call of the pass, line and level, in order.
	const std::vector<std::pair<Sci_Position, int>> &LevelWrites() const noexcept { return levelWrites; }

	// Checks the recorded runs against a pass over [start, end): one
	// StartStyling at start, runs that follow each other without gap or
	// overlap from start to end. Answers the empty text or what is wrong.
	std::string CheckStyledOnce(Sci_Position start, Sci_Position end) const;

	void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const override;
	char SCI_METHOD StyleAt(Sci_Position position) const override;
	Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override;
	Sci_Position SCI_METHOD LineStart(Sci_Position line) const override;
	int SCI_METHOD GetLevel(Sci_Position line) const override;
	int SCI_METHOD SetLevel(Sci_Position line, int level) override;
	void SCI_METHOD StartStyling(Sci_Position position) override;
	bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override;
	bool SCI_METHOD SetStyles(Sci_Position length, const char *styles) override;
	int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const override;

	int SCI_METHOD Version() const override;
	void SCI_METHOD SetErrorStatus(int status) override;
	int SCI_METHOD GetLineState(Sci_Position line) const override;
	int SCI_METHOD SetLineState(Sci_Position line, int state) override;
	void SCI_METHOD DecorationSetCurrentIndicator(int indicator) override;
	void SCI_METHOD DecorationFillRange(Sci_Position position, int value, Sci_Position fillLength) override;
	void SCI_METHOD ChangeLexerState(Sci_Position start, Sci_Position end) override;
	bool SCI_METHOD IsDBCSLeadByte(char ch) const override;
	const char *SCI_METHOD BufferPointer() override;
	int SCI_METHOD GetLineIndentation(Sci_Position line) override;
	Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override;
	Sci_Position SCI_METHOD GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const override;

private:
	void Violation(std::string message) const;
	void Other(const char *operation) const { otherCalls.insert(operation); }
	Sci_Position DocumentLength() const noexcept { return static_cast<Sci_Position>(text.size()); }
	// Checks and records a style run of length positions at the styling position.
	void CheckRun(const char *operation, Sci_Position length, bool haveStyles);

	mutable std::vector<std::string> violations;
	mutable std::set<std::string> otherCalls;
	std::function<void(const std::string &)> handler;
	bool expectStart = false;
	Sci_Position expectedStart = 0;
	bool stylingStarted = false;
	std::vector<StyleRun> styleRuns;
	std::vector<Sci_Position> stylingStarts;
	std::vector<std::pair<Sci_Position, int>> levelWrites;
};
