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
// The lines of a text with their line ends.
std::vector<std::string> SplitLines(const std::string &text);
// Length of a line without its line end.
size_t LineBody(const std::string &line);
bool HasDigit(const std::string &line);
