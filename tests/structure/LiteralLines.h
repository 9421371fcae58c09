// Line records from literal GEDCOM text, for the tests and the bench of the
// structure checks: each line split the simple way (spaces, level, an
// optional @id@, the tag, and the payload after one space), with columns
// counted in characters as the editor counts them. A stand-in for the
// checker's line reader, which also tells which lines the lexer shows
// INVALID: a test marks those itself, but for a pointer left open or
// followed by more than spaces.
#pragma once

#include "LineRecord.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace LiteralLines {

// One line, its views into line; number and utf8 as given.
LineRecord Split(std::string_view line, long long number, bool utf8);

// The records of a whole text, split at LF, CR LF and lone CR. The text is
// kept with them, so the records' views stay valid as long as the file.
struct File {
	std::unique_ptr<std::string> text;
	std::vector<LineRecord> records;
};

// text as the editor shows it: a UTF-8 byte-order mark dropped, UTF-16
// with a mark converted to UTF-8; utf8 tells whether the result is UTF-8
// (else each byte is one character).
File Read(std::string text);

// Whether text is well-formed UTF-8.
bool IsUtf8(std::string_view text) noexcept;

}
