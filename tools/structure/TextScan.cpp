#include "TextScan.h"

#include "Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace TextScan {

namespace {

constexpr std::uint64_t highBits = 0x8080808080808080ULL;
constexpr std::uint64_t ones = 0x0101010101010101ULL;

std::uint64_t Word(const char *at) noexcept {
	std::uint64_t word;
	std::memcpy(&word, at, sizeof(word));
	return word;
}

// Whether a word holds a byte of 0x7F or above: adding 1 to each byte sets
// the high bit of 0x7F, and a byte above has it already; a carry out of a
// byte comes only from 0xFF, which has it too.
constexpr bool HasDelOrAbove(std::uint64_t word) noexcept {
	return ((word | (word + ones)) & highBits) != 0;
}

}

size_t Characters(std::string_view text, bool utf8) noexcept {
	if (!utf8 || FirstBeyondAscii(text) == notFound) {
		return text.size();
	}
	return Utf8Text::CountCharacters(text.data(), text.size());
}

size_t SizeCharacters(std::string_view text, bool utf8) noexcept {
	return utf8 ? Utf8Text::CountCodePoints(text.data(), text.size()) : text.size();
}

size_t FirstBeyondAscii(std::string_view text) noexcept {
	size_t at = 0;
	for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
		if ((Word(text.data() + at) & highBits) != 0) {
			break;
		}
	}
	for (; at < text.size(); at++) {
		if (static_cast<unsigned char>(text[at]) >= 0x80) {
			return at;
		}
	}
	return notFound;
}

unsigned CodePointAt(std::string_view text, size_t offset, bool utf8) noexcept {
	const unsigned lead = static_cast<unsigned char>(text[offset]);
	if (!utf8 || lead < 0xC0) {
		return lead;
	}
	const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
	if (offset + length > text.size()) {
		return lead;
	}
	unsigned codePoint = lead & (0x7Fu >> length);
	for (size_t i = 1; i < length; i++) {
		const unsigned next = static_cast<unsigned char>(text[offset + i]);
		if ((next & 0xC0) != 0x80) {
			return lead;
		}
		codePoint = (codePoint << 6) | (next & 0x3F);
	}
	return codePoint;
}

Banned FirstBanned(std::string_view text, bool utf8) noexcept {
	// Most text has no byte of 0x7F and above: one test a word says so.
	size_t at = 0;
	for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
		if (HasDelOrAbove(Word(text.data() + at))) {
			break;
		}
	}
	if (at + sizeof(std::uint64_t) > text.size()) {
		// The last bytes one by one: a call to copy them into a word costs
		// more than the test, on the short payloads that most lines have.
		size_t tail = at;
		while (tail < text.size() && static_cast<unsigned char>(text[tail]) < 0x7F) {
			tail++;
		}
		if (tail == text.size()) {
			return {};
		}
	}
	for (; at < text.size(); at++) {
		const unsigned char lead = static_cast<unsigned char>(text[at]);
		if (lead == 0x7F) {
			return {at, lead};
		}
		if (!utf8 || lead < 0x80) {
			continue;
		}
		const unsigned char second = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
		const unsigned char third = at + 2 < text.size() ? static_cast<unsigned char>(text[at + 2]) : 0;
		if (lead == 0xC2 && second >= 0x80 && second <= 0x9F) {
			return {at, second};
		}
		if (lead == 0xED && second >= 0xA0 && second <= 0xBF) {
			return {at, 0xD000u | ((second & 0x3Fu) << 6) | (third & 0x3Fu)};
		}
		if (lead == 0xEF && second == 0xBF && (third == 0xBE || third == 0xBF)) {
			return {at, 0xFF00u | 0xC0u | (third & 0x3Fu)};
		}
	}
	return {};
}

}
