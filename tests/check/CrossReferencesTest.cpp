// Pointers that name no record and ids defined twice, taken from what the
// lexer styles POINTER and ID: on small fixtures, whatever the window and
// the read sizes, and through the command's output and exit status.

#include "CheckCommand.h"
#include "CheckTestSupport.h"
#include "CrossReferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// line:column: the pointer, or the id and "again at line N".
std::vector<std::string> References(const CheckTest::Checked &checked) {
	std::vector<std::string> found;
	for (const LineFinding &finding : checked.findings) {
		const std::string at = std::to_string(finding.line) + ":" + std::to_string(finding.column) + " ";
		if (finding.kind == FindingKind::DanglingPointer) {
			found.push_back(at + finding.name);
		} else if (finding.kind == FindingKind::RepeatedId) {
			found.push_back(at + finding.name + " first " + std::to_string(finding.firstLine));
		}
	}
	return found;
}

struct ReferenceCase {
	const char *name;
	std::string text;
	std::vector<std::string> expected;
};

const ReferenceCase referenceCases[] = {
	{"AllFound", "0 @I1@ INDI\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n", {}},
	{"PointerToNoRecord", "0 @I1@ INDI\n1 FAMS @F9@\n", {"2:8 @F9@"}},
	{"EveryDanglingPointerAtItsPlace", "1 FAMC @F9@\n0 @I1@ INDI\n1 FAMS  @F9@\n1 ASSO @X@\n",
		{"1:8 @F9@", "3:9 @F9@", "4:8 @X@"}},
	{"ForwardPointerIsFound", "1 FAMS @F1@\n0 @F1@ FAM\n", {}},
	{"VoidPointsNowhere", "0 @F1@ FAM\n1 HUSB @VOID@\n1 WIFE @void@\n", {"3:8 @void@"}},
	{"IdDefinedTwice", "0 @I1@ INDI\n0 @I2@ INDI\n0 @I1@ FAM\n0  @I1@ NOTE\n",
		{"3:3 @I1@ first 1", "4:4 @I1@ first 1"}},
	{"IdsAreCaseSensitive", "0 @i1@ INDI\n0 @I1@ INDI\n1 FAMS @I1@\n", {}},
	{"SpacesInsideAnId", "0 @I 1@ INDI\n1 ASSO @I 1@\n", {}},
	// Escapes, doubled "@" and pointers inside value text are not pointers.
	{"NotPointers", "0 HEAD\n2 DATE @#DJULIAN@ 1700\n1 NOTE @@F1@@\n1 NOTE see @F1@ there\n", {}},
	// A field that its line breaks off is neither an id nor a pointer.
	{"OpenFieldsDoNotCount", "0 @I1 INDI\n1 FAMS @F1\n1 NOTE @\n0 @@ INDI\n", {}},
	// The pointer's own part is closed, so it counts though the line breaks after it.
	{"PointerBeforeABrokenLineEnd", "1 FAMS @F1@ x\n", {"1:8 @F1@"}},
	{"CrLfAndCrLines", "0 @A@ X\r\n1 P @B@\r0 @A@ Y\r\n", {"3:3 @A@ first 1", "2:5 @B@"}},
};

void PrintTo(const ReferenceCase &c, std::ostream *out) {
	*out << c.name;
}

class ReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, FindsWhatTheStylesShow) {
	const ReferenceCase &c = GetParam();
	for (const size_t window : {16, 23, 64, 1 << 20}) {
		for (const size_t piece : {1, 5, 1 << 20}) {
			const CheckTest::Checked checked = CheckTest::Check(c.text, window, piece, true);
			EXPECT_EQ(References(checked), c.expected) << "window " << window << ", piece " << piece;
		}
	}
	EXPECT_TRUE(References(CheckTest::Check(c.text)).empty()) << "without references nothing is followed";
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceTest, testing::ValuesIn(referenceCases),
	[](const testing::TestParamInfo<ReferenceCase> &info) { return std::string(info.param.name); });

// Ids and pointers longer than the window are taken over piece by piece.
TEST(References, LongNamesCrossPieces) {
	const std::string id = "@" + std::string(5000, 'I') + "@";
	const std::string other = "@" + std::string(5000, 'I') + "J@";
	const std::string text = "0 " + id + " INDI\n1 ASSO " + id + "   \n1 ASSO " + other + "\n0 " + id + " X\n";
	for (const size_t window : {64, 333, 1 << 20}) {
		const CheckTest::Checked checked = CheckTest::Check(text, window, 777, true);
		EXPECT_EQ(References(checked), (std::vector<std::string>{"4:3 " + id + " first 1", "3:8 " + other}))
			<< "window " << window;
	}
}

// Many forward pointers and their records: the result is the same after
// the pointers waiting for their records have been thinned out.
TEST(References, ManyForwardPointers) {
	std::string text;
	for (int i = 0; i < 5000; i++) {
		text += "1 FAMS @F" + std::to_string(i) + "@\n";
	}
	for (int i = 0; i < 5000; i += 2) {
		text += "0 @F" + std::to_string(i) + "@ FAM\n";
	}
	const CheckTest::Checked checked = CheckTest::Check(text, 4096, 1 << 20, true);
	EXPECT_EQ(checked.totals.danglingPointers, 2500);
	ASSERT_EQ(checked.findings.size(), 2500u);
	EXPECT_EQ(checked.findings.front().name, "@F1@");
	EXPECT_EQ(checked.findings.front().line, 2);
	EXPECT_EQ(checked.findings.back().name, "@F4999@");
	EXPECT_EQ(checked.findings.back().line, 5000);
}

// Findings come in the order of their positions, line faults and repeated
// ids alike; the dangling pointers follow at the end of the file.
TEST(References, FindingsInOrder) {
	const CheckTest::Checked checked =
		CheckTest::Check("0 @I1@ INDI\n1 FAMS @F9@\n0 @I1@ INDI\nX\n0 @I1@ INDI\n", 1 << 20, 1 << 20, true);
	std::vector<long long> lines;
	for (const LineFinding &finding : checked.findings) {
		lines.push_back(finding.line);
	}
	EXPECT_EQ(lines, (std::vector<long long>{3, 4, 5, 2}));
	EXPECT_EQ(checked.totals.repeatedIds, 2);
	EXPECT_EQ(checked.totals.danglingPointers, 1);
	EXPECT_EQ(checked.totals.invalidLines, 1);
}

// The table of names itself: names of every length around what a slot
// holds, enough of them to grow the table many times, each found again.
TEST(References, TableFindsEveryNameAgain) {
	CrossReferences references;
	auto nameOf = [](int i) { return "@" + std::string(static_cast<size_t>(i % 40), 'x') + std::to_string(i) + "@"; };
	for (int i = 0; i < 30000; i++) {
		references.Point(nameOf(i), i + 1, 1);
		ASSERT_EQ(references.Define(nameOf(i * 2), i + 1), 0) << i;
	}
	for (int i = 0; i < 30000; i++) {
		ASSERT_EQ(references.Define(nameOf(i * 2), 99999), i + 1) << nameOf(i * 2);
	}
	std::vector<std::string> dangling;
	references.VisitDangling([&](const CrossReferences::Pointer &pointer) {
		dangling.emplace_back(references.NameOf(pointer.name));
		return true;
	});
	ASSERT_EQ(dangling.size(), 15000u);
	EXPECT_EQ(dangling.front(), nameOf(1));
	EXPECT_EQ(dangling.back(), nameOf(29999));
	references.Clear();
	EXPECT_EQ(references.Define(nameOf(2), 5), 0);
}

}
