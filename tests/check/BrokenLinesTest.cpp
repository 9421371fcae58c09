// A table of broken lines with the message, column and character that the
// check reports for each, through the real lexer library; and lines that
// must pass. Each line is checked alone and after a valid first line.

#include "CheckTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Line and column hold for the text checked alone, counted from 1. An empty found stands for a
// message without a "(found ...)" part, as in the rows where the line ends too early.
struct BrokenLine {
	// A std::string and not a char pointer, because one row holds a zero byte and has to give its
	// length of 11 itself.
	std::string text;
	long long line;
	long long column;
	const char *message;
	const char *found;
};

// Columns count characters, and a line that ends too early is reported one past its last
// character: "0 @I1 INDI" has 10 characters, so the missing "@" is at column 11. In the row with
// two accented letters the control character is at column 14, though 15 bytes come before it. The
// literal with "\x01" "c" is split because a hex escape would otherwise take the c as a further
// digit.
const BrokenLine brokenLines[] = {
	{"X HEAD\r\n", 1, 1, "a level number expected", "\"X\""},
	{"\t0 HEAD\r\n", 1, 1, "a level number expected", "a tab"},
	{"  @I1@ INDI\n", 1, 3, "a level number expected", "\"@\""},
	{"0HEAD\r\n", 1, 2, "a space expected after the level", "\"H\""},
	{"1\tNAME x\n", 1, 2, "a space expected after the level", "a tab"},
	{"1 \tNAME x\n", 1, 3, "a tag expected after the level", "a tab"},
	{"1 !X\n", 1, 3, "a tag expected after the level", "\"!\""},
	{"0 @I1 INDI\r\n", 1, 11, "closing \"@\" of the cross-reference id missing", ""},
	{"0 @I1\n", 1, 6, "closing \"@\" of the cross-reference id missing", ""},
	{"0 @\n", 1, 4, "closing \"@\" of the cross-reference id missing", ""},
	{"0 @@ INDI\r\n", 1, 4, "cross-reference id empty", "\"@\""},
	{"0 @!x@ X\r\n", 1, 4, "character not allowed in a cross-reference id", "\"!\""},
	{"0 @I:1@ INDI\r\n", 1, 5, "character not allowed in a cross-reference id", "\":\""},
	{"0 @I1@\tINDI\r\n", 1, 7, "a space expected after the cross-reference id", "a tab"},
	{"0 @I1@INDI\n", 1, 7, "a space expected after the cross-reference id", "\"I\""},
	{"1 NAME\tJohn\r\n", 1, 7, "a space expected after the tag", "a tab"},
	{"1 NAME\x01\n", 1, 7, "a space expected after the tag", "control character 0x01"},
	{"1 N@ME x\n", 1, 4, "character not allowed in a tag", "\"@\""},
	{"1 NA\x7FME x\n", 1, 5, "character not allowed in a tag", "control character 0x7F"},
	{"1 N\xE9 X\r\n", 1, 4, "character not allowed in a tag", "byte 0xE9"},
	{"1 N\xC3\xA9 X\n", 1, 4, "character not allowed in a tag", "U+00E9"},
	{"0 @I1@ @I2@ INDI\r\n", 1, 11, "character not allowed in a tag", "\"@\""},
	{"1 NOTE \x01\n", 1, 8, "control character not allowed in a value", "control character 0x01"},
	{"1 NOTE a\tb\x01" "c\r\n", 1, 11, "control character not allowed in a value", "control character 0x01"},
	{std::string("1 NOTE x\0y\n", 11), 1, 9, "control character not allowed in a value", "control character 0x00"},
	{"1 NAME J\xC3\xA9r\xC3\xB4me\x02\n", 1, 14, "control character not allowed in a value", "control character 0x02"},
	{"1 NOTE @\r\n", 1, 9, "closing \"@\" of the pointer missing", ""},
	{"1 NOTE @F1 x\n", 1, 13, "closing \"@\" of the pointer missing", ""},
	{"1 NOTE @F1\tx\n", 1, 11, "character not allowed in a pointer", "a tab"},
	{"1 FAMS @F1@ x\r\n", 1, 13, "line end expected after the pointer", "\"x\""},
	{"1 FAMS @F1@\tx\r\n", 1, 12, "line end expected after the pointer", "a tab"},
	{"1 NOTE @#\r\n", 1, 10, "closing \"@\" of the escape missing", ""},
	{"2 DATE @#DJULIAN 1700\r\n", 1, 22, "closing \"@\" of the escape missing", ""},
	{"2 DATE @#!A@\r\n", 1, 10, "character not allowed in an escape", "\"!\""},
	{"2 DATE @# X@\r\n", 1, 10, "character not allowed in an escape", "a space"},
	{"2 DATE @#D:X@\r\n", 1, 11, "character not allowed in an escape", "\":\""},
	{"1 NAME x\rnext\r", 2, 1, "a level number expected", "\"n\""},
	{"0 @I1\n1 X\n", 1, 6, "closing \"@\" of the cross-reference id missing", ""},
};

class BrokenLineTest : public ::testing::TestWithParam<BrokenLine> {
};

TEST_P(BrokenLineTest, ReportsWhatTheLineMissed) {
	const BrokenLine &broken = GetParam();
	const std::string firstLine = "0 HEAD\r\n";
	// The second turn puts a valid line in front, so a result that depended on the broken line
	// being first in the input would show up here.
	for (const std::string &prefix : {std::string(), firstLine}) {
		const CheckTest::Checked checked = CheckTest::Check(prefix + broken.text);
		const long long lineOffset = prefix.empty() ? 0 : 1;
		// ASSERT and not EXPECT, since the code below reads findings[0]. Exactly one finding also
		// means that the valid first line and the rest of the broken line add none.
		ASSERT_EQ(checked.findings.size(), 1u) << "prefix \"" << prefix << "\"";
		const Finding &finding = checked.findings[0];
		EXPECT_EQ(finding.line, broken.line + lineOffset);
		EXPECT_EQ(finding.column, broken.column);
		// Compares the characters of the two C strings; a plain EXPECT_EQ would compare their
		// addresses.
		EXPECT_STREQ(LineFaultText(CheckTest::FaultIn(finding)), broken.message);
		EXPECT_EQ(CheckTest::FoundIn(finding), broken.found);
		EXPECT_EQ(checked.totals.Count(FindingKind::Line), 1);
		// The counters are indexed by the fault's enum value, so this ties the total to the same
		// fault that the finding names.
		EXPECT_EQ(checked.totals.faultCounts[static_cast<size_t>(CheckTest::FaultIn(finding))], 1);
	}
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenLineTest, ::testing::ValuesIn(brokenLines));

// Lines that the lexer shows without INVALID, some of them odd.
const char *const passingLines[] = {
	"0 HEAD\r\n",
	"00 HEAD\n",
	"0 @I1@ INDI\n",
	"0 @I 1@ INDI\n",
	"0 @ @ INDI\n",
	"0 @I1@ !INDI\n",
	"1 NAME John /Smith/\n",
	"1 NAME \tJohn\n",
	"1 FAMS @F1@  \r\n",
	"1 NOTE @!x:@\n",
	"1 NOTE @@@\n",
	"1 NOTE see @I1@ here\n",
	"2 DATE @#DJULIAN@ 1700\n",
	"2 DATE @#DA@@B@ 1\n",
	"2 DATE @#DJULIAN@\x01\r\n",
	"1 _UID 1234\n",
	"1 2 X\n",
	"1 NAME J\xC3\xA9r\xC3\xB4me\r\n",
	"1 NAME J\xE9r\xF4me\r\n",
	"\r\n",
	"0\n",
	"10 CONT x",
	"0 @I1",
};

TEST(PassingLines, GiveNoFinding) {
	for (const char *text : passingLines) {
		const CheckTest::Checked checked = CheckTest::Check(text);
		// The text after << is evaluated only when the expectation fails, that is when there is at
		// least one finding, so findings[0] exists whenever it is read.
		EXPECT_TRUE(checked.findings.empty()) << "\"" << text << "\": " << LineFaultText(CheckTest::FaultIn(checked.findings[0]));
		// Each text is one line, including the bare "\r\n" and the last two, which end without a
		// line break.
		EXPECT_EQ(checked.totals.lines, 1) << text;
	}
}

}
