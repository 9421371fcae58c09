// The scans over payload bytes: characters, the first byte beyond ASCII, and
// the characters that GEDCOM 7.0 bans, at every offset around the 8-byte
// words that the scans read.

#include "TextScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// As the editor counts: a sequence it takes is one character, each byte of
// one it refuses is one.
TEST(TextScan, CountsCharactersAsTheEditor) {
	EXPECT_EQ(TextScan::Characters("Jos\xC3\xA9 \xF0\x92\x8D\x85", true), 6u);
	EXPECT_EQ(TextScan::Characters("Jos\xC3\xA9 \xF0\x92\x8D\x85", false), 10u);
	EXPECT_EQ(TextScan::Characters("", true), 0u);
	EXPECT_EQ(TextScan::Characters("\xEF\xBF\xBE\xEF\xBF\xBF", true), 6u) << "U+FFFE and U+FFFF";
	EXPECT_EQ(TextScan::Characters("\xF0\x9F\xBF\xBF", true), 4u) << "U+1FFFF";
	EXPECT_EQ(TextScan::Characters("\xED\xA0\x80", true), 3u) << "a surrogate";
	EXPECT_EQ(TextScan::Characters("\xC0\xAF\xE0\x80\xAF", true), 5u) << "overlong";
	EXPECT_EQ(TextScan::Characters("\xE9t\xC3", true), 3u) << "a lone lead byte, a sequence cut short";
	EXPECT_EQ(TextScan::Characters("\xEF\xBF\xBD", true), 1u) << "the replacement character";
}

// A size counts each byte but a continuation byte, as the line reader does
// for a payload in pieces, whatever the editor makes of the sequence.
TEST(TextScan, CountsCharactersOfASize) {
	EXPECT_EQ(TextScan::SizeCharacters("Jos\xC3\xA9 \xF0\x92\x8D\x85", true), 6u);
	EXPECT_EQ(TextScan::SizeCharacters("\xEF\xBF\xBE\xED\xA0\x80", true), 2u);
	EXPECT_EQ(TextScan::SizeCharacters("\xE9t\xC3", true), 3u);
	EXPECT_EQ(TextScan::SizeCharacters("\xC3\xA9", false), 2u);
}

TEST(TextScan, FindsTheFirstByteBeyondAscii) {
	for (size_t at = 0; at < 20; at++) {
		std::string text(24, 'a');
		text[at] = '\xE9';
		text[at + 2] = '\xE9';
		EXPECT_EQ(TextScan::FirstBeyondAscii(text), at);
		EXPECT_EQ(TextScan::FirstBeyondAscii(std::string(at, '~')), TextScan::notFound);
	}
}

TEST(TextScan, FindsBannedCharactersAtEveryOffset) {
	struct Banned {
		const char *bytes;
		unsigned codePoint;
	};
	const Banned banned[] = {
		{"\x7F", 0x7F},
		{"\xC2\x80", 0x80},
		{"\xC2\x85", 0x85},
		{"\xC2\x9F", 0x9F},
		{"\xED\xA0\x80", 0xD800},
		{"\xEF\xBF\xBE", 0xFFFE},
		{"\xEF\xBF\xBF", 0xFFFF},
	};
	for (const Banned &b : banned) {
		for (size_t at = 0; at < 18; at++) {
			const std::string text = std::string(at, 'a') + "\xC3\xA9" + b.bytes + "zz";
			const TextScan::Banned found = TextScan::FirstBanned(text, true);
			EXPECT_EQ(found.offset, at + 2) << b.codePoint;
			EXPECT_EQ(found.codePoint, b.codePoint);
		}
	}
}

TEST(TextScan, AllowsWhatIsNotBanned) {
	// No-break space, e acute, euro, the replacement character, U+10000, tab and ASCII.
	const std::string allowed = "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD\xF0\x90\x80\x80\t ~";
	for (size_t at = 0; at < 10; at++) {
		EXPECT_EQ(TextScan::FirstBanned(std::string(at, 'a') + allowed, true).offset, TextScan::notFound);
	}
	// In 8-bit text a byte of 0x80 and above is a character of its code page; DEL is DEL.
	EXPECT_EQ(TextScan::FirstBanned("\x85\x9F\xFF", false).offset, TextScan::notFound);
	EXPECT_EQ(TextScan::FirstBanned("\x85\x7F", false).offset, 1u);
}

TEST(TextScan, ReadsCodePoints) {
	EXPECT_EQ(TextScan::CodePointAt("a\xC3\xA9", 1, true), 0xE9u);
	EXPECT_EQ(TextScan::CodePointAt("\xF0\x92\x8D\x85", 0, true), 0x12345u);
	EXPECT_EQ(TextScan::CodePointAt("\xE9", 0, false), 0xE9u);
	EXPECT_EQ(TextScan::CodePointAt("\xE2\x82", 0, true), 0xE2u) << "a sequence cut short names its byte";
}

}
