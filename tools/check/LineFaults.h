// What a line was missing where the lexer's INVALID run begins, told in plain
// words. The line rules that the lexer is built from say why: the checker
// steps them along the line (LineShape) and holds the place where they break
// the line against the lexer's first INVALID byte.
#pragma once

#include "GedcomLineRules.h"

#include <cstddef>
#include <string>

// The rules' reasons for breaking a line keep their numbers here
// (FaultOf); the checker's own faults follow them.
enum class LineFault : unsigned char {
	// The lexer breaks the line where the rules that it was built with do
	// not: a library other than the one the checker knows.
	AgainstRules = static_cast<unsigned char>(GedcomLineRules::BreakReason::Count),
	// Not a fault of the line: the checker could not look beyond this point.
	LineTooLong,
};

constexpr size_t lineFaultCount = static_cast<size_t>(LineFault::LineTooLong) + 1;

constexpr LineFault FaultOf(GedcomLineRules::BreakReason reason) noexcept {
	return static_cast<LineFault>(reason);
}

// The message, e.g. "a space expected after the level".
const char *LineFaultText(LineFault fault) noexcept;

// True for the faults that a line end itself causes; the byte is then not
// worth naming.
bool IsLineEndFault(LineFault fault) noexcept;

// The fault of a line whose first INVALID byte, by the lexer's styles, is
// lineText[invalidOffset]: the rules are stepped from state, where the line's
// shape stood at lineText[0], over the bytes up to that one; after is the
// byte after it, or 0 where the text ends there.
LineFault ClassifyInvalid(GedcomLineRules::LineState state, const char *lineText, size_t invalidOffset,
	int after) noexcept;

// The character at text[0..available) named for a message: "\"X\"", "a space",
// "a tab", "control character 0x01", "U+00E9" in UTF-8 text, "byte 0xE9".
std::string DescribeCharacter(const char *text, size_t available, bool utf8);
