// The streaming check must find exactly what one Lex of the whole text in
// memory shows, whatever the window, the read sizes and the line ends; long
// lines are lexed in pieces and bounded in memory.

#include "CheckTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string WithLineEnds(const std::string &text, const std::string &lineEnd) {
	std::string out;
	for (const char ch : text) {
		if (ch == '\n') {
			out += lineEnd;
		} else {
			out += ch;
		}
	}
	return out;
}

// Lines that stress the edges: escapes and "@" pairs that a cut could split,
// open fields broken by their own line end, UTF-8 and 8-bit bytes.
std::string GeneratedDocument(unsigned seed, int lineCount) {
	static const char *const lines[] = {
		"0 HEAD", "1 SOUR X", "0 @I1@ INDI", "1 NAME John /Smith/", "2 DATE @#DJULIAN@ 1 JAN 1700",
		"2 DATE @#DA@@B@ 1", "1 NOTE @@ not a pointer", "1 FAMS @F1@", "1 FAMS @F1@  ", "1 NOTE a@@b",
		"1 NAME J\xC3\xA9r\xC3\xB4me", "1 NOTE @F1", "0 @I1", "1 NOTE @#", "X HEAD", "0HEAD", "1 N@ME x",
		"1 NOTE a\tb\001c", "1 FAMS @F1@ x", "0 @I1@ @I2@ INDI", "2 DATE @#D:X@", "", "  0 TRLR",
		"1 _UID 1234", "1 CONT", "1 N\xC3\xA9 X", "0 @@ INDI", "1 NOTE \x7F",
	};
	std::mt19937 random(seed);
	std::uniform_int_distribution<size_t> pick(0, sizeof(lines) / sizeof(lines[0]) - 1);
	std::uniform_int_distribution<int> repeat(0, 40);
	std::string text;
	for (int line = 0; line < lineCount; line++) {
		std::string content = lines[pick(random)];
		// Some lines grow long values so that they outgrow small windows.
		if (content.rfind("1 NOTE a", 0) == 0 || content == "1 NAME John /Smith/") {
			content.insert(8, std::string(static_cast<size_t>(repeat(random)) * 7, 'v'));
		}
		text += content + "\n";
	}
	return text;
}

TEST(Streaming, MatchesTheWholeDocumentPassForAnyWindowAndLineEnd) {
	for (unsigned seed = 1; seed <= 4; seed++) {
		const std::string lf = GeneratedDocument(seed, 400);
		for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
			const std::string text = WithLineEnds(lf, lineEnd);
			const std::vector<CheckTest::Found> expected = CheckTest::WholeDocumentInvalid(text, 65001);
			ASSERT_FALSE(expected.empty());
			for (const size_t window : {16, 17, 31, 64, 100, 257, 4096, 1 << 20}) {
				for (const size_t piece : {1, 7, 1 << 20}) {
					const CheckTest::Checked checked = CheckTest::Check(text, window, piece);
					EXPECT_EQ(CheckTest::FirstDifference(CheckTest::Positions(checked.findings), expected), "")
						<< "seed " << seed << ", window " << window << ", piece " << piece
						<< ", line end " << static_cast<int>(lineEnd[0]) << lineEnd.size();
					EXPECT_EQ(checked.totals.Count(FindingKind::Line), static_cast<long long>(expected.size()));
					EXPECT_EQ(checked.totals.Count(FindingKind::LineTooLong), 0);
				}
			}
		}
	}
}

// Random text from the characters that matter to the line shape, lines of
// any length included: the streaming check still finds what one Lex of the
// whole text shows, in the code page that the check chose.
TEST(Streaming, RandomTextMatchesTheWholeDocumentPass) {
	static const char *const pieces[] = {
		"0", "1", "12", " ", "  ", "@", "@@", "@#", "#", "A", "Z9", "_", ":", "!", "\t", "\x01", "\x7F",
		"\xC3\xA9", "\xE9", "v", "vvvvvvvvvvvvvvvvvvvvvvvv",
	};
	static const char *const lineEnds[] = {"\r", "\n", "\r\n"};
	std::mt19937 random(2024);
	std::uniform_int_distribution<size_t> pick(0, sizeof(pieces) / sizeof(pieces[0]) - 1);
	std::uniform_int_distribution<size_t> pickLineEnd(0, 2);
	std::uniform_int_distribution<int> lineLength(0, 60);
	std::uniform_int_distribution<int> lineCount(1, 12);
	for (int round = 0; round < 150; round++) {
		std::string text;
		for (int line = lineCount(random); line > 0; line--) {
			// Most lines begin well, so that the later fields are reached.
			text += round % 3 == 0 ? "" : "1 ";
			for (int count = lineLength(random); count > 0; count--) {
				text += pieces[pick(random)];
			}
			text += lineEnds[pickLineEnd(random)];
		}
		for (const size_t window : {16, 23, 61, 1 << 20}) {
			const CheckTest::Checked checked = CheckTest::Check(text, window, 11);
			const std::vector<CheckTest::Found> expected = CheckTest::WholeDocumentInvalid(text, checked.totals);
			ASSERT_EQ(CheckTest::FirstDifference(CheckTest::Positions(checked.findings), expected), "")
				<< "round " << round << ", window " << window;
			ASSERT_EQ(checked.totals.Count(FindingKind::LineTooLong), 0) << "round " << round << ", window " << window;
		}
	}
}

TEST(Streaming, MessagesDoNotDependOnTheWindow) {
	const std::string text = WithLineEnds(GeneratedDocument(9, 300), "\r\n");
	const CheckTest::Checked whole = CheckTest::Check(text);
	const CheckTest::Checked small = CheckTest::Check(text, 16, 5);
	ASSERT_EQ(whole.findings.size(), small.findings.size());
	for (size_t i = 0; i < whole.findings.size(); i++) {
		EXPECT_EQ(CheckTest::FaultIn(whole.findings[i]), CheckTest::FaultIn(small.findings[i])) << "line " << whole.findings[i].line;
		EXPECT_EQ(CheckTest::FoundIn(whole.findings[i]), CheckTest::FoundIn(small.findings[i])) << "line " << whole.findings[i].line;
	}
	EXPECT_EQ(whole.totals.faultCounts, small.totals.faultCounts);
}

TEST(Streaming, CountsLinesAsTheEditorDoes) {
	struct Case {
		const char *text;
		long long lines;
	};
	const Case cases[] = {
		{"", 0}, {"0 HEAD", 1}, {"0 HEAD\n", 1}, {"0 HEAD\r\n1 X\r\n", 2}, {"0 HEAD\r\n1 X", 2},
		{"\n\n\n", 3}, {"\r\r\n\n", 3}, {"0 A\r1 B\r", 2},
	};
	for (const Case &c : cases) {
		for (const size_t window : {16, 1 << 20}) {
			for (const size_t piece : {1, 1 << 20}) {
				EXPECT_EQ(CheckTest::Check(c.text, window, piece).totals.lines, c.lines)
					<< "\"" << c.text << "\", window " << window << ", piece " << piece;
			}
		}
	}
}

// A value far longer than the window is lexed piece by piece: a control
// character deep inside is found at its true column, and the lines after it
// are numbered right.
TEST(Streaming, LongValueIsCheckedInPieces) {
	const std::string value(100000, 'v');
	const std::string text = "0 HEAD\r\n1 NOTE " + value + "\x01" + "x\r\n0 TRLR\r\n1 NOTE " + value + "\r\nX\r\n";
	const CheckTest::Checked checked = CheckTest::Check(text, 4096, 1000);
	ASSERT_EQ(checked.findings.size(), 2u);
	EXPECT_EQ(checked.findings[0].line, 2);
	EXPECT_EQ(checked.findings[0].column, 8 + 100000);
	EXPECT_EQ(CheckTest::FaultIn(checked.findings[0]), FaultOf(GedcomLineRules::BreakReason::ControlCharacterInValue));
	EXPECT_EQ(checked.findings[1].line, 5);
	EXPECT_EQ(checked.findings[1].column, 1);
	EXPECT_EQ(checked.totals.lines, 5);
	EXPECT_EQ(CheckTest::Positions(checked.findings), CheckTest::WholeDocumentInvalid(text, 65001));
}

// A long UTF-8 value cut into pieces keeps its characters whole, so the
// column still counts characters.
TEST(Streaming, LongUtf8ValueKeepsItsColumn) {
	std::string value;
	for (int i = 0; i < 3000; i++) {
		value += "\xC3\xA9";
	}
	const std::string text = "1 NOTE " + value + "\x02\n";
	for (const size_t window : {16, 17, 18, 19, 100, 1 << 20}) {
		const CheckTest::Checked checked = CheckTest::Check(text, window, 3);
		ASSERT_EQ(checked.findings.size(), 1u) << window;
		EXPECT_EQ(checked.findings[0].column, 8 + 3000) << window;
	}
}

// Every other field can outgrow the window too: each piece is lexed behind a
// stand-in for the part of the line already passed, and the result is the
// one of the whole line.
TEST(Streaming, LongFieldsAreCheckedInPieces) {
	struct Case {
		std::string text;
		const char *message;  // null when the line passes
	};
	const std::string many(5000, 'D');
	const std::string spaces(5000, ' ');
	const Case cases[] = {
		{"1 " + many + "@x\n", "character not allowed in a tag"},
		{"1 _" + many + " x\n", nullptr},
		{"0 @" + many + "\n", "closing \"@\" of the cross-reference id missing"},
		{"0 @" + many + "@ INDI\r\n", nullptr},
		{"0 @" + many + "@\tINDI\n", "a space expected after the cross-reference id"},
		{"0 @I1@" + spaces + "\t!INDI\n", nullptr},
		{"0 @I1@ " + std::string(5000, '!') + " INDI\n", nullptr},
		{"1 NOTE @" + many + "@ x\n", "line end expected after the pointer"},
		{"1 NOTE @" + many + "@" + spaces + "\r\n", nullptr},
		{"1 NOTE @" + spaces + "\n", "closing \"@\" of the pointer missing"},
		{"2 DATE @#" + many + "\n", "closing \"@\" of the escape missing"},
		{"2 DATE @#" + many + "@ 1700\n", nullptr},
		{"2 DATE @#" + many + "@@" + many + "@ 1700\n", nullptr},
		{"2 DATE @#" + many + ":X@\n", "character not allowed in an escape"},
		// With a window of 64 the first piece ends right after the "@#".
		{"1 NOTE" + std::string(56, ' ') + "@# X@\n", "character not allowed in an escape"},
		{"1" + std::string(5000, '0') + "X\n", "a space expected after the level"},
		{spaces + "X\n", "a level number expected"},
		{spaces + "0 HEAD\n", nullptr},
		{"1" + spaces + "\tX\n", "a tag expected after the level"},
		{"1 NOTE" + spaces + "\x01\n", "control character not allowed in a value"},
		{"1 NOTE" + spaces + "@@" + many + "\n", nullptr},
		{"1 NOTE " + std::string(5001, '@') + "\x01\n", "control character not allowed in a value"},
	};
	for (const Case &c : cases) {
		const std::string text = "0 HEAD\n" + c.text + "0 TRLR\n";
		const std::vector<CheckTest::Found> expected = CheckTest::WholeDocumentInvalid(text, 65001);
		for (const size_t window : {64, 99, 1000}) {
			const CheckTest::Checked checked = CheckTest::Check(text, window, 333);
			const std::string context = c.text.substr(0, 12) + "..., window " + std::to_string(window);
			EXPECT_EQ(CheckTest::FirstDifference(CheckTest::Positions(checked.findings), expected), "") << context;
			EXPECT_EQ(checked.totals.lines, 3) << context;
			EXPECT_EQ(checked.totals.Count(FindingKind::LineTooLong), 0) << context;
			if (c.message) {
				ASSERT_EQ(checked.findings.size(), 1u) << context;
				EXPECT_STREQ(LineFaultText(CheckTest::FaultIn(checked.findings[0])), c.message) << context;
			} else {
				EXPECT_TRUE(checked.findings.empty()) << context;
			}
		}
	}
}

// A long line broken early is reported once, from its first piece.
TEST(Streaming, LongBrokenLineIsReportedOnce) {
	const std::string text = "1 N@ME " + std::string(50000, 'v') + "\r\n0 TRLR\r\n";
	const CheckTest::Checked checked = CheckTest::Check(text, 1000, 999);
	ASSERT_EQ(checked.findings.size(), 1u);
	EXPECT_EQ(checked.findings[0].column, 4);
	EXPECT_EQ(checked.totals.lines, 2);
}

TEST(Streaming, EmptyInputHasNoLines) {
	const CheckTest::Checked checked = CheckTest::Check("");
	EXPECT_EQ(checked.totals.lines, 0);
	EXPECT_TRUE(checked.findings.empty());
}

// An unterminated last line that fills the window exactly, once or in
// several pieces, is still a line.
TEST(Streaming, UnterminatedLineThatFillsTheWindowIsCounted) {
	struct Case {
		std::string text;
		size_t window;
	};
	const Case cases[] = {
		{std::string(StreamChecker::defaultWindowSize, 'X'), StreamChecker::defaultWindowSize},
		{std::string(64, 'X'), 64},
		{"1 NOTE " + std::string(128 - 7, 'v'), 64},
		{"0 HEAD\n1 NOTE " + std::string(64 - 7, 'v'), 64},
	};
	for (const Case &c : cases) {
		EXPECT_EQ(CheckTest::Check(c.text, c.window).totals.lines, c.text.find('\n') == std::string::npos ? 1 : 2)
			<< c.text.substr(0, 10) << "..., window " << c.window;
	}
}

}

namespace {

// Ids and pointers of any length are checked: a name that no window holds
// is taken piece by piece, and memory grows with the name alone.
TEST(Streaming, NamesLongerThanAnyWindowAreChecked) {
	const std::string id = "@" + std::string(1 << 20, 'I') + "@";
	const std::string pointer = "@" + std::string(66000, 'P') + "@";
	const std::string text = "0 HEAD\n0 " + id + " INDI\n1 FAMS " + pointer + "\n0 " + id + " INDI\n0 TRLR\n";
	for (const size_t window : {size_t{4096}, size_t{65536}, StreamChecker::defaultWindowSize}) {
		const CheckTest::Checked checked = CheckTest::Check(text, window, 1 << 20, true);
		ASSERT_EQ(checked.findings.size(), 2u) << "window " << window;
		EXPECT_EQ(checked.findings[0].kind, FindingKind::RepeatedId);
		EXPECT_EQ(checked.findings[0].line, 4);
		EXPECT_EQ(checked.findings[0].column, 3);
		EXPECT_EQ(CheckTest::FirstLineIn(checked.findings[0]), 2);
		EXPECT_TRUE(CheckTest::NameIn(checked.findings[0]) == id) << "window " << window;
		EXPECT_EQ(checked.findings[1].kind, FindingKind::DanglingPointer);
		EXPECT_EQ(checked.findings[1].line, 3);
		EXPECT_EQ(checked.findings[1].column, 8);
		EXPECT_TRUE(CheckTest::NameIn(checked.findings[1]) == pointer) << "window " << window;
	}
}

// The rules say why a line broke where the lexer's INVALID run begins, and
// say so too when the lexer breaks it where they do not.
TEST(LineRules, ClassifyTheLexersFirstInvalidByte) {
	using GedcomLineRules::BreakReason;
	struct Case {
		const char *line;
		size_t invalid;
		LineFault fault;
	};
	const Case cases[] = {
		{"1 N@ME x\n", 3, FaultOf(BreakReason::CharacterNotAllowedInTag)},
		{"X HEAD\n", 0, FaultOf(BreakReason::LevelMissing)},
		{"0 @I1\n", 5, FaultOf(BreakReason::XrefNotClosed)},
		{"1 FAMS @F1@ x\n", 12, FaultOf(BreakReason::LineEndAfterPointerMissing)},
		{"1 NOTE @#DX:@ y\n", 11, FaultOf(BreakReason::CharacterNotAllowedInEscape)},
		{"1 N@ME x\n", 4, LineFault::AgainstRules},   // after the place where the rules break
		{"1 NAME x\n", 2, LineFault::AgainstRules},   // where the rules do not break at all
		{"1 NOTE @#A\n", 8, LineFault::AgainstRules}, // a byte that the step before took with it
	};
	for (const Case &c : cases) {
		const std::string line = c.line;
		const int after = c.invalid + 1 < line.size() ? static_cast<unsigned char>(line[c.invalid + 1]) : 0;
		EXPECT_EQ(ClassifyInvalid(GedcomLineRules::lineStart, line.data(), c.invalid, after), c.fault)
			<< c.line << " at " << c.invalid;
	}
}

}

namespace {

// A long line whose CR lands on the last byte of what has been read, right
// after the "@" that closes an escape or a pointer: the piece before the CR
// must not end at that "@", whose state no stand-in can carry on.
TEST(Streaming, CrAtTheWindowEdgeAfterAnAt) {
	for (const std::string ending : {"DATE @#DHE1@", "FAMS @F1@", "NOTE a@@"}) {
		for (size_t passed = 100; passed < 132; passed++) {
			const std::string text = "0 HEAD\r\n0 @I1@ " + std::string(passed, '!') + ending + "\r\n1 X y\r\n";
			const std::vector<CheckTest::Found> expected = CheckTest::WholeDocumentInvalid(text, 65001);
			for (const size_t window : {16, 17, 23}) {
				const CheckTest::Checked checked = CheckTest::Check(text, window, 1);
				const std::string context = ending + ", " + std::to_string(passed) + " passed, window " +
					std::to_string(window);
				EXPECT_EQ(CheckTest::FirstDifference(CheckTest::Positions(checked.findings), expected), "") << context;
				EXPECT_EQ(checked.totals.Count(FindingKind::LineTooLong), 0) << context;
			}
		}
	}
}

}

namespace {

// Pieces are cut only where the rules lose no look-ahead: not inside an
// escape's "@@" pair, nor after an "@" that opens a field, however long
// a run of them the window holds.
TEST(Streaming, CutsKeepTheLookAheadOfTheRules) {
	const std::string pairs(2 * 300, '@');
	const std::string cases[] = {
		"0 HEAD\n2 DATE @#" + pairs + "D@ x\n1 X\n",
		"0 HEAD\n2 DATE @#D" + pairs + "@ x\n1 X\n",
		"0 HEAD\n1 NOTE " + pairs + "@#D@\n1 X\n",
		"0 HEAD\n2 DATE @#D" + pairs + "@\x01 x\n1 X\n",
		// The "@" that closes an escape reads the character after it: here
		// the first byte of a character that a cut must not split.
		"0 HEAD\n2 DATE @#DA@@B@\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\x02x\n1 X\n",
		"0 HEAD\n2 DATE @#DA@@B@" + std::string(40, '@') + "\x02x\n1 X\n",
		// Right after the "@" that closes an id no stand-in can take over.
		"0 HEAD\n0 @I1 INDI1111111 FAMS @\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 INDI\n1 X\n",
	};
	for (const std::string &text : cases) {
		const std::vector<CheckTest::Found> expected = CheckTest::WholeDocumentInvalid(text, 65001);
		for (size_t window = 16; window <= 40; window++) {
			const CheckTest::Checked checked = CheckTest::Check(text, window, 7);
			EXPECT_EQ(CheckTest::FirstDifference(CheckTest::Positions(checked.findings), expected), "")
				<< text.substr(0, 24) << ", window " << window;
			EXPECT_EQ(checked.totals.Count(FindingKind::LineTooLong), 0) << text.substr(0, 24) << ", window " << window;
		}
	}
}

}
