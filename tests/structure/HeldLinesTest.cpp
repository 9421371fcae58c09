// The header's held lines: replayed as they came, and never beyond the
// limits, whatever the header holds.

#include "HeldLines.h"
#include "LiteralLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HeldLines, ReplaysCopiesOfWhatCame) {
	HeldLines held;
	{
		std::string line1 = "0 @H@ HEAD";
		std::string line2 = "1 NOTE @@ a note";
		ASSERT_TRUE(held.Hold(LiteralLines::Split(line1, 1, true)));
		ASSERT_TRUE(held.Hold(LiteralLines::Split(line2, 2, true)));
		line1.assign(line1.size(), 'x');	// the held records keep their own copies
		line2.assign(line2.size(), 'x');
	}
	std::string replayed;
	held.Replay([&replayed](const LineRecord &record) {
		replayed += std::to_string(record.number) + "|" + std::string(record.level) + "|" + std::string(record.xref) +
			"|" + std::string(record.tag) + "|" + std::string(record.payload) + "|" +
			std::to_string(record.payloadColumn) + ";";
	});
	EXPECT_EQ(replayed, "1|0|@H@|HEAD||0;2|1||NOTE|@@ a note|8;");
	held.Clear();
	EXPECT_EQ(held.Count(), 0u);
}

TEST(HeldLines, StopsAtItsLimits) {
	HeldLines byLines;
	const std::string line = "2 CONT a";
	size_t count = 0;
	while (byLines.Hold(LiteralLines::Split(line, 1, true))) {
		count++;
	}
	EXPECT_EQ(count, HeldLines::maxLines);
	HeldLines byBytes;
	const std::string longLine = "1 NOTE " + std::string(HeldLines::maxBytes / 3, 'a');
	EXPECT_TRUE(byBytes.Hold(LiteralLines::Split(longLine, 1, true)));
	EXPECT_TRUE(byBytes.Hold(LiteralLines::Split(longLine, 2, true)));
	EXPECT_FALSE(byBytes.Hold(LiteralLines::Split(longLine, 3, true)));
	EXPECT_EQ(byBytes.Count(), 2u);
}

// A payload in pieces counts with all its bytes, as it would whole.
TEST(HeldLines, PiecesCountWhole) {
	HeldLines held;
	const std::string line = "1 NOTE abc";
	LineRecord pieced = LiteralLines::Split(line, 1, true);
	pieced.pieced = true;
	pieced.payloadCut = true;
	pieced.payloadBytes = HeldLines::maxBytes;
	EXPECT_FALSE(held.Hold(pieced));
	pieced.payloadBytes = HeldLines::maxBytes / 2;
	EXPECT_TRUE(held.Hold(pieced));
	EXPECT_FALSE(held.Hold(pieced));
}

}
