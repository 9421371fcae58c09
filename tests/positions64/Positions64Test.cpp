// Positions above 2^31 and 2^32: a document of more than 4 GiB, computed on
// the fly, is lexed and folded around such positions and must get exactly
// the styles and levels that the same text gets near the start of a small
// document. A position narrowed to 32 bits anywhere shows up as a difference.
#include "GedcomLineLexer.h"
#include "SyntheticDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr Sci_Position twoGiB = Sci_Position{1} << 31;
constexpr Sci_Position fourGiB = Sci_Position{1} << 32;
// A little over 4.5 GiB, so every case has room around it.
constexpr Sci_Position bigLength = fourGiB + fourGiB / 8;

// Every style, every line end, a value longer than the read window and the
// style buffer (so refills and flushes happen at the big positions too), and
// a final line end so that copies of the block follow each other cleanly.
std::string Block() {
	std::string block;
	block += "0 HEAD\r\n";
	block += "1 SOUR X\n";
	block += "2 DATE @#DJULIAN@ 1700\r\n";
	block += "0 @I1@ INDI\n";
	block += "1 NAME J\xC3\xA9r\xC3\xB4me /Smith/\r\n";
	block += "1 FAMS @F1@  \n";
	block += "1 _UID 1234\r";
	block += "1 NOTE a@@b\r";
	block += "X HEAD\n";
	block += "0 @I1 INDI\r\n";
	block += "1 NOTE @\n";
	block += "2 DATE @#DA@@B@ 1\r\n";
	block += "12 CONT \x82\xA0\x93\xFA\n";
	block += "1 NOTE " + std::string(4500, 'v') + "\n";
	block += "  3 TAG\n";
	block += "\n";
	block += "05 X\r\n";
	block += "0 TRLR\n";
	if (block.size() % 2 == 0) {
		// An odd block size cannot divide 2^32: one copy then straddles it.
		block += "\n";
	}
	return block;
}

struct Range {
	Sci_Position offset; // from the start of the block being compared
	Sci_Position length;
};

// Lexes and folds the same range relative to block bigBlock of a big document
// and block smallBlock of a small one, and compares styles over the blocks
// around it and the levels of their lines.
void CompareAt(const std::string &block, int codePage, Sci_Position bigBlock, Sci_Position bigCount,
	Sci_Position smallBlock, Sci_Position smallCount, const Range &range) {
	SyntheticDocument big(block, bigCount, codePage);
	SyntheticDocument small(block, smallCount, codePage);
	const Sci_Position size = big.BlockSize();
	const Sci_Position bigBase = bigBlock * size;
	const Sci_Position smallBase = smallBlock * size;
	// One block before and two after the compared one, where they exist.
	const Sci_Position before = std::min<Sci_Position>(size, smallBase);
	const Sci_Position span = before + 3 * size;
	big.CaptureStyles(bigBase - before, span);
	small.CaptureStyles(smallBase - before, span);

	GedcomLineLexer bigLexer;
	GedcomLineLexer smallLexer;
	bigLexer.Lex(static_cast<Sci_PositionU>(bigBase + range.offset), range.length, 0, &big);
	smallLexer.Lex(static_cast<Sci_PositionU>(smallBase + range.offset), range.length, 0, &small);
	bigLexer.Fold(static_cast<Sci_PositionU>(bigBase + range.offset), range.length, 0, &big);
	smallLexer.Fold(static_cast<Sci_PositionU>(smallBase + range.offset), range.length, 0, &small);

	EXPECT_EQ(big.Violations(), std::vector<std::string>{});
	EXPECT_EQ(small.Violations(), std::vector<std::string>{});
	EXPECT_EQ(big.StrayStyles(), 0);
	EXPECT_EQ(small.StrayStyles(), 0);
	Sci_Position styled = 0;
	for (Sci_Position i = -before; i < span - before; i++) {
		const int expected = small.CapturedStyle(smallBase + i);
		ASSERT_EQ(big.CapturedStyle(bigBase + i), expected) << "at block offset " << i << " (position " << bigBase + i << ")";
		styled += expected >= 0 ? 1 : 0;
	}
	// Guards against a comparison of nothing with nothing.
	const bool stylesSomething = range.length > 0 && smallBase + range.offset < small.Length();
	EXPECT_EQ(styled > 0, stylesSomething);

	const Sci_Position lines = big.LinesPerBlock();
	const Sci_Position beforeLines = before / size * lines;
	for (Sci_Position i = -beforeLines; i <= 3 * lines; i++) {
		ASSERT_EQ(big.StoredLevel(bigBlock * lines + i), small.StoredLevel(smallBlock * lines + i))
			<< "line " << i << " of the block (line " << bigBlock * lines + i << ")";
	}
}

struct Place {
	const char *name;
	Sci_Position block;
};

std::vector<Place> PlacesIn(Sci_Position blockSize) {
	return {
		{"first block above 2^31", twoGiB / blockSize + 1},
		{"block straddling 2^32", fourGiB / blockSize},
		{"first block above 2^32", fourGiB / blockSize + 1},
	};
}

class Positions64 : public testing::TestWithParam<int> {};

TEST_P(Positions64, RangesAboveTheLimitsMatchTheSameTextNearTheStart) {
	const std::string block = Block();
	const Sci_Position size = static_cast<Sci_Position>(block.size());
	const Sci_Position bigCount = bigLength / size + 1;
	ASSERT_GT(size * bigCount, fourGiB);
	ASSERT_LT((fourGiB / size) * size, fourGiB);
	ASSERT_GT((fourGiB / size + 1) * size, fourGiB);

	const Sci_Position lineStart = static_cast<Sci_Position>(block.find("0 @I1@"));
	const Sci_Position midLine = static_cast<Sci_Position>(block.find("@#DJULIAN@") + 3);
	const Range ranges[] = {
		{0, size},                         // one whole block
		{lineStart, size - lineStart},     // from a line start to the block's end
		{midLine, size - midLine - 7},     // from inside a line to inside another
		{0, 2 * size},                     // across into the next block
		{midLine, 1},                      // a single byte
		{0, 0},                            // nothing
	};
	for (const Place &place : PlacesIn(size)) {
		for (const Range &range : ranges) {
			SCOPED_TRACE(std::string(place.name) + ", offset " + std::to_string(range.offset) + ", length " +
				std::to_string(range.length));
			CompareAt(block, GetParam(), place.block, bigCount, 1, 4, range);
		}
	}
}

TEST_P(Positions64, RangesReachingTheEndOfABigDocumentMatchASmallOne) {
	const std::string block = Block();
	const Sci_Position size = static_cast<Sci_Position>(block.size());
	const Sci_Position bigCount = bigLength / size + 1;
	const Sci_Position midLine = static_cast<Sci_Position>(block.find("@#DJULIAN@") + 3);
	const Range ranges[] = {
		{0, size},                                   // exactly to the end
		{midLine, size - midLine},                   // from inside a line to the end
		{0, size + 1},                               // one past the end
		{0, Sci_Position{1} << 40},                  // far past the end
		{size, 0},                                   // at the end, empty
		{size, 5},                                   // at the end
	};
	for (const Range &range : ranges) {
		SCOPED_TRACE("offset " + std::to_string(range.offset) + ", length " + std::to_string(range.length));
		CompareAt(block, GetParam(), bigCount - 1, bigCount, 2, 3, range);
	}
}

INSTANTIATE_TEST_SUITE_P(CodePages, Positions64, testing::Values(0, 65001, 932),
	[](const testing::TestParamInfo<int> &info) { return "CodePage" + std::to_string(info.param); });

// Two-byte lines make more than 2^31 lines: line numbers must not be
// narrowed either, or levels land on the wrong (or a negative) line.
TEST(Positions64Lines, LineNumbersAboveTwoToThe31) {
	const std::string block = "0\n1\n2\n1\n";
	const Sci_Position size = static_cast<Sci_Position>(block.size());
	const Sci_Position bigCount = bigLength / size + 1;
	SyntheticDocument probe(block, bigCount);
	const Sci_Position bigBlock = fourGiB / size + 1;
	ASSERT_GT(probe.LineFromPosition(bigBlock * size), twoGiB);
	const Range ranges[] = {{0, size}, {2, 2 * size}, {0, 3 * size}};
	for (const Range &range : ranges) {
		SCOPED_TRACE("offset " + std::to_string(range.offset) + ", length " + std::to_string(range.length));
		CompareAt(block, 0, bigBlock, bigCount, 1, 5, range);
	}
}

} // namespace
