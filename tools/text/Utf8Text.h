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

// Characters in text[0..length) as a GEDCOM payload's size counts them: every
// byte but a continuation byte, so a code point in valid UTF-8 and a byte
// where the text is broken. A count over pieces of a text adds up to the
// count of the whole, wherever the pieces are cut.
inline size_t CountCodePoints(const char *text, size_t length) noexcept {
	size_t count = 0;
	for (size_t at = 0; at < length; at++) {
		count += (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
	}
	return count;
}

// True when bytes[0..available), fewer than a whole sequence, may still
// become a well-formed one when more bytes follow.
inline bool MayBecomeWellFormed(const unsigned char *bytes, size_t available) noexcept {
	const unsigned char lead = bytes[0];
	const size_t width = lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : 2);
	if (lead < 0xC2 || lead > 0xF4 || available >= width) {
		return false;
	}
	if (available >= 2) {
		const unsigned char second = bytes[1];
		const unsigned char low = lead == 0xE0 ? 0xA0 : (lead == 0xF0 ? 0x90 : 0x80);
		const unsigned char high = lead == 0xED ? 0x9F : (lead == 0xF4 ? 0x8F : 0xBF);
		if (second < low || second > high) {
			return false;
		}
	}
	for (size_t i = 2; i < available; i++) {
		if (!IsTrailByte(bytes[i])) {
			return false;
		}
	}
	return true;
}

// Follows a text that arrives in pieces and finds where it stops being
// well-formed UTF-8. Non-characters such as U+FFFE are well-formed: they
// are valid UTF-8, even though the editor shows their bytes one by one.
class Validator {
public:
	static constexpr long long allValid = -1000;

	// Reads text[0..length) after the pieces before it and answers the
	// offset, from the start of this piece, of the first byte that is not
	// part of a well-formed sequence: negative (down to -3) when that
	// sequence began in the previous piece, allValid when there is none.
	// A sequence cut short at the end waits for the next piece. After a
	// fault it answers allValid and stays silent.
	long long Feed(const char *text, size_t length) noexcept {
		const auto *bytes = reinterpret_cast<const unsigned char *>(text);
		if (failed) {
			return allValid;
		}
		size_t position = 0;
		char32_t value = 0;
		if (waiting > 0) {
			const size_t added = length < 4 - waiting ? length : 4 - waiting;
			for (size_t i = 0; i < added; i++) {
				pending[waiting + i] = bytes[i];
			}
			const size_t joined = waiting + added;
			const int width = WellFormedWidth(pending, joined, &value);
			if (width == 0) {
				if (added == length && MayBecomeWellFormed(pending, joined)) {
					waiting = joined;
					return allValid;
				}
				failed = true;
				return -static_cast<long long>(waiting);
			}
			position = static_cast<size_t>(width) - waiting;
			waiting = 0;
		}
		while (position < length) {
			if (bytes[position] < 0x80) {
				position++;
				continue;
			}
			const int width = WellFormedWidth(bytes + position, length - position, &value);
			if (width > 0) {
				position += static_cast<size_t>(width);
				continue;
			}
			if (MayBecomeWellFormed(bytes + position, length - position)) {
				waiting = length - position;
				for (size_t i = 0; i < waiting; i++) {
					pending[i] = bytes[position + i];
				}
				return allValid;
			}
			failed = true;
			return static_cast<long long>(position);
		}
		return allValid;
	}

	// Bytes of a sequence cut short that wait for the next piece; at the end
	// of the text they are the fault.
	size_t Waiting() const noexcept {
		return waiting;
	}

private:
	unsigned char pending[4] = {};
	size_t waiting = 0;
	bool failed = false;
};

// True when text[0..length) is well-formed UTF-8.
inline bool IsValid(const char *text, size_t length) noexcept {
	Validator validator;
	return validator.Feed(text, length) == Validator::allValid && validator.Waiting() == 0;
}

}
