// The example files' formats: styles as the text with {N} wherever the style
// changes, levels as one row per line.
#pragma once

#include <string>
#include <vector>

std::string StyledText(const std::string &text, const std::string &styles);
std::string FoldedText(const std::string &text, const std::vector<int> &levels);
// Equal row for row; a final line end on either side does not count.
bool SameRows(const std::string &got, const std::string &expected);
// "line N: got ... wanted ..." for the first row that differs.
std::string FirstDifference(const std::string &got, const std::string &expected);
struct EditorText {
	std::string text;
	int codePage = 0;
};

// An example file as the editor hands it to the lexer: a UTF-8 byte-order
// mark is dropped and the document is UTF-8; UTF-16 (with a mark, or without
// one when the file starts with "0" next to a NUL) is converted to UTF-8 by
// Windows itself; anything else stays byte for byte in code page 0.
EditorText AsEditorText(const std::string &fileBytes);

// The lines of a text with their line ends.
std::vector<std::string> SplitLines(const std::string &text);
// Length of a line without its line end.
size_t LineBody(const std::string &line);
bool HasDigit(const std::string &line);
