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

// text as the editor and the checker read it (DecodeWholeText), split.
File Read(std::string text);

}
