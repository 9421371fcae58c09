/*
 * Runs FormatBounded on UTF-16 buffers and checks both its return value and what it leaves in the
 * buffer. The conversion and failure tests walk tables of small functions, each wrapping one call;
 * the other two probe the capacity directly. A buffer starts out full of '#', so a written
 * terminator and an untouched unit can both be told from the initial contents. Success is the
 * length without the terminator, failure is -1.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "FormatBounded.h"

namespace {

// Counted in char16_t units, not bytes, and including the terminator, so 31 units of text fit.
constexpr std::size_t capacity = 32;

struct Filled {
	char16_t units[capacity];
	Filled() {
		std::fill(std::begin(units), std::end(units), u'#');
	}
};

TEST(FormatBounded, Conversions) {
	struct Case {
		const char *what;
		// The lambdas capture nothing and so convert to this one pointer type, although the calls
		// inside them pass different argument types.
		int (*format)(char16_t *, std::size_t);
		std::u16string expected;
	};
	const Case cases[] = {
		{"plain text", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"plain"); }, u"plain"},
		{"empty format", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u""); }, u""},
		{"wide text", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"[%s]", u"\u00e9\u4e2d"); }, u"[\u00e9\u4e2d]"},
		{"empty text", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"<%s>", u""); }, u"<>"},
		{"unsigned zero", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%u", std::uint32_t{0}); }, u"0"},
		{"unsigned max", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%u", std::numeric_limits<std::uint32_t>::max()); }, u"4294967295"},
		{"signed negative", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%d", std::int32_t{-42}); }, u"-42"},
		{"signed min", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%d", std::numeric_limits<std::int32_t>::min()); }, u"-2147483648"},
		{"signed max", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%d", std::numeric_limits<std::int32_t>::max()); }, u"2147483647"},
		{"percent", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"100%%"); }, u"100%"},
		{"mixed, in order", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%s=%u/%d", u"a", std::uint32_t{7}, std::int32_t{-7}); }, u"a=7/-7"},
	};
	for (const Case &c : cases) {
		Filled buffer;
		EXPECT_EQ(c.format(buffer.units, capacity), static_cast<int>(c.expected.size())) << c.what;
		// Building the string stops at the first zero unit, so a missing terminator would show up
		// as trailing '#'.
		EXPECT_EQ(std::u16string(buffer.units), c.expected) << c.what;
	}
}

TEST(FormatBounded, FailuresLeaveTheEmptyString) {
	struct Case {
		const char *what;
		int (*format)(char16_t *, std::size_t);
	};
	// The last case fails late: its 29 literal units fit, but five digits make 34, more than the
	// 31 available.
	const Case cases[] = {
		{"unknown conversion", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%x", std::uint32_t{1}); }},
		{"lone percent at the end", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"50%"); }},
		{"too few arguments", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%s%s", u"a"); }},
		{"too many arguments", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%s", u"a", u"b"); }},
		{"number for %s", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%s", std::int32_t{1}); }},
		{"signed for %u", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%u", std::int32_t{1}); }},
		{"unsigned for %d", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%d", std::uint32_t{1}); }},
		{"null text", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%s", static_cast<const char16_t *>(nullptr)); }},
		{"null format", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, static_cast<const char16_t *>(nullptr)); }},
		{"text too long", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"%s", u"0123456789012345678901234567890123456789"); }},
		{"number too long at the end", [](char16_t *b, std::size_t n) { return FormatBounded(b, n, u"0123456789012345678901234567-%u", std::uint32_t{12345}); }},
	};
	for (const Case &c : cases) {
		Filled buffer;
		EXPECT_EQ(c.format(buffer.units, capacity), -1) << c.what;
		// Text produced before the failure must not show either, such as the "50" ahead of the
		// lone percent.
		EXPECT_EQ(buffer.units[0], u'\0') << c.what;
	}
}

TEST(FormatBounded, CapacityCountsTheTerminator) {
	Filled buffer;
	// Five digits and the terminator fill units 0 to 5 exactly, so unit 6 is the first one
	// outside.
	EXPECT_EQ(FormatBounded(buffer.units, 6, u"%s", u"12345"), 5);
	EXPECT_EQ(std::u16string(buffer.units), u"12345");
	EXPECT_EQ(buffer.units[6], u'#') << "nothing is written past the capacity";

	Filled shortBuffer;
	// One unit less is a failure, not a text cut to "1234".
	EXPECT_EQ(FormatBounded(shortBuffer.units, 5, u"%s", u"12345"), -1);
	EXPECT_EQ(shortBuffer.units[0], u'\0');
	EXPECT_EQ(shortBuffer.units[5], u'#');

	Filled single;
	// A capacity of 1 holds just the terminator: the empty text succeeds with length 0, one
	// character fails.
	EXPECT_EQ(FormatBounded(single.units, 1, u""), 0);
	EXPECT_EQ(single.units[0], u'\0');
	EXPECT_EQ(FormatBounded(single.units, 1, u"x"), -1);
	EXPECT_EQ(single.units[0], u'\0');
	EXPECT_EQ(single.units[1], u'#');
}

TEST(FormatBounded, NoRoomAtAllWritesNothing) {
	Filled buffer;
	// With capacity 0 even the terminator has no place, so the empty text fails too and the '#'
	// stays.
	EXPECT_EQ(FormatBounded(buffer.units, 0, u""), -1);
	EXPECT_EQ(buffer.units[0], u'#');
	EXPECT_EQ(FormatBounded(static_cast<char16_t *>(nullptr), 10, u"x"), -1);
}

}
