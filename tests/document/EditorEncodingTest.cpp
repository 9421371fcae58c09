/*
 * Feeds the raw bytes of a file to DecodeAsEditor and compares the text and code page that come
 * back. A table of named cases drives one parameterized test. Bytes with no byte order mark come
 * back unchanged with code page 0, while a UTF-8 or UTF-16 mark is dropped and gives UTF-8 text
 * with code page 65001.
 */
#include "EditorEncoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct EncodingCase {
	// Becomes part of the test's name, so it must be unique and alphanumeric.
	const char *name;
	std::string file;
	std::string text;
	int codePage;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EncodingCase &testCase, std::ostream *out) {
	*out << testCase.name;
}

class EditorEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(EditorEncoding, TextAndCodePageAsTheEditorSeesThem) {
	const EncodingCase &encoding = GetParam();
	const EditorText decoded = DecodeAsEditor(encoding.file);
	EXPECT_EQ(decoded.text, encoding.text);
	EXPECT_EQ(decoded.codePage, encoding.codePage);
}

using namespace std::string_literals;

// The s suffix keeps text after a zero byte, and split literals stop a hex escape from taking in
// the next character. In Utf16SurrogatePair, 0xD808 and 0xDF45 join to 0x12345.
INSTANTIATE_TEST_SUITE_P(Files, EditorEncoding, testing::Values(
	EncodingCase{"Empty", "", "", 0},
	EncodingCase{"PlainBytesStay", "0 HEAD\r\n1 NAME J\xE9r\xF4me\n", "0 HEAD\r\n1 NAME J\xE9r\xF4me\n", 0},
	EncodingCase{"Utf8WithoutMarkStaysEightBit", "1 NAME \xC3\xA9", "1 NAME \xC3\xA9", 0},
	EncodingCase{"Utf8MarkRemoved", "\xEF\xBB\xBF" "0 HEAD\n", "0 HEAD\n", 65001},
	EncodingCase{"Utf8MarkOnly", "\xEF\xBB\xBF", "", 65001},
	EncodingCase{"Utf16LittleEndian", "\xFF\xFE" "0\0 \0\xE9\0\x3A\x26\n\0"s, "0 \xC3\xA9\xE2\x98\xBA\n", 65001},
	EncodingCase{"Utf16BigEndian", "\xFE\xFF" "\0" "0\0 \x26\x3A\0\n"s, "0 \xE2\x98\xBA\n", 65001},
	EncodingCase{"Utf16SurrogatePair", "\xFF\xFE\x08\xD8\x45\xDF"s, "\xF0\x92\x8D\x85", 65001},
	EncodingCase{"Utf16UnpairedSurrogates", "\xFF\xFE\x08\xD8" "A\0" "\x45\xDF"s, "\xEF\xBF\xBD" "A" "\xEF\xBF\xBD", 65001},
	EncodingCase{"Utf16HighSurrogateAtEnd", "\xFF\xFE" "A\0\x08\xD8"s, "A\xEF\xBF\xBD", 65001},
	EncodingCase{"Utf16OddTrailingByte", "\xFF\xFE" "A\0B"s, "A\xEF\xBF\xBD", 65001},
	EncodingCase{"Utf16WithoutMarkStaysRaw", "0\0 \0"s, "0\0 \0"s, 0}),
	[](const testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

}
