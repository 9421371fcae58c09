// What the grammars' files share: the classes of characters that GEDCOM's
// grammars are written in, the words of a payload, and the two kinds of
// verdict. A character is an int, and -1 past the end of the payload.
#pragma once

#include "PayloadGrammar.h"

#include <cstddef>
#include <string_view>

constexpr bool IsDigit(int ch) noexcept {
	return ch >= '0' && ch <= '9';
}

constexpr bool IsUpper(int ch) noexcept {
	return ch >= 'A' && ch <= 'Z';
}

constexpr bool IsLower(int ch) noexcept {
	return ch >= 'a' && ch <= 'z';
}

constexpr bool IsAlpha(int ch) noexcept {
	return IsUpper(ch) || IsLower(ch);
}

constexpr bool IsAlphanumeric(int ch) noexcept {
	return IsAlpha(ch) || IsDigit(ch);
}

constexpr bool IsHexDigit(int ch) noexcept {
	return IsDigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// tagchar: what a tag, an enumeration value or a month is made of.
constexpr bool IsTagCharacter(int ch) noexcept {
	return IsUpper(ch) || IsDigit(ch) || ch == '_';
}

// What a word of a date or an age is made of, in either case: a wrong word
// is then shown whole ("Sept"), not from its first small letter.
constexpr bool IsWordCharacter(int ch) noexcept {
	return IsAlphanumeric(ch) || ch == '_';
}

constexpr int UpperOf(int ch) noexcept {
	return IsLower(ch) ? ch - 'a' + 'A' : ch;
}

constexpr int ByteAt(std::string_view text, size_t position) noexcept {
	return position < text.size() ? static_cast<unsigned char>(text[position]) : -1;
}

// The run of characters of one class that starts at position.
template <typename Class>
constexpr std::string_view RunAt(std::string_view text, size_t position, Class inClass) noexcept {
	size_t end = position;
	while (end < text.size() && inClass(static_cast<unsigned char>(text[end]))) {
		end++;
	}
	return position < text.size() ? text.substr(position, end - position) : std::string_view();
}

constexpr std::string_view WordAt(std::string_view text, size_t position) noexcept {
	return RunAt(text, position, IsWordCharacter);
}

constexpr bool IsInteger(std::string_view word) noexcept {
	if (word.empty()) {
		return false;
	}
	for (const char ch : word) {
		if (!IsDigit(static_cast<unsigned char>(ch))) {
			return false;
		}
	}
	return true;
}

// stdTag: a capital letter, then capitals, digits and underscores.
constexpr bool IsStandardTag(std::string_view word) noexcept {
	if (word.empty() || !IsUpper(static_cast<unsigned char>(word[0]))) {
		return false;
	}
	for (const char ch : word) {
		if (!IsTagCharacter(static_cast<unsigned char>(ch))) {
			return false;
		}
	}
	return true;
}

// extTag: an underscore and at least one tagchar.
constexpr bool IsExtensionTag(std::string_view word) noexcept {
	if (word.size() < 2 || word[0] != '_') {
		return false;
	}
	for (const char ch : word) {
		if (!IsTagCharacter(static_cast<unsigned char>(ch))) {
			return false;
		}
	}
	return true;
}

// Equality of two short words, without a call to the library's memcmp.
constexpr bool SameWord(std::string_view left, std::string_view right) noexcept {
	if (left.size() != right.size()) {
		return false;
	}
	for (size_t i = 0; i < left.size(); i++) {
		if (left[i] != right[i]) {
			return false;
		}
	}
	return true;
}

constexpr bool EqualIgnoringCase(std::string_view left, std::string_view right) noexcept {
	if (left.size() != right.size()) {
		return false;
	}
	for (size_t i = 0; i < left.size(); i++) {
		if (UpperOf(static_cast<unsigned char>(left[i])) != UpperOf(static_cast<unsigned char>(right[i]))) {
			return false;
		}
	}
	return true;
}

constexpr GrammarVerdict Fits() noexcept {
	return GrammarVerdict{};
}

constexpr GrammarVerdict FailsAt(size_t at, const char *expected) noexcept {
	return GrammarVerdict{false, at, expected};
}
