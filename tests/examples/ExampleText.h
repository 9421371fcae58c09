// Example files as an editor hands them to a lexer, and the text formats of
// their expected styles and fold levels.
#pragma once

#include <string>
#include <vector>

struct ExampleText {
	std::string text;
	int codePage = 0;
};

// A UTF-8 byte-order mark is removed and the document is UTF-8 (65001).
// UTF-16 is converted to UTF-8 and the document is UTF-8: with a byte-order
// mark, or without one when the file starts with the digit 0 next to a NUL
// byte (every GEDCOM file starts with "0"). Anything else stays byte for
// byte, code page 0.
ExampleText AsEditorText(const std::string &fileBytes);

bool IsValidUtf8(const std::string &text);

// The text with {N} at position 0 and wherever the style changes.
std::string FormatStyled(const std::string &text, const std::string &styles);

// One row per line, the empty last line after a final line end included:
// the level as four upper-case hex digits, a space, "+" for a fold header or
// a space, a space, then the line's text without its line end.
std::string FormatFolded(const std::string &text, const std::vector<int> &levels);

// Lines of text with their line ends (the last one may have none).
std::vector<std::string> SplitLines(const std::string &text);

// The text with every line end (CR LF, LF or CR) replaced by lineEnd.
std::string WithLineEnds(const std::string &text, const std::string &lineEnd);
