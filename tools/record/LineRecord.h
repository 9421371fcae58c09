// One GEDCOM line as the checks see it, whole: its number, its fields as the
// lexer styled them, where each begins, and where its shape broke. The line
// reader (check/LineReader) makes one record per line from the blocks and
// the pieces of long lines that the stream hands on, so that no check ever
// sees a piece. A record lives for one call: its views point into the
// stream's window or into the reader's own buffers.
#pragma once

#include <cstddef>
#include <string_view>

enum class PayloadKind : unsigned char {
	None,		// nothing after the tag (a separator alone counts as none)
	Text,		// value text, an escape ("@#DJULIAN@ ...") included
	Pointer,	// "@...@"
};

struct LineRecord {
	// 1-based.
	long long number = 0;

	// Fields, empty where the line has none. The level as written ("01"),
	// the id and the pointer with their "@"s, the tag with its "_" if any.
	std::string_view level;
	std::string_view xref;
	std::string_view tag;
	PayloadKind payloadKind = PayloadKind::None;
	// Text: everything after the separator that follows the tag, up to the
	// line end. Pointer: the pointer alone, without the spaces after it.
	std::string_view payload;
	// The level as a number; -1 where the line has no level (an empty line,
	// or one that broke before its first digit), and levelOverflow beyond.
	static constexpr int levelOverflow = 1 << 30;
	int levelNumber = -1;

	// Columns, 1-based, in characters as the editor counts them (a UTF-8
	// sequence is one in a UTF-8 document); 0 where the field is absent.
	long long levelColumn = 0;
	long long xrefColumn = 0;
	long long tagColumn = 0;
	long long payloadColumn = 0;

	// Separators before the level, in bytes.
	size_t leadingSeparators = 0;
	// The line holds nothing before its line end.
	bool empty = false;
	// A separator follows the tag (with or without a payload after it).
	bool separatorAfterTag = false;

	// Where the lexer's first INVALID byte is, and what the line was missing
	// there: a LineFault of check/LineFaults.h, kept as its number so that
	// the checks need no lexer header. invalidColumn is 0 on a sound line.
	// invalidText begins with that byte (a character's bytes at least), and
	// is empty where the byte is the line end.
	long long invalidColumn = 0;
	unsigned char fault = 0;
	std::string_view invalidText;

	// The line was longer than the stream's window and came in pieces. Its
	// level, tag and text payload are then only their first bytes (at most
	// LineReader::fieldKept; payloadCut says so for the payload), while
	// payloadBytes and payloadCharacters count all of it (characters as a
	// size counts them: in UTF-8 each byte but a continuation byte). Of a
	// whole line, payloadCharacters is -1: count the payload's text.
	bool pieced = false;
	bool payloadCut = false;
	long long payloadBytes = 0;
	long long payloadCharacters = -1;
	// Where the checker lost the line (check says "line too long to check
	// beyond this point"); 0 where it followed the line to its end. Fields
	// after that place are absent.
	long long lostColumn = 0;

	// The document's text is UTF-8 (else 8-bit: one byte, one character).
	bool utf8 = false;

	bool Invalid() const noexcept { return invalidColumn != 0; }

	// As new, field by field: the reader clears one record a line, and that
	// is cheaper than the block fill that building a new one compiles to.
	// Every field above is cleared here.
	void Clear() noexcept {
		number = 0;
		level = {};
		xref = {};
		tag = {};
		payloadKind = PayloadKind::None;
		payload = {};
		levelNumber = -1;
		levelColumn = 0;
		xrefColumn = 0;
		tagColumn = 0;
		payloadColumn = 0;
		leadingSeparators = 0;
		empty = false;
		separatorAfterTag = false;
		invalidColumn = 0;
		fault = 0;
		invalidText = {};
		pieced = false;
		payloadCut = false;
		payloadBytes = 0;
		payloadCharacters = -1;
		lostColumn = 0;
		utf8 = false;
	}
};
