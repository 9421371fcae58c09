// The style cursor: what it sees at each position, where its line flags
// flip, and what a closing commit styles.
#include "DocumentWindow.h"
#include "StyleCursor.h"
#include "TestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the cursor shows at one position, copied out because Advance changes the cursor in place.
struct Seen {
	Sci_PositionU position;
	int currentChar;
	int nextChar;
	bool startsLine;
	bool endsLine;
	Sci_Position line;

	bool operator==(const Seen &other) const {
		return position == other.position && currentChar == other.currentChar && nextChar == other.nextChar &&
			startsLine == other.startsLine && endsLine == other.endsLine && line == other.line;
	}
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Seen &s, std::ostream *os) {
	*os << "{pos " << s.position << ", cur " << s.currentChar << ", next " << s.nextChar << ", starts " << s.startsLine
		<< ", ends " << s.endsLine << ", line " << s.line << "}";
}

// The values are given in the order in which Seen declares its fields.
Seen Snapshot(const StyleCursor &sc) {
	return Seen{sc.currentPosition, sc.currentChar, sc.nextChar, sc.startsLine, sc.endsLine, sc.currentLine};
}

// Collects every position before endPosition and leaves the cursor on endPosition, where a test
// can go on to Complete.
std::vector<Seen> Walk(StyleCursor &sc) {
	std::vector<Seen> seen;
	while (sc.currentPosition < sc.endPosition) {
		seen.push_back(Snapshot(sc));
		sc.Advance();
	}
	return seen;
}

// 5 bytes for the first line with its CR LF and 4 for the second make 9.
const std::string workedText("0 A\r\n1 B\n", 9);

TEST(StyleCursor, WorkedExampleWholeDocument) {
	TestDocument doc(workedText);
	ASSERT_EQ(doc.LineStart(3), 9);
	DocumentWindow window(doc);
	StyleCursor sc(0, 9, 0, window);
	// The range reaches the end of the document, so the cursor visits one position more than there
	// are bytes.
	EXPECT_EQ(sc.endPosition, 10u);
	EXPECT_EQ(sc.lastLine, 2);
	// In CR LF only the line feed ends the line; the carriage return at 3 does not. Position 9 is
	// the empty last line, which starts and ends at once, with 0 for both characters.
	const std::vector<Seen> expected{
		{0, '0', ' ', true, false, 0},
		{1, ' ', 'A', false, false, 0},
		{2, 'A', '\r', false, false, 0},
		{3, '\r', '\n', false, false, 0},
		{4, '\n', '1', false, true, 0},
		{5, '1', ' ', true, false, 1},
		{6, ' ', 'B', false, false, 1},
		{7, 'B', '\n', false, false, 1},
		{8, '\n', 0, false, true, 1},
		{9, 0, 0, true, true, 2},
	};
	EXPECT_EQ(Walk(sc), expected);
	EXPECT_EQ(sc.currentPosition, 10u);
	// The closing commit steps back past the extra position: 0 to 8.
	doc.ClearCalls();
	sc.Complete();
	const auto styled = doc.CallsOf("SetStyles");
	ASSERT_EQ(styled.size(), 1u);
	EXPECT_EQ(styled[0].args[0], 9);
	EXPECT_TRUE(doc.CallsOf("SetStyleFor").empty());
}

TEST(StyleCursor, WorkedExampleRangeEndingInsideDocument) {
	TestDocument doc(workedText);
	DocumentWindow window(doc);
	StyleCursor sc(0, 5, 0, window);
	// This range stops short of the document's end, so there is no extra position and the walk
	// sees five characters.
	EXPECT_EQ(sc.endPosition, 5u);
	const std::vector<Seen> seen = Walk(sc);
	ASSERT_EQ(seen.size(), 5u);
	EXPECT_EQ(seen.back(), (Seen{4, '\n', '1', false, true, 0}));
	// The cursor stands on 5, so the new style would begin outside the range. Bytes 0 to 4 are
	// written in the first style and byte 5 keeps 0.
	sc.SwitchStyle(3);
	sc.Complete();
	EXPECT_EQ(doc.CallsOf("SetStyles").at(0).args[0], 5);
	EXPECT_EQ(doc.StyleNumberAt(5), 0);
}

TEST(StyleCursor, AdvanceAfterEndStaysPut) {
	TestDocument doc(workedText);
	DocumentWindow window(doc);
	StyleCursor sc(5, 2, 0, window);
	Walk(sc);
	// 5 + 2 gives 7, the end of the range, inside the second line.
	ASSERT_EQ(sc.currentPosition, 7u);
	for (int i = 0; i < 3; i++) {
		sc.Advance();
		EXPECT_EQ(sc.currentPosition, 7u);
		// Past the range the cursor shows blanks and a line end, although the document holds B at
		// 7.
		EXPECT_EQ(sc.currentChar, ' ');
		EXPECT_EQ(sc.nextChar, ' ');
		EXPECT_FALSE(sc.startsLine);
		EXPECT_TRUE(sc.endsLine);
	}
}

TEST(StyleCursor, EmptyDocumentVisitsOnePositionAndStylesNothing) {
	TestDocument doc("");
	DocumentWindow window(doc);
	StyleCursor sc(0, 0, 0, window);
	// Even with no bytes the extra position is visited once, so a lexer's loop runs one time, but
	// the commit has nothing to style.
	const std::vector<Seen> expected{{0, 0, 0, true, true, 0}};
	EXPECT_EQ(Walk(sc), expected);
	sc.SwitchStyle(5);
	sc.Complete();
	EXPECT_TRUE(doc.CallsOf("SetStyles").empty());
	EXPECT_TRUE(doc.CallsOf("SetStyleFor").empty());
}

TEST(StyleCursor, RangeStartingInsideLine) {
	TestDocument doc(workedText);
	DocumentWindow window(doc);
	StyleCursor sc(2, 4, 0, window);
	EXPECT_FALSE(sc.startsLine);
	EXPECT_EQ(sc.currentChar, 'A');
	EXPECT_EQ(sc.currentLine, 0);
	const auto starts = doc.CallsOf("StartStyling");
	// Styling begins at the start of the range, not at the start of its line, so bytes 0 and 1 are
	// left alone.
	ASSERT_EQ(starts.size(), 1u);
	EXPECT_EQ(starts[0].args[0], 2);
}

TEST(StyleCursor, LoneCrAndLfEndLines) {
	TestDocument doc("a\rb\nc");
	DocumentWindow window(doc);
	StyleCursor sc(0, 5, 0, window);
	const std::vector<Seen> expected{
		{0, 'a', '\r', true, false, 0},
		{1, '\r', 'b', false, true, 0},
		{2, 'b', '\n', true, false, 1},
		{3, '\n', 'c', false, true, 1},
		{4, 'c', 0, true, false, 2},
		{5, 0, 0, false, true, 2},
	};
	EXPECT_EQ(Walk(sc), expected);
}

// Styles are given per byte, while the cursor steps per character.
TEST(StyleCursor, Utf8CharacterOfThreeBytes) {
	// The literal is split because b is a hex digit and would otherwise be read as part of the
	// last escape.
	TestDocument doc("a\xe2\x82\xac" "b", 65001);
	DocumentWindow window(doc);
	StyleCursor sc(0, 5, 0, window);
	ASSERT_EQ(sc.currentChar, 'a');
	EXPECT_EQ(sc.nextChar, 0x20AC);
	sc.SwitchStyle(1);
	sc.Advance();
	EXPECT_EQ(sc.currentPosition, 1u);
	EXPECT_EQ(sc.currentChar, 0x20AC);
	EXPECT_EQ(sc.currentWidth, 3);
	EXPECT_EQ(sc.nextChar, 'b');
	sc.SwitchStyle(2);
	sc.Advance();
	EXPECT_EQ(sc.currentPosition, 4u);
	EXPECT_EQ(sc.currentChar, 'b');
	sc.SwitchStyle(3);
	sc.Advance();
	EXPECT_EQ(sc.currentPosition, 5u);
	EXPECT_EQ(sc.currentChar, 0);
	sc.Advance();
	EXPECT_EQ(sc.currentPosition, 6u);
	sc.Complete();
	// Each switch styles what lies behind the cursor: byte 0 with 1, then the three bytes of the
	// character with 2. Complete gives byte 4 its 3 and leaves out the extra position.
	EXPECT_EQ(doc.Styles(), std::string("\x01\x02\x02\x02\x03"));
	// Multi-byte documents are read per character, never in blocks.
	EXPECT_TRUE(doc.CallsOf("GetCharRange").empty());
	EXPECT_FALSE(doc.CallsOf("GetCharacterAndWidth").empty());
}

TEST(StyleCursor, DoubleByteCharacterOfTwoBytes) {
	TestDocument doc("\x82\xa0x", 932);
	DocumentWindow window(doc);
	StyleCursor sc(0, 3, 0, window);
	// The lead byte 0x82 and the trail byte 0xA0 make one character value, lead byte on top.
	EXPECT_EQ(sc.currentChar, 0x82A0);
	EXPECT_EQ(sc.currentWidth, 2);
	EXPECT_EQ(sc.nextChar, 'x');
	sc.Advance();
	EXPECT_EQ(sc.currentPosition, 2u);
}

TEST(StyleCursor, EightBitBytesAreNeverNegative) {
	TestDocument doc("\xe9\xff", 1252);
	DocumentWindow window(doc);
	StyleCursor sc(0, 2, 0, window);
	// Read as a signed char, 0xE9 would be -23; the cursor must give 233.
	EXPECT_EQ(sc.currentChar, 0xE9);
	EXPECT_EQ(sc.nextChar, 0xFF);
	EXPECT_TRUE(doc.CallsOf("GetCharacterAndWidth").empty());
}

TEST(StyleCursor, InitialStyleIsCurrentUntilFirstSwitch) {
	TestDocument doc("abc");
	DocumentWindow window(doc);
	StyleCursor sc(0, 3, 6, window);
	EXPECT_EQ(sc.currentStyle, 6);
	// A switch at the first character styles nothing.
	sc.SwitchStyle(2);
	EXPECT_TRUE(doc.CallsOf("SetStyles").empty());
	Walk(sc);
	sc.Complete();
	// No byte carries the initial 6, because the switch came before the cursor had passed a
	// character.
	EXPECT_EQ(doc.Styles(), std::string("\x02\x02\x02"));
}

} // namespace
