// The test document is the editor's document with a call log: it must answer
// like the editor's document, and the log must record every call as it was
// made and change no answer, or every other test proves the wrong thing. The
// table of characters in every code page is in
// tests/document/MemoryDocumentTest.cpp, with the other tests of the document
// model itself.
#include "EditorDocument.h"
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
	// The empty last line starts at the document length, 4, and the position just past the text
	// belongs to it.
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
	// SetLevel answers the level it replaces, here the base level 0x400. Outside the document it
	// answers 0 and stores nothing, as the unchanged vector at the end shows.
	EXPECT_EQ(doc.SetLevel(1, 0x2401), 0x400);
	EXPECT_EQ(doc.GetLevel(1), 0x2401);
	EXPECT_EQ(doc.SetLevel(3, 0x401), 0);
	EXPECT_EQ(doc.SetLevel(-1, 0x401), 0);
	EXPECT_EQ(doc.Levels(), (std::vector<int>{0x400, 0x2401, 0x400}));
}

TEST(TestDocument, StylingPositionMovesWithEachCall) {
	TestDocument doc("abcdef");
	doc.FillStyles('\x7f');
	// Styling starts at 1: two bytes of style 3 fill 1 and 2, then 4 and 5 go to 3 and 4, which
	// leaves the position at 5. Positions 0 and 5 keep the marker 0x7f.
	doc.StartStyling(1);
	doc.SetStyleFor(2, 3);
	const char bytes[] = {4, 5};
	doc.SetStyles(2, bytes);
	EXPECT_EQ(doc.StylingPosition(), 5);
	EXPECT_EQ(doc.Styles(), std::string("\x7f\x03\x03\x04\x05\x7f"));
	// Past the end nothing is stored, but the position still moves on.
	doc.SetStyleFor(3, 1);
	// Of the three positions from 5 on, only 5 is inside the six-byte text, so it alone takes
	// style 1, while the position moves to 8.
	EXPECT_EQ(doc.StyleNumberAt(5), 1);
	EXPECT_EQ(doc.StylingPosition(), 8);
	EXPECT_EQ(doc.Styles().size(), 6u);
}

TEST(TestDocument, GetCharRangeOutsideWritesNothing) {
	const TestDocument doc("abcdef");
	char buffer[8] = "zzzzzzz";
	// 4 + 3 passes the length of 6, so the whole request is refused; not even the two bytes that
	// exist are copied.
	doc.GetCharRange(buffer, 4, 3);
	doc.GetCharRange(buffer, -1, 2);
	doc.GetCharRange(buffer, 0, 0);
	EXPECT_STREQ(buffer, "zzzzzzz");
	// 4 + 2 ends exactly at the text's end and is served. No terminator is added, so the z after
	// "ef" survives.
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
	// SetStyleFor logs its length first and then the style, in declaration order.
	EXPECT_EQ(doc.Calls()[3].args, (std::vector<std::int64_t>{2, 6}));
	EXPECT_EQ(doc.CallsOf("SetStyles").size(), 1u);
	doc.ClearCalls();
	doc.SetLogging(false);
	// With the log cleared and logging off, this call would be the only entry, so an empty log
	// shows that the switch works.
	doc.Length();
	EXPECT_TRUE(doc.Calls().empty());
}

// The log watches the calls and changes no answer: every operation answers
// as the editor's document does without one.
TEST(TestDocument, AnswersAsTheDocumentWithoutALog) {
	// Besides valid characters, the texts hold malformed ones: in UTF-8 an overlong form, a
	// surrogate and a sequence cut off by the end, in 932 a lead byte with a bad trail byte and
	// one at the very end.
	const struct {
		int codePage;
		std::string text;
	} texts[] = {
		{0, "0 HEAD\r\n1 NOTE caf\xe9\r2 X\n\n"},
		{65001, "0 A\n1 NAME J\xc3\xa9r\xc3\xb4me \xe2\x82\xac\xf0\x9f\x98\x80\xc0\xaf\xed\xa0\x80\r\n\xe2\x82"},
		{932, "0 A\n1 NOTE \x82\xa0\x93\xfa\x82\x30\xa0\x40\r\n\x82"},
		{949, "\xb0\x41\xb0\x5b\n"},
	};
	for (const auto &[codePage, text] : texts) {
		SCOPED_TRACE("code page " + std::to_string(codePage));
		const TestDocument logged(text, codePage);
		const EditorDocument plain(std::string(text), codePage);
		const Sci_Position length = static_cast<Sci_Position>(text.size());
		// Stepping by one byte also lands inside characters and CR LF pairs, and the two extra
		// positions at each side cover the out-of-range answers.
		for (Sci_Position position = -2; position <= length + 2; position++) {
			Sci_Position loggedWidth = 0;
			Sci_Position plainWidth = 0;
			EXPECT_EQ(logged.GetCharacterAndWidth(position, &loggedWidth), plain.GetCharacterAndWidth(position, &plainWidth))
				<< "at " << position;
			EXPECT_EQ(loggedWidth, plainWidth) << "at " << position;
			EXPECT_EQ(logged.LineFromPosition(position), plain.LineFromPosition(position)) << "at " << position;
			EXPECT_EQ(logged.GetRelativePosition(position, 1), plain.GetRelativePosition(position, 1)) << "at " << position;
			EXPECT_EQ(logged.GetRelativePosition(position, -1), plain.GetRelativePosition(position, -1)) << "at " << position;
		}
		for (Sci_Position line = -1; line <= logged.LineCount() + 1; line++) {
			EXPECT_EQ(logged.LineStart(line), plain.LineStart(line)) << "line " << line;
			EXPECT_EQ(logged.LineEnd(line), plain.LineEnd(line)) << "line " << line;
		}
		for (int byte = 0; byte < 256; byte++) {
			EXPECT_EQ(logged.IsDBCSLeadByte(static_cast<char>(byte)), plain.IsDBCSLeadByte(static_cast<char>(byte))) << byte;
		}
	}
}

TEST(TestDocument, CallLogHoldsTheWidthThatACharacterReadAnswered) {
	TestDocument doc("a\xc3\xa9", 65001);
	Sci_Position width = 0;
	doc.GetCharacterAndWidth(1, &width);
	doc.GetCharacterAndWidth(9, nullptr);
	ASSERT_EQ(doc.Calls().size(), 2u);
	// The second argument is the width that was answered, not one passed in: the two bytes C3 A9
	// at position 1 decode to 0xE9.
	EXPECT_EQ(doc.Calls()[0].args, (std::vector<std::int64_t>{1, 2}));
	EXPECT_EQ(doc.Calls()[0].result, 0xE9);
	// A null width pointer is allowed, and the log still holds the width: 1, with character 0,
	// past the end.
	EXPECT_EQ(doc.Calls()[1].args, (std::vector<std::int64_t>{9, 1}));
	EXPECT_EQ(doc.Calls()[1].result, 0);
}

TEST(TestDocument, VersionAndCodePage) {
	const TestDocument doc("x", 936);
	EXPECT_EQ(doc.Version(), 2);
	EXPECT_EQ(doc.CodePage(), 936);
	EXPECT_TRUE(doc.IsDBCSLeadByte('\x81'));
	// C3 opens a two-byte sequence in UTF-8, yet lead bytes exist only in double-byte code pages.
	EXPECT_FALSE(TestDocument("x", 65001).IsDBCSLeadByte('\xc3'));
}

TEST(TestDocument, RelativePositionStepsByCharacter) {
	const TestDocument utf8("a\xc3\xa9z", 65001);
	// Two characters on from 0 are one byte for a and two for the accented letter, hence 3.
	EXPECT_EQ(utf8.GetRelativePosition(0, 2), 3);
	EXPECT_EQ(utf8.GetRelativePosition(3, -1), 1);
	// The text has only three characters, so a move of five leaves it and answers -1 rather than
	// stopping at the end.
	EXPECT_EQ(utf8.GetRelativePosition(0, 5), -1);
	const TestDocument plain("abc");
	// Landing exactly on the document length, 3, is still a valid answer.
	EXPECT_EQ(plain.GetRelativePosition(1, 2), 3);
	EXPECT_EQ(plain.GetRelativePosition(1, -2), -1);
}

} // namespace
