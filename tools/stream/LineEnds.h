// Line ends in a window of text that may end anywhere, and where to cut a
// line that is longer than the window.
#pragma once

#include "LineShape.h"

#include <cstddef>

// Where to end the next piece of data[0..filled), a line that goes on past
// it, whose shape stood at state at data[0]: never between CR and LF, never
// inside a UTF-8 character (in 8-bit text neither, where the terminal shows
// a whole sequence as one character), and only where the rules lose no
// look-ahead (LineShape::LastCut), with the state there; of length 0 where
// no cut is such.
LineShape::Cut PieceLength(const char *data, size_t filled, GedcomLineRules::LineState state) noexcept;

// Where to end the next piece of data[0..filled) in the rest of a line that
// is no longer lexed: never between CR and LF, nor inside a UTF-8 character.
size_t RestLength(const char *data, size_t filled) noexcept;

// The text of data[0..filled) but a CR in its last byte, whose LF may follow.
size_t WithoutTrailingCr(const char *data, size_t filled) noexcept;

// The length of text[0..filled) up to and including its last line end, or 0.
// A CR in the last byte is not taken: an LF may follow it in the next read.
size_t LastLineEnd(const char *text, size_t filled) noexcept;

// The first CR or LF in [begin, end), or end.
const char *FindLineEnd(const char *begin, const char *end) noexcept;

// The length of the line end at text[end], a CR or LF within text[0..filled):
// 2 for CR LF, else 1; 0 for a CR in the last byte when more text may come,
// since an LF may follow it in the next read.
size_t LineEndLength(const char *text, size_t filled, size_t end, bool atEnd) noexcept;
