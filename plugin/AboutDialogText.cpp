/*
 * Builds the About dialog's version and language lines and decides whether a host can name
 * languages at all. Both version numbers arrive packed, two 16-bit numbers per 32-bit word, and
 * are split before use; the formatting itself is left to FormatBounded.
 */
#include "AboutDialogText.h"

#include "FormatBounded.h"

const TextUnit gedcomLanguageName[] = KINTRELLIS_TEXT("GEDCOM");

namespace {

constexpr std::uint32_t HighWord(std::uint32_t value) noexcept {
	return value >> 16;
}

constexpr std::uint32_t LowWord(std::uint32_t value) noexcept {
	return value & 0xFFFFu;
}

}

// Halves 0x00010002 and 0x00030004 with bits "64-bit" give "Version: 1.2.3  (64-bit)".
int FormatVersionLine(TextUnit *buffer, std::size_t capacity, std::uint32_t productVersionMostSignificant,
	std::uint32_t productVersionLeastSignificant, const TextUnit *bits) noexcept {
	return FormatBounded(buffer, capacity, KINTRELLIS_TEXT("Version: %u.%u.%u  (%s)"),
		HighWord(productVersionMostSignificant), LowWord(productVersionMostSignificant),
		HighWord(productVersionLeastSignificant), bits);
}

bool HostNamesLanguages(std::uint32_t hostVersion) noexcept {
	const std::uint32_t major = HighWord(hostVersion);
	const std::uint32_t minor = LowWord(hostVersion);
	// The minor number counts only when major is 5: 0x0005005D (5.93) passes, 0x0005005C (5.92)
	// does not.
	return major > 5 || (major == 5 && minor >= 93);
}

int FormatLanguageLine(TextUnit *buffer, std::size_t capacity, int languageNumber) noexcept {
	return FormatBounded(buffer, capacity, KINTRELLIS_TEXT("langID: %d "), static_cast<std::int32_t>(languageNumber));
}

int FormatUnknownLanguageLine(TextUnit *buffer, std::size_t capacity) noexcept {
	return FormatBounded(buffer, capacity, KINTRELLIS_TEXT("langID: -- "));
}
