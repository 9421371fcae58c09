// What the structure check looks for in a payload's bytes: characters, not
// bytes, for lengths and columns; the first byte beyond ASCII; and the
// characters that GEDCOM 7.0 bans from UTF-8 text. Word at a time where the
// bytes are mostly ASCII, which they mostly are.
#pragma once

#include <cstddef>
#include <string_view>

namespace TextScan {

constexpr size_t notFound = static_cast<size_t>(-1);

// Characters as the editor counts them (Utf8Text::CountCharacters): in
// UTF-8 text a sequence that it takes as one character counts one and every
// other byte one (so U+FFFE counts three), in 8-bit text every byte one.
size_t Characters(std::string_view text, bool utf8) noexcept;

// Characters as a size counts them, and as the line reader counts those of
// a payload in pieces (Utf8Text::CountCodePoints): in UTF-8 text every byte
// but a continuation byte, in 8-bit text every byte.
size_t SizeCharacters(std::string_view text, bool utf8) noexcept;

// The offset of the first byte of 0x80 and above, or notFound.
size_t FirstBeyondAscii(std::string_view text) noexcept;

// The character whose first byte is text[offset]: its code point in UTF-8
// text (the byte where the sequence is broken), else the byte.
unsigned CodePointAt(std::string_view text, size_t offset, bool utf8) noexcept;

// A character that GEDCOM 7.0 bans in UTF-8 text, other than the C0
// controls that the lexer shows INVALID already: DEL, C1 (U+0080 to
// U+009F), a surrogate's encoding, U+FFFE and U+FFFF.
struct Banned {
	size_t offset = notFound;
	unsigned codePoint = 0;
};
Banned FirstBanned(std::string_view text, bool utf8) noexcept;

}
