// The text formats of the example files' expected styles and fold levels.
// The files themselves are read as the editor reads them by DecodeWholeText
// (tools/stream/WholeText.h).
#pragma once

#include <string>
#include <vector>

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
