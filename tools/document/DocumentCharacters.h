// How the editor's document reads a character. In UTF-8 a valid sequence is
// one character and every other byte one of its own, read as 0xDC80 plus the
// byte; in a double-byte code page a lead byte followed by a trail byte of
// that code page is one character, lead * 256 + trail; in any other code page
// each byte is a character.
#pragma once

#include "HostTypes.h"
#include "Utf8Text.h"

namespace DocumentCharacters {

constexpr int utf8CodePage = 65001;
constexpr int invalidUtf8Base = 0xDC80;

constexpr bool IsDoubleByteCodePage(int codePage) noexcept {
	return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

constexpr bool IsLeadByte(int codePage, unsigned char byte) noexcept {
	switch (codePage) {
	case 932: // Shift_JIS
		return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
	case 936: // GBK
	case 949: // Unified Hangul
	case 950: // Big5
		return byte >= 0x81 && byte <= 0xFE;
	case 1361: // Johab
		return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
	default:
		return false;
	}
}

constexpr bool IsTrailByte(int codePage, unsigned char byte) noexcept {
	switch (codePage) {
	case 932:
		return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
	case 936:
		return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
	case 949:
		return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
	case 950:
		return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
	case 1361:
		return (byte >= 0x31 && byte <= 0x7E) || (byte >= 0x81 && byte <= 0xFE);
	default:
		return false;
	}
}

// The character that starts at bytes[0], where available (at least 1) bytes
// are left before the end of the document, and its width in bytes.
inline int CharacterAndWidth(const unsigned char *bytes, Sci_Position available, int codePage, Sci_Position &width) noexcept {
	const unsigned char lead = bytes[0];
	width = 1;
	if (lead < 0x80) {
		return lead;
	}
	if (codePage == utf8CodePage) {
		int character = 0;
		const int sequence = Utf8Text::SequenceWidth(bytes, static_cast<size_t>(available), &character);
		if (sequence == 0) {
			return invalidUtf8Base + lead;
		}
		width = sequence;
		return character;
	}
	if (available > 1 && IsLeadByte(codePage, lead) && IsTrailByte(codePage, bytes[1])) {
		width = 2;
		return (lead << 8) | bytes[1];
	}
	return lead;
}

}
