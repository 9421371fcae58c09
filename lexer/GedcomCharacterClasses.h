// Character classes of the GEDCOM line shape. Every class is defined on ASCII
// values only, whatever the code page or locale; negative values and values
// of 0x7F and above belong to none of them.
#pragma once

#include <cstdint>

namespace GedcomCharacterClasses {

// 1 for the identifier characters 0x20 to 0x7E, indexed by character - 0x20:
// all but "!", ":" and "@". Space is one.
constexpr unsigned char idCharTable[95] = {
	1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // space ! " # $ % & ' ( ) * + , - . /
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, // 0-9 : ; < = > ?
	0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // @ A-O
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // P-Z [ \ ] ^ _
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // ` a-o
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,    // p-z { | } ~
};

// 1 for the forbidden controls 0x00 to 0x1F: all but TAB, LF and CR.
constexpr unsigned char controlCharTable[32] = {
	1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, // NUL .. SI; TAB, LF, CR are 0
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Bits 10 (LF), 13 (CR) and 32 (space).
constexpr std::uint64_t separatorMask = (1ULL << '\n') | (1ULL << '\r') | (1ULL << ' ');

constexpr int tab = '\t';

constexpr bool IsDigit(int ch) noexcept {
	return ch >= '0' && ch <= '9';
}

constexpr bool IsLetter(int ch) noexcept {
	return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

constexpr bool IsDigitOrLetter(int ch) noexcept {
	return IsDigit(ch) || IsLetter(ch);
}

constexpr bool IsTagChar(int ch) noexcept {
	return IsDigitOrLetter(ch) || ch == '_';
}

constexpr bool IsSeparator(int ch) noexcept {
	return ch >= 0 && ch <= 32 && ((separatorMask >> ch) & 1) != 0;
}

constexpr bool IsLineEndChar(int ch) noexcept {
	return ch == '\r' || ch == '\n';
}

constexpr bool IsIdChar(int ch) noexcept {
	return ch >= 0x20 && ch <= 0x7E && idCharTable[ch - 0x20] != 0;
}

// An identifier character, ":" or "!": every printable ASCII character but "@".
constexpr bool IsPointerChar(int ch) noexcept {
	return IsIdChar(ch) || ch == ':' || ch == '!';
}

constexpr bool IsForbiddenControl(int ch) noexcept {
	return ch >= 0 && ch < 0x20 && controlCharTable[ch] != 0;
}

}
