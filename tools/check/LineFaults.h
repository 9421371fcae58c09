// What a line was missing where the lexer's INVALID run begins, told in plain
// words. The place in the line's shape is read from the styles the lexer gave
// the line before that byte, never by parsing the line again; the line rules
// of the engine then say why that byte breaks the line there.
#pragma once

#include <cstddef>
#include <string>

// The first values are the engine's reasons for breaking a line
// (GedcomLineRules::BreakReason, but None), by name and in order.
enum class LineFault {
	LevelMissing,
	SpaceAfterLevelMissing,
	TagMissing,
	XrefNotClosed,
	XrefEmpty,
	CharacterNotAllowedInXref,
	SpaceAfterXrefMissing,
	SpaceAfterTagMissing,
	CharacterNotAllowedInTag,
	ControlCharacterInValue,
	PointerNotClosed,
	CharacterNotAllowedInPointer,
	LineEndAfterPointerMissing,
	EscapeNotClosed,
	CharacterNotAllowedInEscape,
	CharacterNotAllowed,
	// Not a fault of the line: the checker could not look beyond this point.
	LineTooLong,
};

constexpr size_t lineFaultCount = static_cast<size_t>(LineFault::LineTooLong) + 1;

// The message, e.g. "a space expected after the level".
const char *LineFaultText(LineFault fault) noexcept;

// Where in the line's shape a byte comes, as the styles before it show.
enum class LinePlace {
	LineStart,       // nothing but separators before it
	InLevel,         // right after the level digits
	AfterLevel,      // after the level and a separator
	InXref,          // inside a cross-reference id that has characters
	EmptyXref,       // right after the id's opening "@"
	AfterXref,       // right after the id's closing "@"
	AfterXrefSpace,  // after the closed id and a separator
	InTag,           // right after tag characters
	AfterTag,        // after the tag and a separator: the value's first byte
	InPointer,       // inside a pointer
	AfterPointer,    // after a pointer's closing "@" and its spaces
	EmptyEscape,     // right after an escape's opening "@#"
	InEscape,        // inside an escape: a closed one is always followed by value text
	InValue,         // inside value text
	Elsewhere,       // after a style that the lexer does not give
};

// The place of lineText[offset]; lineText and lineStyles begin at the start
// of the line, and only the bytes before offset are read.
LinePlace PlaceOf(const char *lineText, const char *lineStyles, size_t offset) noexcept;

// True for the faults that a line end itself causes; the byte is then not
// worth naming.
bool IsLineEndFault(LineFault fault) noexcept;

// The fault of a line whose first INVALID byte is at lineText[invalidOffset];
// lineText and lineStyles begin at the start of the line.
LineFault ClassifyInvalid(const char *lineText, const char *lineStyles, size_t invalidOffset) noexcept;

// The character at text[0..available) named for a message: "\"X\"", "a space",
// "a tab", "control character 0x01", "U+00E9" in UTF-8 text, "byte 0xE9".
std::string DescribeCharacter(const char *text, size_t available, bool utf8);
