/*
 * Checks the texts of the About dialog and the search for the number under which the host knows
 * the GEDCOM language. The formatting tests fill a fixed char16_t buffer and compare the whole
 * line. The search tests run FindLanguageNumber against FakeHost, which answers from maps and
 * records which numbers were queried and which names were fetched, so that both the result and the
 * path to it can be checked.
 */
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AboutDialogText.h"

namespace {

// Packs two 16-bit halves, major on top: Version(5, 93) is 5 * 65536 + 93 = 327773.
constexpr std::uint32_t Version(std::uint32_t major, std::uint32_t minor) {
	return major << 16 | minor;
}

TEST(AboutDialogText, VersionLineShowsThreeNumbers) {
	char16_t line[versionLineCapacity];
	// 0.5.0.170: the most significant half holds 0 and 5, the least 0 and 170.
	EXPECT_GT(FormatVersionLine(line, versionLineCapacity, Version(0, 5), Version(0, 170), u"64-bit"), 0);
	EXPECT_EQ(std::u16string(line), u"Version: 0.5.0  (64-bit)");
	// 65535 is the largest half, so a sign or truncation error would show here; the final 9 must
	// not appear.
	FormatVersionLine(line, versionLineCapacity, Version(65535, 1), Version(65535, 9), u"64-bit");
	EXPECT_EQ(std::u16string(line), u"Version: 65535.1.65535  (64-bit)");
}

TEST(AboutDialogText, HostsFrom593NameTheirLanguages) {
	struct Case {
		std::uint32_t major, minor;
		bool names;
	};
	// The pair has to be compared as a whole: 4.99 fails although 99 exceeds 93, and 6.0 passes
	// although 0 is below it.
	const Case cases[] = {
		{0, 0, false}, {4, 99, false}, {5, 0, false}, {5, 92, false}, {5, 93, true}, {5, 94, true},
		{6, 0, true}, {6, 1, true}, {8, 5, true}, {65535, 65535, true},
	};
	for (const Case &c : cases) {
		EXPECT_EQ(HostNamesLanguages(Version(c.major, c.minor)), c.names) << c.major << "." << c.minor;
	}
}

TEST(AboutDialogText, LanguageLines) {
	char16_t line[languageLineCapacity];
	FormatLanguageLine(line, languageLineCapacity, 56);
	// The trailing space is part of the expected text.
	EXPECT_EQ(std::u16string(line), u"langID: 56 ");
	FormatLanguageLine(line, languageLineCapacity, 100);
	EXPECT_EQ(std::u16string(line), u"langID: 100 ");
	FormatUnknownLanguageLine(line, languageLineCapacity);
	EXPECT_EQ(std::u16string(line), u"langID: -- ");
}

// The host's answers to the language-name request, by number.
class FakeHost {
public:
	std::map<int, std::u16string> names;
	// Takes precedence over the real name sizes, so a test can report a length that does not fit
	// the name.
	std::map<int, long long> reportedLengths;
	std::vector<int> asked;
	std::vector<int> read;

	int Find() {
		return FindLanguageNumber(
			[this](int n) -> long long {
				asked.push_back(n);
				if (reportedLengths.count(n)) {
					return reportedLengths[n];
				}
				// A number without a name reports length 0.
				return names.count(n) ? static_cast<long long>(names[n].size()) : 0;
			},
			[this](int n, char16_t *buffer) {
				read.push_back(n);
				const std::u16string &name = names[n];
				// Runs through name.size() inclusive, so the terminator's place is checked as
				// well.
				for (std::size_t i = 0; i <= name.size(); ++i) {
					EXPECT_EQ(buffer[i], u'\0') << "the buffer is handed over zeroed";
				}
				std::copy(name.begin(), name.end(), buffer);
				buffer[name.size()] = u'\0';
			},
			[](const char16_t *name) { return std::u16string(name) == gedcomLanguageName; });
	}
};

TEST(AboutDialogText, FindsGedcomBetween56And100) {
	struct Case {
		const char *what;
		std::map<int, std::u16string> names;
		int expected;
	};
	// 56 and 100 are both inside the range, 55 and 101 just outside. Names must match exactly, in
	// case and in length.
	const Case cases[] = {
		{"first number", {{56, u"GEDCOM"}}, 56},
		{"last number", {{100, u"GEDCOM"}}, 100},
		{"beyond the range", {{101, u"GEDCOM"}}, noLanguageNumber},
		{"before the range", {{55, u"GEDCOM"}}, noLanguageNumber},
		{"another case", {{60, u"Gedcom"}, {61, u"gedcom"}}, noLanguageNumber},
		{"a longer name", {{60, u"GEDCOM5"}, {61, u"GEDCO"}}, noLanguageNumber},
		{"lower of two", {{70, u"GEDCOM"}, {57, u"GEDCOM"}}, 57},
		{"among others", {{56, u"Lua"}, {58, u"Rust"}, {77, u"GEDCOM"}}, 77},
		{"none at all", {}, noLanguageNumber},
	};
	for (const Case &c : cases) {
		// A new host for each case keeps the recorded calls and names apart.
		FakeHost host;
		host.names = c.names;
		EXPECT_EQ(host.Find(), c.expected) << c.what;
	}
}

TEST(AboutDialogText, StopsAtTheFirstMatch) {
	FakeHost host;
	host.names = {{60, u"GEDCOM"}, {61, u"GEDCOM"}};
	EXPECT_EQ(host.Find(), 60);
	// The queries begin at 56 and end at 60, so 61 is not asked about. Numbers 56 to 59 report
	// length 0, which is why only 60 is read.
	EXPECT_EQ(host.asked.front(), 56);
	EXPECT_EQ(host.asked.back(), 60);
	EXPECT_EQ(host.read, std::vector<int>{60});
}

TEST(AboutDialogText, NamesWithoutLengthOrBufferAreSkipped) {
	FakeHost host;
	host.names = {{56, u"GEDCOM"}, {57, u"GEDCOM"}, {58, u"GEDCOM"}, {59, u"GEDCOM"}};
	// LLONG_MAX leaves no room to add a terminator. A quarter of it can still be doubled into
	// bytes without overflow, but is far too large to reserve. The search has to pass over all
	// four and go on to 90.
	host.reportedLengths = {{56, 0}, {57, -1}, {58, LLONG_MAX}, {59, LLONG_MAX / 4}};
	host.names[90] = u"GEDCOM";
	EXPECT_EQ(host.Find(), 90) << "no length, a negative one, or a buffer that cannot be reserved";
	// The reader must not run for the four rejected numbers, although each has a matching name.
	EXPECT_EQ(host.read, std::vector<int>{90});
}

}
