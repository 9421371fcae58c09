// Level folding: the fold level of each completed line and the calls that
// write it.
#include "GedcomLineLexer.h"
#include "TestDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Levels = std::vector<int>;
using LevelCall = std::pair<std::int64_t, std::int64_t>;

// Replaces each LF and copies other bytes unchanged, so a CR already in the text stays a line end
// of its own.
std::string WithLineEnds(const std::string &lfText, const std::string &lineEnd) {
	std::string text;
	for (const char ch : lfText) {
		if (ch == '\n') {
			text += lineEnd;
		} else {
			text.push_back(ch);
		}
	}
	return text;
}

// A new lexer each time, so whatever a pass knows about earlier lines must come from the levels
// stored in the document.
void Fold(TestDocument &doc, Sci_PositionU start, Sci_Position length) {
	GedcomLineLexer lexer;
	lexer.Fold(start, length, 0, &doc);
}

// Line and level of each write, in call order and with repeats kept, since a line may be written
// once for itself and again as a header.
std::vector<LevelCall> SetLevelCalls(const TestDocument &doc) {
	std::vector<LevelCall> found;
	for (const auto &call : doc.CallsOf("SetLevel")) {
		found.emplace_back(call.args[0], call.args[1]);
	}
	return found;
}

const std::string workedText = "0 HEAD\n1 SOUR X\n2 DATE 12 JAN 1900\n\n0 INDI\n1 NAME A\n x\n0 TRLR\n";
const Levels workedLevels{0x2400, 0x2401, 0x402, 0x402, 0x2400, 0x401, 0x401, 0x2400, 0x400};

TEST(LevelFolding, WorkedExampleCalls) {
	TestDocument doc(workedText);
	Fold(doc, 0, doc.Length());
	EXPECT_EQ(doc.Levels(), workedLevels);
	const std::vector<LevelCall> expected{
		{0, 0x2400},
		{0, 0x2400}, {1, 0x401},
		{1, 0x2401}, {2, 0x402},
		{3, 0x402},
		{4, 0x2400},
		{4, 0x2400}, {5, 0x401},
		{6, 0x401},
		{7, 0x2400},
	};
	EXPECT_EQ(SetLevelCalls(doc), expected);
	EXPECT_TRUE(doc.CallsOf("GetLevel").empty());
	// Folding neither reads nor writes styles.
	EXPECT_TRUE(doc.CallsOf("StartStyling").empty());
	EXPECT_TRUE(doc.CallsOf("SetStyles").empty());
	EXPECT_TRUE(doc.CallsOf("SetStyleFor").empty());
	EXPECT_TRUE(doc.CallsOf("StyleAt").empty());
}

TEST(LevelFolding, WorkedExampleWithCrLfAndCr) {
	for (const std::string lineEnd : {"\r\n", "\r"}) {
		TestDocument doc(WithLineEnds(workedText, lineEnd));
		Fold(doc, 0, doc.Length());
		EXPECT_EQ(doc.Levels(), workedLevels) << (lineEnd.size() == 2 ? "CR LF" : "CR");
	}
}

TEST(LevelFolding, RefoldFromLine6) {
	TestDocument doc(workedText);
	Fold(doc, 0, doc.Length());
	doc.ClearCalls();
	const Sci_Position start = doc.LineStart(6);
	// Clears again after LineStart, so that only the calls of the refold are examined.
	doc.ClearCalls();
	Fold(doc, start, doc.Length() - start);
	const auto reads = doc.CallsOf("GetLevel");
	ASSERT_EQ(reads.size(), 1u);
	EXPECT_EQ(reads[0].args[0], 5);
	EXPECT_EQ(SetLevelCalls(doc), (std::vector<LevelCall>{{6, 0x2400}, {7, 0x2400}}));
	EXPECT_EQ(doc.Levels(), (Levels{0x2400, 0x2401, 0x402, 0x402, 0x2400, 0x401, 0x2400, 0x2400, 0x400}));
}

// The levels need one entry for every line of the text, including the unwritten one after a final
// line end, which stays at 0x400.
struct FoldCase {
	const char *name;
	std::string text;
	Levels levels;
};

void PrintTo(const FoldCase &c, std::ostream *os) {
	*os << c.name;
}

class FoldLines : public testing::TestWithParam<FoldCase> {};

// The whole text in one pass, with the line ends as the case gives them.
TEST_P(FoldLines, WholeDocument) {
	const FoldCase &c = GetParam();
	TestDocument doc(c.text);
	Fold(doc, 0, doc.Length());
	EXPECT_EQ(doc.Levels(), c.levels);
}

// Line-by-line passes read back the level of the line before, so they agree
// with one pass wherever a line has its own digit.
TEST_P(FoldLines, WithCrLfLineEnds) {
	const FoldCase &c = GetParam();
	TestDocument doc(WithLineEnds(c.text, "\r\n"));
	Fold(doc, 0, doc.Length());
	EXPECT_EQ(doc.Levels(), c.levels);
}

// The level is the first run of digits on the line, cut to two: "123" gives 12, so 0x400 + 12 =
// 0x40C. Level 98 is 0x62, which with the base and the header flag makes 0x2462, as 99 follows it.
// Without any digit the first line counts as level 0.
INSTANTIATE_TEST_SUITE_P(Cases, FoldLines, testing::Values(
	FoldCase{"TwoDigits", "12 X\n", {0x40C, 0x400}},
	FoldCase{"ThreeDigitsReadAsTwo", "123 X\n", {0x40C, 0x400}},
	FoldCase{"LeadingZero", "05 X\n", {0x405, 0x400}},
	FoldCase{"DoubleZero", "00 X\n", {0x2400, 0x400}},
	FoldCase{"DigitNotFirstByte", " 3 X\n", {0x403, 0x400}},
	FoldCase{"FirstDigitAnywhere", "x 4 5\n", {0x404, 0x400}},
	FoldCase{"NoDigitKeepsPrevious", "1 A\nfoo\n", {0x401, 0x401, 0x400}},
	FoldCase{"NoDigitOnFirstLine", "foo\n1 A\n", {0x2400, 0x401, 0x400}},
	FoldCase{"JumpOfTwoLevels", "1 A\n3 B\n", {0x2401, 0x403, 0x400}},
	FoldCase{"FallingLevel", "2 A\n1 B\n", {0x402, 0x401, 0x400}},
	FoldCase{"FirstLineDeep", "2 A\n", {0x402, 0x400}},
	FoldCase{"LastLineWithoutLineEnd", "0 A\n1 B", {0x2400, 0x400}},
	FoldCase{"EmptyDocument", "", {0x400}},
	FoldCase{"EmptyLines", "\n\n", {0x2400, 0x2400, 0x400}},
	FoldCase{"Level99", "98 A\n99 B\n", {0x2462, 0x463, 0x400}},
	FoldCase{"HighBytesAreNoDigits", "\xb9\xb2 A\n", {0x2400, 0x400}},
	FoldCase{"LoneCrInsideLfText", "1 A\r2 B\n", {0x2401, 0x402, 0x400}}),
	[](const testing::TestParamInfo<FoldCase> &info) { return std::string(info.param.name); });

TEST(LevelFolding, LastLineWithoutLineEndKeepsItsLevel) {
	TestDocument doc("0 A\n1 B");
	// A preset value no pass would compute here, so its survival proves that a line lacking its
	// line end is not written.
	doc.PresetLevel(1, 0x405);
	Fold(doc, 0, doc.Length());
	EXPECT_EQ(doc.Levels(), (Levels{0x2400, 0x405}));
	EXPECT_EQ(SetLevelCalls(doc), (std::vector<LevelCall>{{0, 0x2400}}));
}

// The LF at position 4 belongs to the same line end as the CR, so a range that stops between them
// has not completed the line.
TEST(LevelFolding, CrAtRangeEndWithLfAfterGivesNoLevel) {
	TestDocument doc("0 A\r\n1 B\r\n");
	Fold(doc, 0, 4);
	EXPECT_TRUE(SetLevelCalls(doc).empty());
	// One byte more completes the line.
	Fold(doc, 0, 5);
	EXPECT_EQ(SetLevelCalls(doc), (std::vector<LevelCall>{{0, 0x2400}}));
}

TEST(LevelFolding, ZeroLengthWritesNothing) {
	TestDocument doc(workedText);
	Fold(doc, 0, 0);
	Fold(doc, 7, 0);
	EXPECT_TRUE(SetLevelCalls(doc).empty());
}

TEST(LevelFolding, LineBeforeRangeBecomesHeader) {
	TestDocument doc("0 A\n1 B\n");
	const Sci_Position start = doc.LineStart(1);
	Fold(doc, start, doc.Length() - start);
	EXPECT_EQ(SetLevelCalls(doc), (std::vector<LevelCall>{{0, 0x2400}, {1, 0x401}}));
}

TEST(LevelFolding, LineBeforeRangeKeepsLevelWhenNotDeeper) {
	TestDocument doc("1 A\n1 B\n");
	doc.PresetLevel(0, 0x2401);
	const Sci_Position start = doc.LineStart(1);
	Fold(doc, start, doc.Length() - start);
	EXPECT_EQ(SetLevelCalls(doc), (std::vector<LevelCall>{{1, 0x401}}));
	EXPECT_EQ(doc.Levels()[0], 0x2401);
}

// The stored level is read back with 0x0BFF: the base bit and the flags go,
// bit 11 stays.
TEST(LevelFolding, StoredLevelReadWithMask0BFF) {
	TestDocument header("5 A\n6 B\n");
	header.PresetLevel(0, 0x2405);
	// 0x2405 AND 0x0BFF leaves 5. Level 6 is deeper, so the line before is written as 0x400 + 5
	// with the header flag.
	Fold(header, 4, 4);
	EXPECT_EQ(SetLevelCalls(header), (std::vector<LevelCall>{{0, 0x2405}, {1, 0x406}}));

	TestDocument bit11("5 A\n5 B\n");
	bit11.PresetLevel(0, 0x0C03);
	Fold(bit11, 4, 4);
	// 0x0C03 AND 0x0BFF is 0x803, deeper than 5: no header is written.
	EXPECT_EQ(SetLevelCalls(bit11), (std::vector<LevelCall>{{1, 0x405}}));
}

TEST(LevelFolding, Utf8CharacterBytesAreNoDigits) {
	// U+FF13 FULLWIDTH DIGIT THREE: no byte of it is an ASCII digit.
	TestDocument doc("1 A\n\xef\xbc\x93 B\n", 65001);
	Fold(doc, 0, doc.Length());
	EXPECT_EQ(doc.Levels(), (Levels{0x401, 0x401, 0x400}));
}

// Folding looks at single bytes and not at characters, unlike the styling of double-byte text.
TEST(LevelFolding, DigitByteInsideDoubleByteCharacterCounts) {
	// Johab: 0x88 0x35 is one character whose trail byte is the digit 5.
	TestDocument doc("\x88\x35 A\n", 1361);
	// Confirms that the document really treats the two bytes as one character; otherwise the check
	// below would show nothing about trail bytes.
	ASSERT_EQ(doc.GetCharacterAndWidth(0, nullptr), 0x8835);
	Fold(doc, 0, doc.Length());
	EXPECT_EQ(doc.Levels()[0], 0x405);
}

TEST(LevelFolding, ReadsTextInBlocks) {
	std::string text;
	while (text.size() < 10000) {
		text += "1 NOTE abcdefgh\n";
	}
	TestDocument doc(text);
	Fold(doc, 0, doc.Length());
	const auto reads = doc.CallsOf("GetCharRange");
	// Bounds the number of reads for 10000 bytes, so fetching the text byte by byte would fail
	// here.
	EXPECT_LE(reads.size(), 4u);
	for (const auto &call : reads) {
		EXPECT_LE(call.args[1], 4000);
	}
}

// Each pass sees just one line, so the header flag on a line is set by the pass for the line after
// it, from the level stored in the document.
TEST(LevelFolding, LineByLinePassesAgreeWithOnePass) {
	TestDocument whole(workedText);
	Fold(whole, 0, whole.Length());
	TestDocument doc(workedText);
	for (Sci_Position line = 0; line + 1 < doc.LineCount(); line++) {
		const Sci_Position start = doc.LineStart(line);
		Fold(doc, start, doc.LineStart(line + 1) - start);
	}
	// Lines 3 and 6 have no digit; each is the first line of its own pass,
	// so it reads as level 0 there instead of keeping the level before it.
	Levels expected = whole.Levels();
	expected[3] = 0x2400;
	expected[6] = 0x2400;
	EXPECT_EQ(doc.Levels(), expected);
}

} // namespace
