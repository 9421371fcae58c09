// The in-memory document must answer like the editor's document, or every
// other test proves the wrong thing.
#include "TestDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

TEST(TestDocument, LinesEndAtCrLfAndCrLf) {
	// Lines: "a\r\n" "b\n" "c\r" "" "d" -- the CR after "c" is a lone CR.
	const TestDocument doc("a\r\nb\nc\rd");
	ASSERT_EQ(doc.LineCount(), 4);
	EXPECT_EQ(doc.LineStart(0), 0);
	EXPECT_EQ(doc.LineStart(1), 3);
	EXPECT_EQ(doc.LineStart(2), 5);
	EXPECT_EQ(doc.LineStart(3), 7);
	EXPECT_EQ(doc.LineFromPosition(1), 0);
	EXPECT_EQ(doc.LineFromPosition(2), 0); // the LF of a CR LF pair
	EXPECT_EQ(doc.LineFromPosition(3), 1);
	EXPECT_EQ(doc.LineFromPosition(6), 2);
	EXPECT_EQ(doc.LineFromPosition(7), 3);
	EXPECT_EQ(doc.LineEnd(0), 1);
	EXPECT_EQ(doc.LineEnd(2), 6);
	EXPECT_EQ(doc.LineEnd(3), 8);
}

TEST(TestDocument, FinalLineEndGivesAnEmptyLastLine) {
	const TestDocument doc("0 A\n");
	ASSERT_EQ(doc.LineCount(), 2);
	EXPECT_EQ(doc.LineStart(1), 4);
	EXPECT_EQ(doc.LineFromPosition(4), 1);
}

TEST(TestDocument, ClampsLikeTheEditor) {
	const TestDocument doc("ab\ncd\n");
	EXPECT_EQ(doc.LineFromPosition(-1), 0);
	EXPECT_EQ(doc.LineFromPosition(PTRDIFF_MIN), 0);
	EXPECT_EQ(doc.LineFromPosition(6), 2);
	EXPECT_EQ(doc.LineFromPosition(1000), 2);
	EXPECT_EQ(doc.LineStart(-5), 0);
	EXPECT_EQ(doc.LineStart(3), 6);
	EXPECT_EQ(doc.LineStart(PTRDIFF_MAX), 6);
	EXPECT_EQ(doc.GetLevel(-1), 0x400);
	EXPECT_EQ(doc.GetLevel(3), 0x400);
	EXPECT_EQ(doc.StyleAt(-1), 0);
	EXPECT_EQ(doc.StyleAt(6), 0);
	const TestDocument empty("");
	EXPECT_EQ(empty.LineCount(), 1);
	EXPECT_EQ(empty.LineFromPosition(0), 0);
	EXPECT_EQ(empty.LineStart(1), 0);
}

TEST(TestDocument, LevelsDefaultToBaseAndStoreInsideOnly) {
	TestDocument doc("a\nb\n");
	EXPECT_EQ(doc.Levels(), (std::vector<int>{0x400, 0x400, 0x400}));
	EXPECT_EQ(doc.SetLevel(1, 0x2401), 0x400);
	EXPECT_EQ(doc.GetLevel(1), 0x2401);
	EXPECT_EQ(doc.SetLevel(3, 0x401), 0);
	EXPECT_EQ(doc.SetLevel(-1, 0x401), 0);
	EXPECT_EQ(doc.Levels(), (std::vector<int>{0x400, 0x2401, 0x400}));
}

TEST(TestDocument, StylingPositionMovesWithEachCall) {
	TestDocument doc("abcdef");
	doc.FillStyles('\x7f');
	doc.StartStyling(1);
	doc.SetStyleFor(2, 3);
	const char bytes[] = {4, 5};
	doc.SetStyles(2, bytes);
	EXPECT_EQ(doc.StylingPosition(), 5);
	EXPECT_EQ(doc.Styles(), std::string("\x7f\x03\x03\x04\x05\x7f"));
	// Past the end nothing is stored, but the position still moves on.
	doc.SetStyleFor(3, 1);
	EXPECT_EQ(doc.StyleNumberAt(5), 1);
	EXPECT_EQ(doc.StylingPosition(), 8);
	EXPECT_EQ(doc.Styles().size(), 6u);
}

TEST(TestDocument, GetCharRangeOutsideWritesNothing) {
	const TestDocument doc("abcdef");
	char buffer[8] = "zzzzzzz";
	doc.GetCharRange(buffer, 4, 3);
	doc.GetCharRange(buffer, -1, 2);
	doc.GetCharRange(buffer, 0, 0);
	EXPECT_STREQ(buffer, "zzzzzzz");
	doc.GetCharRange(buffer, 4, 2);
	EXPECT_STREQ(buffer, "efzzzzz");
}

TEST(TestDocument, CallLogKeepsOrderArgumentsAndBytes) {
	TestDocument doc("abc\n");
	doc.CodePage();
	doc.StartStyling(0);
	const char bytes[] = {1, 2};
	doc.SetStyles(2, bytes);
	doc.SetStyleFor(2, 6);
	ASSERT_EQ(doc.Calls().size(), 4u);
	EXPECT_EQ(doc.Calls()[0].operation, "CodePage");
	EXPECT_EQ(doc.Calls()[1].operation, "StartStyling");
	EXPECT_EQ(doc.Calls()[1].args, (std::vector<std::int64_t>{0}));
	EXPECT_EQ(doc.Calls()[2].bytes, std::string("\x01\x02"));
	EXPECT_EQ(doc.Calls()[3].args, (std::vector<std::int64_t>{2, 6}));
	EXPECT_EQ(doc.CallsOf("SetStyles").size(), 1u);
	doc.ClearCalls();
	doc.SetLogging(false);
	doc.Length();
	EXPECT_TRUE(doc.Calls().empty());
}

struct CharCase {
	int codePage;
	std::string text;
	Sci_Position position;
	int character;
	Sci_Position width;
};

// Named by its fields: gtest's byte dump would read the struct's padding.
void PrintTo(const CharCase &c, std::ostream *os) {
	*os << "code page " << c.codePage << ", position " << c.position << " of " << testing::PrintToString(c.text);
}

class CharacterAndWidth : public testing::TestWithParam<CharCase> {};

TEST_P(CharacterAndWidth, FollowsTheEditor) {
	const CharCase &c = GetParam();
	const TestDocument doc(c.text, c.codePage);
	Sci_Position width = -7;
	EXPECT_EQ(doc.GetCharacterAndWidth(c.position, &width), c.character);
	EXPECT_EQ(width, c.width);
	EXPECT_EQ(doc.GetCharacterAndWidth(c.position, nullptr), c.character);
}

INSTANTIATE_TEST_SUITE_P(Rules, CharacterAndWidth, testing::Values(
	CharCase{0, "a\xe9", 1, 0xE9, 1},
	CharCase{1252, "\xc3\xa9", 0, 0xC3, 1},
	CharCase{0, "ab", 2, 0, 1},
	CharCase{0, "ab", -1, 0, 1},
	CharCase{65001, "J\xc3\xa9r", 1, 0xE9, 2},
	CharCase{65001, "\xe2\x82\xac", 0, 0x20AC, 3},
	CharCase{65001, "\xf0\x9f\x98\x80", 0, 0x1F600, 4},
	CharCase{65001, "\xc3\xa9", 1, 0xDC80 + 0xA9, 1},    // stray trail byte
	CharCase{65001, "\xc0\xaf", 0, 0xDC80 + 0xC0, 1},    // overlong two bytes
	CharCase{65001, "\xe0\x80\xaf", 0, 0xDC80 + 0xE0, 1}, // overlong three bytes
	CharCase{65001, "\xf0\x80\x80\xaf", 0, 0xDC80 + 0xF0, 1},
	CharCase{65001, "\xed\xa0\x80", 0, 0xDC80 + 0xED, 1}, // surrogate
	CharCase{65001, "\xf4\x90\x80\x80", 0, 0xDC80 + 0xF4, 1}, // above U+10FFFF
	CharCase{65001, "\xef\xbf\xbe", 0, 0xDC80 + 0xEF, 1}, // U+FFFE
	CharCase{65001, "\xf8\x88\x80\x80", 0, 0xDC80 + 0xF8, 1},
	CharCase{65001, "\xe2\x82", 0, 0xDC80 + 0xE2, 1},     // cut off by the end
	CharCase{65001, "a", 1, 0, 1},
	CharCase{65001, "a", 100, 0, 1},
	CharCase{932, "\x82\xa0", 0, 0x82A0, 2},
	CharCase{932, "\x82\x30", 0, 0x82, 1},   // 0x30 is no Shift_JIS trail byte
	CharCase{932, "\xa0\x40", 0, 0xA0, 1},   // 0xA0 is no Shift_JIS lead byte
	CharCase{936, "\xb0\xa1", 0, 0xB0A1, 2},
	CharCase{949, "\xb0\x41", 0, 0xB041, 2},
	CharCase{949, "\xb0\x5b", 0, 0xB0, 1},
	CharCase{950, "\xa4\x40", 0, 0xA440, 2},
	CharCase{950, "\xa4\x80", 0, 0xA4, 1},
	CharCase{1361, "\x88\x31", 0, 0x8831, 2},
	CharCase{1361, "\xd4\x41", 0, 0xD4, 1},  // 0xD4 is no Johab lead byte
	CharCase{932, "\x82", 0, 0x82, 1},        // lead byte at the end
	CharCase{936, "A\x81", 0, 'A', 1}));

TEST(TestDocument, VersionAndCodePage) {
	const TestDocument doc("x", 936);
	EXPECT_EQ(doc.Version(), 2);
	EXPECT_EQ(doc.CodePage(), 936);
	EXPECT_TRUE(doc.IsDBCSLeadByte('\x81'));
	EXPECT_FALSE(TestDocument("x", 65001).IsDBCSLeadByte('\xc3'));
}

TEST(TestDocument, RelativePositionStepsByCharacter) {
	const TestDocument utf8("a\xc3\xa9z", 65001);
	EXPECT_EQ(utf8.GetRelativePosition(0, 2), 3);
	EXPECT_EQ(utf8.GetRelativePosition(3, -1), 1);
	EXPECT_EQ(utf8.GetRelativePosition(0, 5), -1);
	const TestDocument plain("abc");
	EXPECT_EQ(plain.GetRelativePosition(1, 2), 3);
	EXPECT_EQ(plain.GetRelativePosition(1, -2), -1);
}

} // namespace
