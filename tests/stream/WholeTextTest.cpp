// A file's bytes as the document's text, its code page and the name of its
// encoding: the same for a whole text in memory as for the stream.

#include "WholeText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct WholeCase {
	const char *name;
	std::string file;
	Reading reading;
	std::string text;
	int codePage;
	const char *encodingName;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WholeCase &testCase, std::ostream *out) {
	*out << testCase.name;
}

class WholeTextCase : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeTextCase, TextCodePageAndEncoding) {
	const WholeCase &file = GetParam();
	const WholeText decoded = DecodeWholeText(file.file, file.reading);
	EXPECT_EQ(decoded.text, file.text);
	EXPECT_EQ(decoded.codePage, file.codePage);
	EXPECT_STREQ(decoded.encodingName, file.encodingName);
}

using namespace std::string_literals;

const std::string latin1 = "0 HEAD\r\n1 NAME J\xE9r\xF4me\n";
// Past the first window and the decoder's buffer, so that a byte which is
// not UTF-8 near the end decides only if all of the text is looked at.
const std::string longUtf8 = "0 HEAD\n" + std::string(200000, 'A') + "\n1 NAME \xC3\xA9\n";

constexpr Reading decided = Reading::Decided;

INSTANTIATE_TEST_SUITE_P(Files, WholeTextCase, testing::Values(
	WholeCase{"Empty", "", decided, "", 65001, "UTF-8"},
	WholeCase{"EightBitStays", latin1, decided, latin1, 0, "8-bit"},
	WholeCase{"Utf8WithoutMark", "1 NAME \xC3\xA9", decided, "1 NAME \xC3\xA9", 65001, "UTF-8"},
	WholeCase{"LongUtf8", longUtf8, decided, longUtf8, 65001, "UTF-8"},
	WholeCase{"NotUtf8AtTheEndOfALongText", longUtf8 + "\xE9", decided, longUtf8 + "\xE9", 0, "8-bit"},
	WholeCase{"Utf8CutAtTheEnd", "1 NAME \xC3", decided, "1 NAME \xC3", 0, "8-bit"},
	WholeCase{"Utf8MarkRemoved", "\xEF\xBB\xBF" "0 HEAD\n", decided, "0 HEAD\n", 65001, "UTF-8 with byte-order mark"},
	WholeCase{"Utf8MarkOnly", "\xEF\xBB\xBF", decided, "", 65001, "UTF-8 with byte-order mark"},
	WholeCase{"Utf16LittleEndian", "\xFF\xFE" "0\0 \0\xE9\0\x3A\x26\n\0"s, decided, "0 \xC3\xA9\xE2\x98\xBA\n", 65001,
		"UTF-16 LE, converted to UTF-8"},
	WholeCase{"Utf16BigEndian", "\xFE\xFF" "\0" "0\0 \x26\x3A\0\n"s, decided, "0 \xE2\x98\xBA\n", 65001,
		"UTF-16 BE, converted to UTF-8"},
	WholeCase{"Utf16SurrogatePair", "\xFE\xFF\0" "0\xD8\x3D\xDE\x00"s, decided, "0\xF0\x9F\x98\x80", 65001,
		"UTF-16 BE, converted to UTF-8"},
	WholeCase{"Utf16UnpairedSurrogates", "\xFF\xFE\x08\xD8" "A\0" "\x45\xDF"s, decided, "\xEF\xBF\xBD" "A" "\xEF\xBF\xBD",
		65001, "UTF-16 LE, converted to UTF-8"},
	WholeCase{"Utf16HighSurrogateAtEnd", "\xFF\xFE" "A\0\x08\xD8"s, decided, "A\xEF\xBF\xBD", 65001,
		"UTF-16 LE, converted to UTF-8"},
	WholeCase{"Utf16OddTrailingByte", "\xFF\xFE" "A\0B"s, decided, "A\xEF\xBF\xBD", 65001, "UTF-16 LE, converted to UTF-8"},
	// Without a mark: the first two characters are ASCII, each beside a zero.
	WholeCase{"Utf16LittleEndianWithoutMark", "0\0 \0A\0\n\0"s, decided, "0 A\n", 65001,
		"UTF-16 LE without byte-order mark, converted to UTF-8"},
	WholeCase{"Utf16BigEndianWithoutMark", "\0" "0\0 \0A"s, decided, "0 A", 65001,
		"UTF-16 BE without byte-order mark, converted to UTF-8"},
	WholeCase{"ZeroAfterALineEndIsNoUtf16", "0\0\n\0"s, decided, "0\0\n\0"s, 65001, "UTF-8"},
	// The viewer's readings: 8-bit unless UTF-8 is asked for; a mark or
	// UTF-16 decides whatever was asked.
	WholeCase{"EightBitAsAsked", "1 NAME \xC3\xA9", Reading::EightBit, "1 NAME \xC3\xA9", 0, "8-bit"},
	WholeCase{"Utf8AsAsked", latin1, Reading::Utf8, latin1, 65001, "UTF-8 (as asked)"},
	WholeCase{"Utf16WhateverWasAsked", "\xFF\xFE" "0\0"s, Reading::EightBit, "0", 65001, "UTF-16 LE, converted to UTF-8"}),
	[](const testing::TestParamInfo<WholeCase> &info) { return std::string(info.param.name); });

}
