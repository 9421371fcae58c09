// UTF-16 as an editor converts it to UTF-8 when it opens a file: surrogate
// pairs become one character, and unpaired surrogates and a dangling odd
// byte become U+FFFD rather than being dropped, so that the text keeps a
// trace of every damaged place. The one conversion of the tools and of the
// test fixtures.
#pragma once

#include "Utf8Text.h"

#include <cstddef>
#include <string>

namespace Utf16Text {

constexpr char32_t replacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) noexcept {
	return unit >= 0xD800 && unit < 0xDC00;
}

constexpr bool IsLowSurrogate(char32_t unit) noexcept {
	return unit >= 0xDC00 && unit < 0xE000;
}

// The unit of the two bytes at bytes[0..2).
inline char32_t UnitAt(const unsigned char *bytes, bool bigEndian) noexcept {
	return bigEndian ? (char32_t{bytes[0]} << 8) | bytes[1] : (char32_t{bytes[1]} << 8) | bytes[0];
}

// Turns units into characters one unit at a time, so that a text may arrive
// in pieces that split a surrogate pair.
class UnitPairing {
public:
	// Takes the next unit and answers how many characters (0 to 2) it
	// completes, in characters[].
	int Take(char32_t unit, char32_t characters[2]) noexcept {
		int count = 0;
		if (pendingHigh != 0) {
			const char32_t high = pendingHigh;
			pendingHigh = 0;
			if (IsLowSurrogate(unit)) {
				characters[0] = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
				return 1;
			}
			characters[count++] = replacementCharacter;
		}
		if (IsHighSurrogate(unit)) {
			pendingHigh = unit;
		} else {
			characters[count++] = IsLowSurrogate(unit) ? replacementCharacter : unit;
		}
		return count;
	}

	// At the end of the text: answers true with U+FFFD when a high surrogate
	// still waits for its partner.
	bool Finish(char32_t &character) noexcept {
		const bool waiting = pendingHigh != 0;
		pendingHigh = 0;
		character = replacementCharacter;
		return waiting;
	}

private:
	char32_t pendingHigh = 0;
};

// The UTF-8 text of the UTF-16 bytes from offset on.
inline std::string ToUtf8(const std::string &bytes, size_t offset, bool bigEndian) {
	const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
	std::string out;
	out.reserve(bytes.size());
	UnitPairing pairing;
	char32_t characters[2];
	size_t position = offset;
	for (; position + 1 < bytes.size(); position += 2) {
		const int count = pairing.Take(UnitAt(data + position, bigEndian), characters);
		for (int i = 0; i < count; i++) {
			Utf8Text::Append(out, characters[i]);
		}
	}
	if (pairing.Finish(characters[0])) {
		Utf8Text::Append(out, characters[0]);
	}
	if (position < bytes.size()) {
		Utf8Text::Append(out, replacementCharacter);
	}
	return out;
}

}
