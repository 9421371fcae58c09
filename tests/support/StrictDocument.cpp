#include "StrictDocument.h"

#include <utility>

namespace {

std::string Describe(const char *operation, std::initializer_list<Sci_Position> args, const char *problem) {
	std::string text = operation;
	text += '(';
	bool first = true;
	for (const Sci_Position arg : args) {
		if (!first) {
			text += ", ";
		}
		text += std::to_string(arg);
		first = false;
	}
	text += "): ";
	text += problem;
	return text;
}

} // namespace

StrictDocument::StrictDocument(std::string_view text_, int codePage_) : TestDocument(text_, codePage_) {
}

void StrictDocument::SetViolationHandler(std::function<void(const std::string &)> handler_) {
	handler = std::move(handler_);
}

void StrictDocument::ExpectStylingAt(Sci_Position position) noexcept {
	expectStart = true;
	expectedStart = position;
}

void StrictDocument::ClearRecord() noexcept {
	styleRuns.clear();
	stylingStarts.clear();
	levelWrites.clear();
	stylingStarted = false;
	stylingPosition = 0;
}

void StrictDocument::Violation(std::string message) const {
	violations.push_back(std::move(message));
	if (handler) {
		handler(violations.back());
	}
}

std::string StrictDocument::CheckStyledOnce(Sci_Position start, Sci_Position end) const {
	if (stylingStarts.size() != 1 || stylingStarts.front() != start) {
		std::string starts;
		for (const Sci_Position s : stylingStarts) {
			starts += ' ' + std::to_string(s);
		}
		return "expected one StartStyling at " + std::to_string(start) + ", got:" + starts;
	}
	Sci_Position next = start;
	for (const StyleRun &run : styleRuns) {
		if (run.start != next) {
			return "run at " + std::to_string(run.start) + " where " + std::to_string(next) + " was next";
		}
		next += run.length;
	}
	if (next != end) {
		return "styled up to " + std::to_string(next) + " instead of " + std::to_string(end);
	}
	return {};
}

void SCI_METHOD StrictDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	if (!buffer) {
		Violation(Describe("GetCharRange", {position, lengthRetrieve}, "no buffer"));
	} else if (lengthRetrieve < 0) {
		Violation(Describe("GetCharRange", {position, lengthRetrieve}, "negative length"));
	} else if (position < 0 || position > DocumentLength() || lengthRetrieve > DocumentLength() - position) {
		Violation(Describe("GetCharRange", {position, lengthRetrieve}, "read outside the document"));
	}
	TestDocument::GetCharRange(buffer, position, lengthRetrieve);
}

char SCI_METHOD StrictDocument::StyleAt(Sci_Position position) const {
	Other("StyleAt");
	if (!InDocument(position)) {
		Violation(Describe("StyleAt", {position}, "style read outside the document"));
	}
	return TestDocument::StyleAt(position);
}

Sci_Position SCI_METHOD StrictDocument::LineFromPosition(Sci_Position position) const {
	if (position < 0 || position > DocumentLength()) {
		Violation(Describe("LineFromPosition", {position}, "position outside the document"));
	}
	// With the log off, the unlogged helpers answer the same without the
	// cost of building a log entry; fuzzing calls these once per character.
	return Logging() ? TestDocument::LineFromPosition(position) : LineOf(position);
}

Sci_Position SCI_METHOD StrictDocument::LineStart(Sci_Position line) const {
	if (line < 0) {
		Violation(Describe("LineStart", {line}, "negative line"));
	}
	return Logging() ? TestDocument::LineStart(line) : StartOf(line);
}

int SCI_METHOD StrictDocument::GetLevel(Sci_Position line) const {
	if (!ValidLine(line)) {
		Violation(Describe("GetLevel", {line}, "level read of a line that does not exist"));
	}
	return TestDocument::GetLevel(line);
}

int SCI_METHOD StrictDocument::SetLevel(Sci_Position line, int level) {
	if (!ValidLine(line)) {
		Violation(Describe("SetLevel", {line, level}, "level written to a line that does not exist"));
	}
	levelWrites.emplace_back(line, level);
	return TestDocument::SetLevel(line, level);
}

void SCI_METHOD StrictDocument::StartStyling(Sci_Position position) {
	if (position < 0 || position > DocumentLength()) {
		Violation(Describe("StartStyling", {position}, "position outside the document"));
	} else if (expectStart && position != expectedStart) {
		Violation(Describe("StartStyling", {position, expectedStart}, "styling does not begin at the range start"));
	}
	stylingStarted = true;
	stylingStarts.push_back(position);
	TestDocument::StartStyling(position);
}

void StrictDocument::CheckRun(const char *operation, Sci_Position length, bool haveStyles) {
	const Sci_Position from = stylingPosition;
	if (length < 0) {
		Violation(Describe(operation, {from, length}, "negative length"));
		return;
	}
	if (!stylingStarted) {
		Violation(Describe(operation, {from, length}, "style run without StartStyling"));
	}
	if (!haveStyles && length > 0) {
		Violation(Describe(operation, {from, length}, "no style bytes"));
	}
	if (length > DocumentLength() - from) {
		Violation(Describe(operation, {from, length}, "style run reaches past the end of the document"));
	}
	styleRuns.push_back(StyleRun{from, length});
}

bool SCI_METHOD StrictDocument::SetStyleFor(Sci_Position length, char style) {
	CheckRun("SetStyleFor", length, true);
	return TestDocument::SetStyleFor(length, style);
}

bool SCI_METHOD StrictDocument::SetStyles(Sci_Position length, const char *styleBytes) {
	CheckRun("SetStyles", length, styleBytes != nullptr);
	return TestDocument::SetStyles(length, styleBytes);
}

int SCI_METHOD StrictDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	if (position < 0) {
		Violation(Describe("GetCharacterAndWidth", {position}, "position before the start of the document"));
	}
	if (Logging()) {
		return TestDocument::GetCharacterAndWidth(position, pWidth);
	}
	Sci_Position width = 1;
	const int character = CharacterAndWidth(position, width);
	if (pWidth) {
		*pWidth = width;
	}
	return character;
}

// The operations that a lexer has no reason to call: answered as TestDocument
// answers them, and named in OtherCalls.
int SCI_METHOD StrictDocument::Version() const {
	Other("Version");
	return TestDocument::Version();
}

void SCI_METHOD StrictDocument::SetErrorStatus(int status) {
	Other("SetErrorStatus");
	TestDocument::SetErrorStatus(status);
}

int SCI_METHOD StrictDocument::GetLineState(Sci_Position line) const {
	Other("GetLineState");
	return TestDocument::GetLineState(line);
}

int SCI_METHOD StrictDocument::SetLineState(Sci_Position line, int state) {
	Other("SetLineState");
	return TestDocument::SetLineState(line, state);
}

void SCI_METHOD StrictDocument::DecorationSetCurrentIndicator(int indicator) {
	Other("DecorationSetCurrentIndicator");
	TestDocument::DecorationSetCurrentIndicator(indicator);
}

void SCI_METHOD StrictDocument::DecorationFillRange(Sci_Position position, int value, Sci_Position fillLength) {
	Other("DecorationFillRange");
	TestDocument::DecorationFillRange(position, value, fillLength);
}

void SCI_METHOD StrictDocument::ChangeLexerState(Sci_Position start, Sci_Position end) {
	Other("ChangeLexerState");
	TestDocument::ChangeLexerState(start, end);
}

bool SCI_METHOD StrictDocument::IsDBCSLeadByte(char ch) const {
	Other("IsDBCSLeadByte");
	return TestDocument::IsDBCSLeadByte(ch);
}

const char *SCI_METHOD StrictDocument::BufferPointer() {
	Other("BufferPointer");
	return TestDocument::BufferPointer();
}

int SCI_METHOD StrictDocument::GetLineIndentation(Sci_Position line) {
	Other("GetLineIndentation");
	return TestDocument::GetLineIndentation(line);
}

Sci_Position SCI_METHOD StrictDocument::LineEnd(Sci_Position line) const {
	Other("LineEnd");
	return TestDocument::LineEnd(line);
}

Sci_Position SCI_METHOD StrictDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	Other("GetRelativePosition");
	return TestDocument::GetRelativePosition(positionStart, characterOffset);
}
