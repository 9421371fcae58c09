// What both walks of the line reader share, over a line's text and its
// styles: the field styles, the end of a run of one style, a name's closing
// "@", the level's number and the characters of a text as the editor
// counts them.
#pragma once

#include "GedcomStyles.h"
#include "LineRecord.h"
#include "Utf8Text.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace LineFields {

inline bool IsLineEndByte(char ch) noexcept {
	return ch == '\r' || ch == '\n';
}

inline bool IsTagStyle(int style) noexcept {
	return style == GedcomStyle::Tag || style == GedcomStyle::UserTag;
}

inline size_t RunEnd(const char *styles, size_t position, size_t limit, int style) noexcept {
	while (position < limit && styles[position] == style) {
		position++;
	}
	return position;
}

// The length of text[start..end), a run that opens with "@", up to and with
// its closing "@"; 0 where it does not close within the run.
inline size_t ClosedLength(const char *text, size_t start, size_t end) noexcept {
	if (end - start < 2) {
		return 0;
	}
	const void *const closing = std::memchr(text + start + 1, '@', end - start - 1);
	return closing ? static_cast<size_t>(static_cast<const char *>(closing) - (text + start)) + 1 : 0;
}

inline int LevelNumberOf(std::string_view digits) noexcept {
	long long number = 0;
	for (const char digit : digits) {
		number = number * 10 + (digit - '0');
		if (number >= LineRecord::levelOverflow) {
			return LineRecord::levelOverflow;
		}
	}
	return static_cast<int>(number);
}

inline long long Characters(const char *text, size_t length, bool utf8) noexcept {
	return static_cast<long long>(utf8 ? Utf8Text::CountCharacters(text, length) : length);
}

// Characters as a payload's size counts them (Utf8Text::CountCodePoints).
inline long long CodePoints(const char *text, size_t length, bool utf8) noexcept {
	return static_cast<long long>(utf8 ? Utf8Text::CountCodePoints(text, length) : length);
}

}
