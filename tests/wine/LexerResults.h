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
// The code page an example is lexed in.
int ExampleCodePage(const std::string &text);
