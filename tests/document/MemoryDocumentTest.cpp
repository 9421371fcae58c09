/*
 * Checks that a text held in memory answers as an editor's document does, for lines, fold levels,
 * styles, line states and characters. Tables of line ends and of encodings drive two parameterized
 * tests, and the other tests build a document from a local string. Positions are byte offsets and
 * lines count from 0. Styles are written at a styling position that StartStyling sets and each run
 * moves on. Writes outside the text are not stored but add to StrayWrites, while reads outside it
 * give a default.
 */
#include "MemoryDocument.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct LineCase {
	const char *name;
	std::string text;
	// One entry per line, so its size is also the expected line count.
	std::vector<Sci_Position> starts;
	// Where each line's text stops, before its CR or LF. It needs as many entries as starts,
	// because the test indexes both with the same number.
	std::vector<Sci_Position> ends;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LineCase &testCase, std::ostream *out) {
	*out << testCase.name;
}

class MemoryDocumentLines : public testing::TestWithParam<LineCase> {};

TEST_P(MemoryDocumentLines, StartsEndsAndLineOfEveryPosition) {
	const LineCase &line = GetParam();
	const MemoryDocument document(line.text, 0);
	// Stops here on a wrong count, since the checks below would then compare unrelated lines.
	ASSERT_EQ(document.LineCount(), static_cast<Sci_Position>(line.starts.size()));
	for (size_t i = 0; i < line.starts.size(); i++) {
		const auto index = static_cast<Sci_Position>(i);
		EXPECT_EQ(document.LineStart(index), line.starts[i]) << "line " << i;
		EXPECT_EQ(document.LineEnd(index), line.ends[i]) << "line " << i;
		// For the last line this is the length of the text, so the loop below covers every byte.
		// The line end characters belong to the line they end.
		const Sci_Position next = document.LineStart(index + 1);
		for (Sci_Position position = line.starts[i]; position < next; position++) {
			EXPECT_EQ(document.LineFromPosition(position), index) << "position " << position;
		}
	}
	const Sci_Position last = document.LineCount() - 1;
	EXPECT_EQ(document.LineFromPosition(document.Length()), last);
	EXPECT_EQ(document.LineFromPosition(document.Length() + 5), last);
	EXPECT_EQ(document.LineFromPosition(-3), 0);
	EXPECT_EQ(document.LineStart(-1), 0);
	EXPECT_EQ(document.LineStart(last + 1), document.Length());
	EXPECT_EQ(document.LineStart(last + 100), document.Length());
	EXPECT_EQ(document.LineEnd(-1), 0);
	EXPECT_EQ(document.LineEnd(last + 1), document.Length());
}

// A CR LF pair is one line end, but LF CR is two. A text that finishes with a line end has one
// more, empty line: the 10 bytes of CrLf give a third line that starts and ends at 10. In Mixed,
// the LF at 3 and the CR at 4 each end an empty line.
INSTANTIATE_TEST_SUITE_P(LineEnds, MemoryDocumentLines, testing::Values(
	LineCase{"Empty", "", {0}, {0}},
	LineCase{"NoLineEnd", "0 HEAD", {0}, {6}},
	LineCase{"Lf", "0 A\n1 B\n", {0, 4, 8}, {3, 7, 8}},
	LineCase{"CrLf", "0 A\r\n1 B\r\n", {0, 5, 10}, {3, 8, 10}},
	LineCase{"LoneCr", "0 A\r1 B", {0, 4}, {3, 7}},
	LineCase{"LfCrIsTwoLineEnds", "a\n\rb", {0, 2, 3}, {1, 2, 4}},
	LineCase{"CrAtEnd", "a\r", {0, 2}, {1, 2}},
	LineCase{"Mixed", "a\r\n\n\rb", {0, 3, 4, 5}, {1, 3, 4, 6}}),
	[](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(MemoryDocument, AnswersLikeTheEditorsDocument) {
	const std::string text = "0 HEAD\n";
	MemoryDocument document(text, 0);
	EXPECT_EQ(document.Version(), 2);
	EXPECT_EQ(document.CodePage(), 0);
	EXPECT_EQ(document.Length(), 7);
	// Compares up to the terminating zero, so the buffer must have one after the text.
	EXPECT_STREQ(document.BufferPointer(), "0 HEAD\n");
	EXPECT_FALSE(document.IsDBCSLeadByte('\x81'));
}

TEST(MemoryDocument, FoldLevelsDefaultToBaseAndStrayOnesAreCounted) {
	const std::string text = "0 A\n1 B\n";
	MemoryDocument document(text, 0);
	EXPECT_EQ(document.GetLevel(0), 0x400);
	EXPECT_EQ(document.SetLevel(0, 0x2400), 0x400);
	EXPECT_EQ(document.SetLevel(0, 0x2401), 0x2400);
	EXPECT_EQ(document.GetLevel(0), 0x2401);
	EXPECT_EQ(document.GetLevel(2), 0x400);
	EXPECT_EQ(document.StrayWrites(), 0);
	EXPECT_EQ(document.SetLevel(3, 0x2400), 0);
	EXPECT_EQ(document.SetLevel(-1, 0x2400), 0);
	EXPECT_EQ(document.GetLevel(3), 0x400);
	EXPECT_EQ(document.GetLevel(-1), 0x400);
	EXPECT_EQ(document.StrayWrites(), 2);
}

TEST(MemoryDocument, StylesLandAtTheStylingPositionAndNotPastTheEnd) {
	const std::string text = "0 HEAD";
	MemoryDocument document(text, 0);
	document.StartStyling(0);
	EXPECT_TRUE(document.SetStyleFor(1, 1));
	// The first style is a zero byte, so the run's length has to come from the count and not from
	// a terminator.
	EXPECT_TRUE(document.SetStyles(2, "\x00\x02"));
	EXPECT_TRUE(document.SetStyleFor(3, 2));
	// The three runs follow each other without a new StartStyling: position 0, then 1 and 2, then
	// 3 to 5.
	const std::vector<int> expected = {1, 0, 2, 2, 2, 2};
	for (Sci_Position position = 0; position < 6; position++) {
		EXPECT_EQ(document.StyleAt(position), expected[position]) << "position " << position;
	}
	EXPECT_EQ(document.StrayWrites(), 0);
	// The run covers 5, 6 and 7 in a text of 6 bytes, so one style is stored and two are stray.
	document.StartStyling(5);
	document.SetStyleFor(3, 6);
	EXPECT_EQ(document.StyleAt(5), 6);
	EXPECT_EQ(document.StyleAt(6), 0);
	EXPECT_EQ(document.StyleAt(-1), 0);
	EXPECT_EQ(document.StrayWrites(), 2);
}

TEST(MemoryDocument, RunsThatStartBeforeTheTextKeepOnlyTheirInsidePart) {
	const std::string text = "0 HEAD";
	MemoryDocument document(text, 0);
	// The four styles fall on -2, -1, 0 and 1. The first two are stray but still use up their
	// bytes, so position 0 gets the third style and not the first.
	document.StartStyling(-2);
	EXPECT_TRUE(document.SetStyles(4, "\x01\x02\x03\x04"));
	EXPECT_EQ(document.StyleAt(0), 3);
	EXPECT_EQ(document.StyleAt(1), 4);
	EXPECT_EQ(document.StyleAt(2), 0);
	EXPECT_EQ(document.StrayWrites(), 2);
	// A null style array is refused and leaves the styles as they were.
	EXPECT_FALSE(document.SetStyles(2, nullptr));
	EXPECT_EQ(document.StyleAt(2), 0);
}

TEST(MemoryDocument, LineStatesOutsideTheTextAreStrayToo) {
	const std::string text = "0 A\n";
	MemoryDocument document(text, 0);
	EXPECT_EQ(document.SetLineState(1, 5), 0);
	EXPECT_EQ(document.SetLineState(1, 6), 5);
	EXPECT_EQ(document.SetLineState(2, 7), 0);
	EXPECT_EQ(document.GetLineState(2), 0);
	EXPECT_EQ(document.StrayWrites(), 1);
}

// A count that reaches past every position a document can have stores what
// falls inside and counts the rest, without overflowing the styling position.
TEST(MemoryDocument, HugeStyleRunStoresItsInsidePart) {
	const std::string text = "0 HEAD";
	MemoryDocument document(text, 0);
	// The run would end at 2 + PTRDIFF_MAX, which does not fit, so the styling position stops at
	// PTRDIFF_MAX. Stray positions are counted from 6 up to there, which gives PTRDIFF_MAX - 6 and
	// not the full count less the four stored. A further run must leave the position at that
	// limit.
	document.StartStyling(2);
	EXPECT_TRUE(document.SetStyleFor(PTRDIFF_MAX, 3));
	EXPECT_EQ(document.StyleAt(1), 0);
	EXPECT_EQ(document.StyleAt(2), 3);
	EXPECT_EQ(document.StyleAt(5), 3);
	EXPECT_EQ(document.StrayWrites(), PTRDIFF_MAX - 6);
	EXPECT_EQ(document.StylingPosition(), PTRDIFF_MAX);
	document.SetStyleFor(1, 4);
	EXPECT_EQ(document.StylingPosition(), PTRDIFF_MAX);
}

// The checker points one document at block after block of its buffer.
TEST(MemoryDocument, ResetShowsANewTextAsFreshlyOpened) {
	const std::string first = "0 A\n1 B\n";
	const std::string second = "0 HEAD\r\n1 SOUR X\r\n2 VERS 1";
	MemoryDocument document(first, 0);
	// Changes styles, a fold level, a line state and the stray count first, so that anything Reset
	// leaves behind shows up below.
	document.StartStyling(0);
	document.SetStyleFor(8, 3);
	document.SetLevel(1, 0x2401);
	document.SetLineState(1, 7);
	document.SetLevel(9, 0x400);
	ASSERT_EQ(document.StrayWrites(), 1);
	document.Reset(second.data(), static_cast<Sci_Position>(second.size()), 65001);
	EXPECT_EQ(document.Text(), second.data());
	EXPECT_EQ(document.Length(), static_cast<Sci_Position>(second.size()));
	EXPECT_EQ(document.CodePage(), 65001);
	EXPECT_EQ(document.StrayWrites(), 0);
	ASSERT_EQ(document.LineCount(), 3);
	EXPECT_EQ(document.LineStart(1), 8);
	EXPECT_EQ(document.LineEnd(1), 16);
	EXPECT_EQ(document.LineStart(3), document.Length());
	EXPECT_EQ(document.GetLevel(1), 0x400);
	EXPECT_EQ(document.GetLineState(1), 0);
	for (Sci_Position position = 0; position < document.Length(); position++) {
		EXPECT_EQ(document.StyleAt(position), 0) << "position " << position;
	}
	// The second text has 26 bytes, so a run of 10 from 20 stores 6 styles and counts 4 as stray.
	document.StartStyling(20);
	document.SetStyleFor(10, 2);
	EXPECT_EQ(document.StyleAt(document.Length() - 1), 2);
	EXPECT_EQ(document.StrayWrites(), 10 - (document.Length() - 20));
}

TEST(MemoryDocument, CharRangeOutsideTheTextCopiesNothing) {
	const std::string text = "0 HEAD";
	const MemoryDocument document(text, 0);
	char buffer[8] = "xxxxxxx";
	document.GetCharRange(buffer, 2, 4);
	EXPECT_EQ(std::string(buffer, 4), "HEAD");
	std::string untouched = "-------";
	// This range would end at 7, one past the text. Nothing is copied, not even the three bytes
	// that exist.
	document.GetCharRange(untouched.data(), 3, 4);
	document.GetCharRange(untouched.data(), -1, 2);
	document.GetCharRange(untouched.data(), 0, 0);
	EXPECT_EQ(untouched, "-------");
}

struct CharacterCase {
	const char *name;
	std::string text;
	int codePage;
	Sci_Position position;
	// The code point in UTF-8, lead byte * 256 + trail byte for a double-byte character, the
	// byte's own value for a single byte, or 0 outside the text.
	int character;
	Sci_Position width;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CharacterCase &testCase, std::ostream *out) {
	*out << testCase.name;
}

class MemoryDocumentCharacters : public testing::TestWithParam<CharacterCase> {};

TEST_P(MemoryDocumentCharacters, CharacterAndWidthFollowTheEditor) {
	const CharacterCase &character = GetParam();
	const MemoryDocument document(character.text, character.codePage);
	// No case expects this width, so a call that fails to set it is noticed.
	Sci_Position width = -7;
	EXPECT_EQ(document.GetCharacterAndWidth(character.position, &width), character.character);
	EXPECT_EQ(width, character.width);
	EXPECT_EQ(document.GetCharacterAndWidth(character.position, nullptr), character.character);
}

// In UTF-8 a byte that starts no valid character reads as 0xDC80 plus its value with width 1, so
// 0xE9 gives 0xDD69 and cannot be taken for the real character 0xE9. Overlong forms, surrogates,
// noncharacters and cut-off sequences count as invalid too. In the double-byte code pages a lead
// byte without a fitting trail byte stands alone: 0x82 0xA0 is 0x82A0 in 932, but 0x82 0x30 is
// just 0x82.
INSTANTIATE_TEST_SUITE_P(Encodings, MemoryDocumentCharacters, testing::Values(
	CharacterCase{"Ascii", "A", 65001, 0, 'A', 1},
	CharacterCase{"EightBitHighByte", "\xE9", 0, 0, 0xE9, 1},
	CharacterCase{"EightBitHighByteAfterAscii", "a\xE9", 0, 1, 0xE9, 1},
	CharacterCase{"EightBitUtf8BytesStaySingle", "\xC3\xA9", 0, 0, 0xC3, 1},
	CharacterCase{"CodePage1252Utf8BytesStaySingle", "\xC3\xA9", 1252, 0, 0xC3, 1},
	CharacterCase{"EightBitPastTheEnd", "ab", 0, 2, 0, 1},
	CharacterCase{"EightBitBeforeTheStart", "ab", 0, -1, 0, 1},
	CharacterCase{"TwoBytes", "\xC3\xA9", 65001, 0, 0xE9, 2},
	CharacterCase{"TwoBytesAfterAscii", "J\xC3\xA9r", 65001, 1, 0xE9, 2},
	CharacterCase{"ThreeBytes", "\xE2\x98\xBA", 65001, 0, 0x263A, 3},
	CharacterCase{"ThreeBytesEuro", "\xE2\x82\xAC", 65001, 0, 0x20AC, 3},
	CharacterCase{"FourBytes", "\xF0\x92\x8D\x85", 65001, 0, 0x12345, 4},
	CharacterCase{"FourBytesEmoji", "\xF0\x9F\x98\x80", 65001, 0, 0x1F600, 4},
	CharacterCase{"StrayTrailByte", "\x80", 65001, 0, 0xDC80 + 0x80, 1},
	CharacterCase{"TrailByteInsideASequence", "\xC3\xA9", 65001, 1, 0xDC80 + 0xA9, 1},
	CharacterCase{"LatinOneInUtf8", "\xE9t", 65001, 0, 0xDC80 + 0xE9, 1},
	CharacterCase{"OverlongTwoBytes", "\xC0\xAF", 65001, 0, 0xDC80 + 0xC0, 1},
	CharacterCase{"OverlongThreeBytes", "\xE0\x80\xAF", 65001, 0, 0xDC80 + 0xE0, 1},
	CharacterCase{"OverlongFourBytes", "\xF0\x80\x80\xAF", 65001, 0, 0xDC80 + 0xF0, 1},
	CharacterCase{"Surrogate", "\xED\xA0\x80", 65001, 0, 0xDC80 + 0xED, 1},
	CharacterCase{"AboveUnicode", "\xF4\x90\x80\x80", 65001, 0, 0xDC80 + 0xF4, 1},
	CharacterCase{"LeadF5", "\xF5\x80\x80\x80", 65001, 0, 0xDC80 + 0xF5, 1},
	CharacterCase{"LeadF8", "\xF8\x88\x80\x80", 65001, 0, 0xDC80 + 0xF8, 1},
	CharacterCase{"NonCharacterFFFE", "\xEF\xBF\xBE", 65001, 0, 0xDC80 + 0xEF, 1},
	CharacterCase{"NonCharacterPlaneOne", "\xF0\x9F\xBF\xBF", 65001, 0, 0xDC80 + 0xF0, 1},
	CharacterCase{"TruncatedAtEnd", "\xE2\x98", 65001, 0, 0xDC80 + 0xE2, 1},
	CharacterCase{"Utf8PastTheEnd", "a", 65001, 1, 0, 1},
	CharacterCase{"Utf8FarPastTheEnd", "a", 65001, 100, 0, 1},
	CharacterCase{"Empty", "", 65001, 0, 0, 1},
	CharacterCase{"ShiftJis", "\x82\xA0", 932, 0, 0x82A0, 2},
	CharacterCase{"ShiftJisNoTrailByte", "\x82\x30", 932, 0, 0x82, 1},
	CharacterCase{"ShiftJisNoLeadByte", "\xA0\x40", 932, 0, 0xA0, 1},
	CharacterCase{"ShiftJisLeadByteAtTheEnd", "\x82", 932, 0, 0x82, 1},
	CharacterCase{"Gbk", "\xB0\xA1", 936, 0, 0xB0A1, 2},
	CharacterCase{"GbkAsciiBeforeALeadByte", "A\x81", 936, 0, 'A', 1},
	CharacterCase{"UnifiedHangul", "\xB0\x41", 949, 0, 0xB041, 2},
	CharacterCase{"UnifiedHangulNoTrailByte", "\xB0\x5B", 949, 0, 0xB0, 1},
	CharacterCase{"Big5", "\xA4\x40", 950, 0, 0xA440, 2},
	CharacterCase{"Big5NoTrailByte", "\xA4\x80", 950, 0, 0xA4, 1},
	CharacterCase{"Johab", "\x88\x31", 1361, 0, 0x8831, 2},
	CharacterCase{"JohabNoLeadByte", "\xD4\x41", 1361, 0, 0xD4, 1}),
	[](const testing::TestParamInfo<CharacterCase> &info) { return std::string(info.param.name); });

// Bytes are passed as plain char, which may be signed, so values from 0x80 up can arrive negative.
// UTF-8 has lead bytes of its own, but they do not count here.
TEST(MemoryDocument, LeadBytesAreThoseOfTheCodePage) {
	const std::string text = "x";
	EXPECT_TRUE(MemoryDocument(text, 936).IsDBCSLeadByte('\x81'));
	EXPECT_TRUE(MemoryDocument(text, 932).IsDBCSLeadByte('\x82'));
	EXPECT_FALSE(MemoryDocument(text, 932).IsDBCSLeadByte('\xA0'));
	EXPECT_FALSE(MemoryDocument(text, 65001).IsDBCSLeadByte('\xC3'));
	EXPECT_FALSE(MemoryDocument(text, 0).IsDBCSLeadByte('\x81'));
}

// The width stays 1 outside the text, so a caller that adds it to its position still moves on.
TEST(MemoryDocument, CharacterPastTheEndIsZeroOfWidthOne) {
	const std::string text = "\xC3\xA9";
	const MemoryDocument document(text, 65001);
	Sci_Position width = 0;
	EXPECT_EQ(document.GetCharacterAndWidth(2, &width), 0);
	EXPECT_EQ(width, 1);
	EXPECT_EQ(document.GetCharacterAndWidth(-1, &width), 0);
	EXPECT_EQ(width, 1);
	EXPECT_EQ(document.GetCharacterAndWidth(0, nullptr), 0xE9);
}

TEST(MemoryDocument, RelativePositionMovesByCharacters) {
	const std::string utf8Text = "a\xC3\xA9\xE2\x98\xBA" "b";
	// Characters start at 0, 1, 3 and 6, and the text ends at 7. Two steps from 1 go by 3 to 6,
	// and two back from 7 go by 6 to 3. The end itself can be reached, but a step beyond either
	// end gives -1.
	const MemoryDocument utf8(utf8Text, 65001);
	EXPECT_EQ(utf8.GetRelativePosition(0, 1), 1);
	EXPECT_EQ(utf8.GetRelativePosition(1, 1), 3);
	EXPECT_EQ(utf8.GetRelativePosition(1, 2), 6);
	EXPECT_EQ(utf8.GetRelativePosition(7, -2), 3);
	EXPECT_EQ(utf8.GetRelativePosition(3, -1), 1);
	EXPECT_EQ(utf8.GetRelativePosition(0, -1), -1);
	EXPECT_EQ(utf8.GetRelativePosition(7, 1), -1);
	const std::string eightBitText = "\xC3\xA9";
	const MemoryDocument eightBit(eightBitText, 0);
	EXPECT_EQ(eightBit.GetRelativePosition(0, 2), 2);
	EXPECT_EQ(eightBit.GetRelativePosition(0, 3), -1);
	EXPECT_EQ(eightBit.GetRelativePosition(1, -2), -1);
	// Shift_JIS: two characters of two bytes, then an ASCII one.
	const std::string shiftJisText = "\x82\xA0\x82\xA2z";
	// Characters start at 0, 2 and 4. Going back from 4 must land on the lead byte at 2, not on
	// the trail byte at 3.
	const MemoryDocument shiftJis(shiftJisText, 932);
	EXPECT_EQ(shiftJis.GetRelativePosition(0, 2), 4);
	EXPECT_EQ(shiftJis.GetRelativePosition(5, -2), 2);
	EXPECT_EQ(shiftJis.GetRelativePosition(4, -1), 2);
}

TEST(MemoryDocument, IndentationCountsSpacesAndTabStops) {
	const std::string text = "  1 A\n\t 2 B\nx";
	MemoryDocument document(text, 0);
	EXPECT_EQ(document.GetLineIndentation(0), 2);
	// The tab moves to column 8 and the space after it to 9.
	EXPECT_EQ(document.GetLineIndentation(1), 9);
	EXPECT_EQ(document.GetLineIndentation(2), 0);
}

}
