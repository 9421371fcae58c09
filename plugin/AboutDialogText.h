// The two lines of the About dialog that are filled in when it starts: the
// plug-in's version and the number under which the host knows GEDCOM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "TextUnit.h"

constexpr std::size_t versionLineCapacity = 260;
constexpr std::size_t languageLineCapacity = 20;

// The host numbers the languages of plug-ins from 56; GEDCOM is looked for up
// to 100, the first match wins.
constexpr int firstPluginLanguageNumber = 56;
constexpr int lastPluginLanguageNumber = 100;
constexpr int noLanguageNumber = -1;

extern const TextUnit gedcomLanguageName[];

// "Version: major.minor.third  (bits)" from the two halves of the product
// version; the fourth number is not shown.
int FormatVersionLine(TextUnit *buffer, std::size_t capacity, std::uint32_t productVersionMostSignificant,
	std::uint32_t productVersionLeastSignificant, const TextUnit *bits) noexcept;

// Hosts before 5.93 cannot name their languages by number. The version has the
// major number in its high 16 bits and the minor number in its low 16 bits.
bool HostNamesLanguages(std::uint32_t hostVersion) noexcept;

// "langID: N " for a found language, "langID: -- " for a host that cannot tell.
int FormatLanguageLine(TextUnit *buffer, std::size_t capacity, int languageNumber) noexcept;
int FormatUnknownLanguageLine(TextUnit *buffer, std::size_t capacity) noexcept;

// Asks the host for the name of every number in turn and answers the first
// number whose name matches, or noLanguageNumber. nameLength(n) answers the
// length of the name without the terminator (0 or less: no name);
// readName(n, buffer) fills a zeroed buffer of that length plus one;
// isGedcom(name) compares. A name whose buffer cannot be reserved is skipped.
template <typename NameLength, typename ReadName, typename IsGedcom>
int FindLanguageNumber(NameLength nameLength, ReadName readName, IsGedcom isGedcom) {
	for (int number = firstPluginLanguageNumber; number <= lastPluginLanguageNumber; ++number) {
		const long long length = nameLength(number);
		if (length <= 0) {
			continue;
		}
		// A count whose size in bytes overflows makes new[] throw instead of
		// answering null, so it is refused here as a reservation that failed.
		const std::size_t units = static_cast<std::size_t>(length) + 1;
		if (units > std::numeric_limits<std::size_t>::max() / sizeof(TextUnit)) {
			continue;
		}
		TextUnit *name = new (std::nothrow) TextUnit[units]();
		if (!name) {
			continue;
		}
		readName(number, name);
		const bool found = isGedcom(static_cast<const TextUnit *>(name));
		delete[] name;
		if (found) {
			return number;
		}
	}
	return noLanguageNumber;
}
