// UTF-8 as the editor reads it: a valid sequence is one character, and every
// other byte is a character of its own. Also the one place where the tools
// decode a sequence or write a code point as UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace Utf8Text {

constexpr bool IsTrailByte(unsigned char ch) noexcept {
	return ch >= 0x80 && ch < 0xC0;
}

// Width of the well-formed sequence at bytes[0..available), else 0: overlong
// forms, surrogates and values above U+10FFFF are refused.
inline int WellFormedWidth(const unsigned char *bytes, size_t available, char32_t *value) noexcept {
	const unsigned char lead = bytes[0];
	int width = 0;
	if (lead >= 0xC2 && lead <= 0xDF) {
		width = 2;
	} else if (lead >= 0xE0 && lead <= 0xEF) {
		width = 3;
	} else if (lead >= 0xF0 && lead <= 0xF4) {
		width = 4;
	} else {
		return 0;
	}
	if (available < static_cast<size_t>(width)) {
		return 0;
	}
	char32_t code = lead & (0x7F >> width);
	for (int i = 1; i < width; i++) {
		if (!IsTrailByte(bytes[i])) {
			return 0;
		}
		code = (code << 6) | (bytes[i] & 0x3F);
	}
	const bool overlong = (width == 3 && code < 0x800) || (width == 4 && code < 0x10000);
	const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
	if (overlong || surrogate || code > 0x10FFFF) {
		return 0;
	}
	*value = code;
	return width;
}

// Width of the sequence at bytes[0..available) when it is one the editor
// accepts, else 0: a well-formed one that is not one of the non-characters
// ending in FFFE or FFFF, which the editor refuses too.
inline int SequenceWidth(const unsigned char *bytes, size_t available, int *value) noexcept {
	char32_t code = 0;
	const int width = WellFormedWidth(bytes, available, &code);
	if (width == 0 || (code & 0xFFFE) == 0xFFFE) {
		return 0;
	}
	*value = static_cast<int>(code);
	return width;
}

// Writes code (at most U+10FFFF) to out as 1 to 4 bytes and answers how many.
inline int Encode(char32_t code, char *out) noexcept {
	if (code < 0x80) {
		out[0] = static_cast<char>(code);
		return 1;
	}
	if (code < 0x800) {
		out[0] = static_cast<char>(0xC0 | (code >> 6));
		out[1] = static_cast<char>(0x80 | (code & 0x3F));
		return 2;
	}
	if (code < 0x10000) {
		out[0] = static_cast<char>(0xE0 | (code >> 12));
		out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
		out[2] = static_cast<char>(0x80 | (code & 0x3F));
		return 3;
	}
	out[0] = static_cast<char>(0xF0 | (code >> 18));
	out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
	out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
	out[3] = static_cast<char>(0x80 | (code & 0x3F));
	return 4;
}

// Appends code to out as UTF-8.
inline void Append(std::string &out, char32_t code) {
	char bytes[4];
	out.append(bytes, static_cast<size_t>(Encode(code, bytes)));
}

// Characters in text[0..length) the way the editor counts them.
inline size_t CountCharacters(const char *text, size_t length) noexcept {
	const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
	size_t characters = 0;
	size_t position = 0;
	while (position < length) {
		int value = 0;
		const int width = bytes[position] < 0x80 ? 1 : SequenceWidth(bytes + position, length - position, &value);
		position += width > 0 ? static_cast<size_t>(width) : 1;
		characters++;
	}
	return characters;
}

// True when text[0..length) is valid UTF-8, allowing the last sequence to be
// cut short when the text is only the beginning of a longer one.
inline bool IsValid(const char *text, size_t length, bool mayBeCutShort) noexcept {
	const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
	size_t position = 0;
	while (position < length) {
		if (bytes[position] < 0x80) {
			position++;
			continue;
		}
		int value = 0;
		const int width = SequenceWidth(bytes + position, length - position, &value);
		if (width == 0) {
			// A lead byte with only trail bytes after it up to the end may be
			// completed by the text that follows.
			size_t tail = position + 1;
			while (tail < length && IsTrailByte(bytes[tail])) {
				tail++;
			}
			return mayBeCutShort && tail == length && length - position < 4 && bytes[position] >= 0xC2 &&
				bytes[position] <= 0xF4;
		}
		position += static_cast<size_t>(width);
	}
	return true;
}

}
