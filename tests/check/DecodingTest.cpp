// The text the lexer sees is the text an editor makes of the file: marks
// removed, UTF-16 converted, whatever the sizes in which the bytes arrive.

#include "CheckTestSupport.h"
#include "ByteSource.h"
#include "StreamChecker.h"
#include "StreamDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Decode(const std::string &bytes, size_t pieceSize, size_t readSize, SourceEncoding *encoding = nullptr) {
	CheckTest::StringSource source(bytes, pieceSize);
	StreamDecoder decoder(source);
	std::string text;
	std::string buffer(readSize, '\0');
	while (const size_t count = decoder.Read(&buffer[0], readSize)) {
		text.append(buffer, 0, count);
	}
	if (encoding) {
		*encoding = decoder.Encoding();
	}
	return text;
}

std::string Utf16(const std::u16string &units, bool bigEndian, bool mark) {
	std::string bytes;
	if (mark) {
		bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
	}
	for (const char16_t unit : units) {
		const char high = static_cast<char>(unit >> 8);
		const char low = static_cast<char>(unit & 0xFF);
		bytes += bigEndian ? std::string{high, low} : std::string{low, high};
	}
	return bytes;
}

TEST(Decoding, TextArrivesWholeForEverySizeOfRead) {
	struct Case {
		std::string bytes;
		std::string text;
		SourceEncoding encoding;
	};
	const std::u16string units = u"0 HEAD\r\n1 NAME J\u00E9r\u00F4me \u20AC \U0001F600\n";
	const std::string utf8 = "0 HEAD\r\n1 NAME J\xC3\xA9r\xC3\xB4me \xE2\x82\xAC \xF0\x9F\x98\x80\n";
	const Case cases[] = {
		{"0 HEAD\n", "0 HEAD\n", SourceEncoding::Plain},
		{"\xEF\xBB\xBF" "0 HEAD\n", "0 HEAD\n", SourceEncoding::Utf8WithMark},
		{"\xEF\xBB", "\xEF\xBB", SourceEncoding::Plain},
		{"1 N\xE9\n", "1 N\xE9\n", SourceEncoding::Plain},
		{Utf16(units, false, true), utf8, SourceEncoding::Utf16LittleEndian},
		{Utf16(units, true, true), utf8, SourceEncoding::Utf16BigEndian},
		{Utf16(units, false, false), utf8, SourceEncoding::Utf16LittleEndianUnmarked},
		{Utf16(units, true, false), utf8, SourceEncoding::Utf16BigEndianUnmarked},
		// Damage stays visible as U+FFFD: a lone low surrogate, a high one
		// without its partner, a high one at the end, an odd last byte.
		{Utf16(u"0 \xDC00" u"X", false, true), "0 \xEF\xBF\xBDX", SourceEncoding::Utf16LittleEndian},
		{Utf16(u"0 \xD800" u"X", true, true), "0 \xEF\xBF\xBDX", SourceEncoding::Utf16BigEndian},
		{Utf16(u"0 \xD800", false, true), "0 \xEF\xBF\xBD", SourceEncoding::Utf16LittleEndian},
		{Utf16(u"0 ", false, true) + "A", "0 \xEF\xBF\xBD", SourceEncoding::Utf16LittleEndian},
		{"\xFF\xFE", "", SourceEncoding::Utf16LittleEndian},
		{"", "", SourceEncoding::Plain},
	};
	for (const Case &c : cases) {
		for (const size_t piece : {1, 2, 3, 5, 1 << 16}) {
			for (const size_t read : {1, 2, 3, 4, 4096}) {
				SourceEncoding encoding = SourceEncoding::Plain;
				EXPECT_EQ(Decode(c.bytes, piece, read, &encoding), c.text) << "piece " << piece << ", read " << read;
				EXPECT_EQ(encoding, c.encoding) << "piece " << piece << ", read " << read;
			}
		}
	}
}

// Longer than the decoder's own buffer, so that refills happen mid-unit.
TEST(Decoding, LongUtf16TextConvertsAcrossRefills) {
	std::u16string units;
	std::string utf8;
	for (int i = 0; i < 50000; i++) {
		units += u"1 A \U0001F600\u00E9\n";
		utf8 += "1 A \xF0\x9F\x98\x80\xC3\xA9\n";
	}
	EXPECT_EQ(Decode(Utf16(units, false, true), 65537, 999), utf8);
	EXPECT_EQ(Decode(Utf16(units, true, false), 4097, 1 << 20), utf8);
}

TEST(Decoding, CheckNamesTheEncodingItChose) {
	EXPECT_STREQ(CheckTest::Check("0 HEAD\n1 NAME J\xC3\xA9r\xC3\xB4me\n").totals.encodingName, "UTF-8");
	EXPECT_STREQ(CheckTest::Check("0 HEAD\n1 NAME J\xE9r\xF4me\n").totals.encodingName, "8-bit");
	EXPECT_STREQ(CheckTest::Check("\xEF\xBB\xBF" "0 HEAD\n").totals.encodingName, "UTF-8 with byte-order mark");
	EXPECT_EQ(CheckTest::Check("\xEF\xBB\xBF" "0 HEAD\n").totals.codePage, 65001);
	EXPECT_EQ(CheckTest::Check("0 HEAD\n1 NAME J\xE9r\xF4me\n").totals.codePage, 0);
}

// A regular file is read once to decide: UTF-8 only when all of it is.
// The lines near the start are valid UTF-8 and the first byte that is not
// lies far past the first window; the columns of the line in between then
// count bytes, as the 8-bit reading has it.
TEST(Decoding, RegularFileIsDecidedOnTheWholeFile) {
	std::string text;
	while (text.size() < 300 * 1024) {
		text += "1 NOTE plain ASCII text\r\n";
	}
	const long long validLines = static_cast<long long>(text.size() / 25);
	text += "1 NOTE \xC3\xA9\x01\r\n1 NOTE caf\x82\r\n";
	const std::string path = testing::TempDir() + "decide-whole.ged";
	std::FILE *file = std::fopen(path.c_str(), "wb");
	ASSERT_TRUE(file);
	std::fwrite(text.data(), 1, text.size(), file);
	std::fclose(file);
	for (const bool references : {false, true}) {
		FileSource source(path);
		ASSERT_TRUE(source.CanRewind());
		StreamChecker checker(CheckTest::Lexer(), StreamChecker::defaultWindowSize, references);
		std::vector<Finding> findings;
		const CheckTotals totals = checker.Check(source, [&](const Finding &finding) {
			findings.push_back(finding);
			return true;
		});
		EXPECT_STREQ(totals.encodingName, "8-bit");
		EXPECT_EQ(totals.codePage, 0);
		EXPECT_EQ(totals.lines, validLines + 2);
		ASSERT_EQ(findings.size(), 1u);
		EXPECT_EQ(findings[0].line, validLines + 1);
		EXPECT_EQ(findings[0].column, 10) << "two bytes before the control character, not one UTF-8 character";
	}
	std::remove(path.c_str());
}

// U+FFFE and U+FFFF are valid UTF-8 (the editor shows their bytes one by
// one, but they do not make a file 8-bit).
TEST(Decoding, NoncharactersAreValidUtf8) {
	EXPECT_STREQ(CheckTest::Check("0 HEAD\n1 NOTE \xEF\xBF\xBE \xEF\xBF\xBF\n").totals.encodingName, "UTF-8");
	EXPECT_STREQ(CheckTest::Check("1 NOTE \xF4\x8F\xBF\xBF\n").totals.encodingName, "UTF-8");
	EXPECT_STREQ(CheckTest::Check("1 NOTE \xED\xA0\x80\n").totals.encodingName, "8-bit") << "a surrogate is not";
	EXPECT_STREQ(CheckTest::Check("1 NOTE \xC3").totals.encodingName, "8-bit") << "nor a sequence cut off at the end";
}

// Input that can be read once is read as UTF-8 while it is valid, and the
// totals tell from which line on it was read as 8-bit; a sequence that a
// read cuts in two is still valid.
TEST(Decoding, StreamThatStopsBeingUtf8SaysFromWhichLine) {
	std::string text = "0 HEAD\n";
	for (int i = 0; i < 40; i++) {
		text += "1 NOTE J\xC3\xA9r\xC3\xB4me\x01\n";
	}
	text += "1 NOTE J\xE9r\xF4me\x01\n1 NOTE \xC3\xA9\x01\n";
	for (const size_t window : {64, 100, 1 << 20}) {
		for (const size_t piece : {1, 3, 1 << 20}) {
			const CheckTest::Checked checked = CheckTest::Check(text, window, piece);
			const std::string context = "window " + std::to_string(window) + ", piece " + std::to_string(piece);
			if (window == 1 << 20) {
				EXPECT_STREQ(checked.totals.encodingName, "8-bit") << context << ": the first window decides";
				continue;
			}
			EXPECT_EQ(checked.totals.eightBitFromLine, 42) << context;
			ASSERT_EQ(checked.findings.size(), 42u) << context;
			EXPECT_EQ(checked.findings[0].column, 14) << context << ": UTF-8 before";
			EXPECT_EQ(checked.findings[40].column, 14) << context << ": 8-bit from line 42 on";
			EXPECT_EQ(checked.findings[41].column, 10) << context;
		}
	}
}

}
