// The document window: which blocks it reads and how styles reach the
// document, checked on the calls the document records.
#include "DocumentWindow.h"
#include "TestDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Text whose bytes tell their position, so a wrong block shows at once.
std::string NumberedText(std::size_t length) {
	std::string text(length, '\0');
	for (std::size_t i = 0; i < length; i++) {
		// Cycles through the 90 characters from '!' to 'z', so the text holds no zero byte.
		// Positions 90 apart look alike, but a block shifted by 500 or 3500 bytes does not match.
		text[i] = static_cast<char>('!' + i % 90);
	}
	return text;
}

struct EncodingCase {
	int codePage;
	EncodingKind kind;
};

class WindowEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(WindowEncoding, DecidedFromCodePage) {
	TestDocument doc("0 HEAD\n", GetParam().codePage);
	const DocumentWindow window(doc);
	EXPECT_EQ(window.encodingKind, GetParam().kind);
}

// 65000 and 931 are each one below a multi-byte page and must still count as EightBit, so the
// numbers have to match exactly. Unknown and negative pages fall into the same group.
INSTANTIATE_TEST_SUITE_P(CodePages, WindowEncoding, testing::Values(
	EncodingCase{65001, EncodingKind::Utf8},
	EncodingCase{932, EncodingKind::DoubleByte},
	EncodingCase{936, EncodingKind::DoubleByte},
	EncodingCase{949, EncodingKind::DoubleByte},
	EncodingCase{950, EncodingKind::DoubleByte},
	EncodingCase{1361, EncodingKind::DoubleByte},
	EncodingCase{0, EncodingKind::EightBit},
	EncodingCase{1252, EncodingKind::EightBit},
	EncodingCase{437, EncodingKind::EightBit},
	EncodingCase{28591, EncodingKind::EightBit},
	EncodingCase{65000, EncodingKind::EightBit},
	EncodingCase{1200, EncodingKind::EightBit},
	EncodingCase{931, EncodingKind::EightBit},
	EncodingCase{-1, EncodingKind::EightBit}));

TEST(DocumentWindow, ConstructionAsksCodePageAndLengthOnly) {
	TestDocument doc("0 HEAD\n", 1252);
	const DocumentWindow window(doc);
	ASSERT_EQ(doc.Calls().size(), 2u);
	EXPECT_EQ(doc.Calls()[0].operation, "CodePage");
	EXPECT_EQ(doc.Calls()[1].operation, "Length");
	EXPECT_EQ(window.documentLength, 7);
	// The start lies beyond the end, so no position is inside the window and the first CharAt has
	// to read a block.
	EXPECT_EQ(window.windowStart, 0x7FFFFFFF);
	EXPECT_EQ(window.windowEnd, 0);
	EXPECT_EQ(window.styleCount, 0);
	EXPECT_EQ(window.segmentStart, 0);
}

// The block from start up to, but not including, end is what the first request for the position
// asked must read.
struct RefillCase {
	std::size_t documentLength;
	Sci_Position asked;
	Sci_Position start;
	Sci_Position end;
};

class WindowRefill : public testing::TestWithParam<RefillCase> {};

// The block starts 500 bytes before the position and is 4000 long, moved as needed to stay inside
// the document. In 10000 bytes, position 2000 gives 1500 to 5500, while 9000 would give 8500 and
// is held back to 6000.
TEST_P(WindowRefill, ReadsTheBlockAroundThePosition) {
	const RefillCase &c = GetParam();
	const std::string text = NumberedText(c.documentLength);
	TestDocument doc(text);
	DocumentWindow window(doc);
	doc.ClearCalls();
	EXPECT_EQ(window.CharAt(c.asked, -1), static_cast<unsigned char>(text[static_cast<std::size_t>(c.asked)]));
	const auto reads = doc.CallsOf("GetCharRange");
	ASSERT_EQ(reads.size(), 1u);
	EXPECT_EQ(reads[0].args, (std::vector<std::int64_t>{c.start, c.end - c.start}));
	EXPECT_EQ(window.windowStart, c.start);
	EXPECT_EQ(window.windowEnd, c.end);
	// A zero follows the last byte read, even after a full block of 4000, so the buffer needs room
	// for one byte more than the block.
	EXPECT_EQ(window.readBuffer[c.end - c.start], 0);
	// Every position of the block is now answered without another read.
	for (Sci_Position p = c.start; p < c.end; p++) {
		ASSERT_EQ(window.CharAt(p, -1), static_cast<unsigned char>(text[static_cast<std::size_t>(p)])) << p;
	}
	EXPECT_EQ(doc.CallsOf("GetCharRange").size(), 1u);
}

// The pairs 500 and 501, and 6499 and 6500, sit on either side of the points where the block
// leaves the document's start and reaches its end. Documents of up to 4000 bytes are read whole.
INSTANTIATE_TEST_SUITE_P(Examples, WindowRefill, testing::Values(
	RefillCase{10000, 100, 0, 4000},
	RefillCase{10000, 2000, 1500, 5500},
	RefillCase{10000, 6500, 6000, 10000},
	RefillCase{10000, 9000, 6000, 10000},
	RefillCase{10000, 9999, 6000, 10000},
	RefillCase{10000, 0, 0, 4000},
	RefillCase{10000, 500, 0, 4000},
	RefillCase{10000, 501, 1, 4001},
	RefillCase{10000, 6499, 5999, 9999},
	RefillCase{3000, 0, 0, 3000},
	RefillCase{3000, 1500, 0, 3000},
	RefillCase{3000, 2999, 0, 3000},
	RefillCase{4000, 3999, 0, 4000},
	RefillCase{1, 0, 0, 1}));

TEST(DocumentWindow, RefillOf3000ByteDocumentIsAlwaysWhole) {
	TestDocument doc(NumberedText(3000));
	DocumentWindow window(doc);
	for (const Sci_Position p : {Sci_Position{0}, Sci_Position{1234}, Sci_Position{2999}, Sci_Position{3000}, Sci_Position{9000}, Sci_Position{-20}}) {
		doc.ClearCalls();
		// Called directly, Refill reads again even though the block is already loaded, and
		// positions outside the document still lead to a valid block.
		window.Refill(p);
		const auto reads = doc.CallsOf("GetCharRange");
		ASSERT_EQ(reads.size(), 1u);
		EXPECT_EQ(reads[0].args, (std::vector<std::int64_t>{0, 3000})) << p;
	}
}

// Reads happen at 0, at 4000 and at 7500. The second block starts at 4000 - 500 = 3500; the third
// would start at 7000 but is held to 6000, so that it ends with the document.
TEST(DocumentWindow, ForwardScanRefillsOnceEvery3500Bytes) {
	const std::string text = NumberedText(10000);
	TestDocument doc(text);
	DocumentWindow window(doc);
	std::string seen;
	for (Sci_Position p = 0; p < 10000; p++) {
		seen.push_back(static_cast<char>(window.CharAt(p, 0)));
	}
	EXPECT_EQ(seen, text);
	const auto reads = doc.CallsOf("GetCharRange");
	ASSERT_EQ(reads.size(), 3u);
	EXPECT_EQ(reads[0].args, (std::vector<std::int64_t>{0, 4000}));
	EXPECT_EQ(reads[1].args, (std::vector<std::int64_t>{3500, 4000}));
	EXPECT_EQ(reads[2].args, (std::vector<std::int64_t>{6000, 4000}));
}

TEST(DocumentWindow, CharAtOutsideGivesFallback) {
	TestDocument doc("0 HEAD\n\xff");
	DocumentWindow window(doc);
	EXPECT_EQ(window.CharAt(-1, 42), 42);
	// The extreme values would expose a range check that overflows when it adds to or subtracts
	// from the position.
	EXPECT_EQ(window.CharAt(PTRDIFF_MIN, 42), 42);
	EXPECT_EQ(window.CharAt(8, 42), 42);
	EXPECT_EQ(window.CharAt(PTRDIFF_MAX, ' '), ' ');
	EXPECT_EQ(window.CharAt(7, 42), 0xFF); // a byte, never negative
	EXPECT_EQ(window.CharAt(0, 42), '0');
	// The number of reads is left open. Whatever is read must be the whole 8 bytes, never a range
	// derived from an outside position.
	for (const auto &call : doc.CallsOf("GetCharRange")) {
		EXPECT_EQ(call.args, (std::vector<std::int64_t>{0, 8}));
	}
}

TEST(DocumentWindow, EmptyDocumentGivesFallbackEverywhere) {
	TestDocument doc("");
	DocumentWindow window(doc);
	for (const Sci_Position p : {Sci_Position{-1}, Sci_Position{0}, Sci_Position{1}, Sci_Position{5000}}) {
		EXPECT_EQ(window.CharAt(p, 7), 7);
	}
	// A read is tolerated here as long as it starts at 0 and asks for no bytes.
	for (const auto &call : doc.CallsOf("GetCharRange")) {
		EXPECT_EQ(call.args[0], 0);
		EXPECT_LE(call.args[1], 0);
	}
}

// Starts each test with styling begun at 0, a marker in every style byte and an empty log, so the
// tests see only their own calls and can tell untouched positions by 0x7f.
class WindowStyling : public testing::Test {
protected:
	WindowStyling() : doc(NumberedText(10000)), window(doc) {
		doc.FillStyles('\x7f');
		window.BeginStyling(0);
		doc.ClearCalls();
	}

	// Gives the style calls in order, each with its count of positions, so a test can compare both
	// the order and the sizes of what was sent.
	std::vector<std::string> StyleCalls() const {
		std::vector<std::string> found;
		for (const auto &call : doc.Calls()) {
			if (call.operation == "SetStyles" || call.operation == "SetStyleFor") {
				found.push_back(call.operation + " " + std::to_string(call.args[0]));
			}
		}
		return found;
	}

	// Must be declared before window, which is constructed from it.
	TestDocument doc;
	DocumentWindow window;
};

TEST_F(WindowStyling, BeginStylingSetsDocumentPosition) {
	window.BeginStyling(17);
	ASSERT_EQ(doc.Calls().size(), 1u);
	EXPECT_EQ(doc.Calls()[0].operation, "StartStyling");
	EXPECT_EQ(doc.Calls()[0].args[0], 17);
	EXPECT_EQ(window.segmentStart, 17);
	EXPECT_EQ(window.styleCount, 0);
}

// StyleTo takes the last position of the run, so 3989 means 3990 positions. Ten more would make
// 4000, which the buffer does not take, so the first run is sent and the ten are buffered alone.
TEST_F(WindowStyling, RunThatFillsBufferFlushesFirstThenBuffers) {
	window.StyleTo(3989, 5);
	EXPECT_EQ(window.styleCount, 3990);
	EXPECT_TRUE(StyleCalls().empty());
	window.StyleTo(3999, 6);
	EXPECT_EQ(StyleCalls(), (std::vector<std::string>{"SetStyles 3990"}));
	EXPECT_EQ(doc.CallsOf("SetStyles")[0].bytes, std::string(3990, '\x05'));
	EXPECT_EQ(window.styleCount, 10);
	// Counts the buffered run as done, although the document has received styles only up to 3990
	// so far.
	EXPECT_EQ(window.segmentStart, 4000);
	window.FlushStyles();
	EXPECT_EQ(StyleCalls(), (std::vector<std::string>{"SetStyles 3990", "SetStyles 10"}));
	EXPECT_EQ(doc.Styles().substr(0, 4001), std::string(3990, '\x05') + std::string(10, '\x06') + "\x7f");
}

// The longest run that still fits the buffer: nothing reaches the document until the flush.
TEST_F(WindowStyling, RunOf3999IsBuffered) {
	window.StyleTo(3998, 2);
	EXPECT_EQ(window.styleCount, 3999);
	EXPECT_TRUE(StyleCalls().empty());
	window.FlushStyles();
	EXPECT_EQ(StyleCalls(), (std::vector<std::string>{"SetStyles 3999"}));
	EXPECT_EQ(doc.Styles().substr(0, 4000), std::string(3999, '\x02') + "\x7f");
}

// One position more than the buffer takes, so the run bypasses it and leaves nothing for the later
// flush to send.
TEST_F(WindowStyling, RunOf4000GoesOutInOneSetStyleFor) {
	window.StyleTo(3999, 6);
	EXPECT_EQ(StyleCalls(), (std::vector<std::string>{"SetStyleFor 4000"}));
	EXPECT_EQ(doc.CallsOf("SetStyleFor")[0].args, (std::vector<std::int64_t>{4000, 6}));
	EXPECT_EQ(window.styleCount, 0);
	window.FlushStyles();
	EXPECT_EQ(StyleCalls().size(), 1u);
	EXPECT_EQ(doc.Styles().substr(0, 4001), std::string(4000, '\x06') + "\x7f");
}

// The ten buffered styles must go out before the long run. The document styles from its own
// current position, so sending the 5000 first would put them at 0 instead of 10.
TEST_F(WindowStyling, LongRunAfterBufferedStylesKeepsOrder) {
	window.StyleTo(9, 1);
	window.StyleTo(5009, 6);
	window.StyleTo(5010, 2);
	window.FlushStyles();
	EXPECT_EQ(StyleCalls(), (std::vector<std::string>{"SetStyles 10", "SetStyleFor 5000", "SetStyles 1"}));
	EXPECT_EQ(doc.Styles().substr(0, 5012), std::string(10, '\x01') + std::string(5000, '\x06') + "\x02\x7f");
}

TEST_F(WindowStyling, PositionBeforeSegmentChangesNothing) {
	window.StyleTo(-1, 3);
	EXPECT_EQ(window.segmentStart, 0);
	window.BeginStyling(5);
	doc.ClearCalls();
	// Position 4 is just before the segment start 5, so the run would be empty. Neither call may
	// move the segment back or buffer a style.
	window.StyleTo(4, 3);
	window.StyleTo(0, 3);
	EXPECT_EQ(window.segmentStart, 5);
	EXPECT_EQ(window.styleCount, 0);
	window.FlushStyles();
	EXPECT_TRUE(doc.Calls().empty());
	EXPECT_EQ(doc.Styles(), std::string(10000, '\x7f'));
}

TEST_F(WindowStyling, FlushWithNothingBufferedCallsNothing) {
	window.FlushStyles();
	EXPECT_TRUE(doc.Calls().empty());
}

// The document's styling position always equals segmentStart - styleCount,
// and every position receives the style of the run that covered it.
TEST_F(WindowStyling, RandomRunsKeepTheInvariant) {
	// The fixed seed repeats the same runs each time, so a failure can be reproduced.
	std::mt19937 random(12345);
	std::string expected;
	Sci_Position position = 0;
	while (position < 10000) {
		const int pick = static_cast<int>(random() % 10);
		// About seven in ten runs have 1 to 40 positions and fill the buffer gradually; the others
		// have up to 5000, so some can pass the 4000 limit and go out directly.
		Sci_Position run = pick < 7 ? static_cast<Sci_Position>(random() % 40) + 1 : static_cast<Sci_Position>(random() % 5000) + 1;
		// Cuts the last run so that it ends exactly at the document's end and the loop stops
		// there.
		if (position + run > 10000) {
			run = 10000 - position;
		}
		const char style = static_cast<char>(random() % 9);
		window.StyleTo(position + run - 1, style);
		expected.append(static_cast<std::size_t>(run), style);
		position += run;
		ASSERT_EQ(window.segmentStart, position);
		// The buffer never holds 4000 styles between calls, because a run that would bring it
		// there causes a flush first.
		ASSERT_LT(window.styleCount, 4000);
		ASSERT_EQ(doc.StylingPosition(), window.segmentStart - window.styleCount);
	}
	window.FlushStyles();
	EXPECT_EQ(doc.Styles(), expected);
	// The length of a run decides its route: up to 3999 positions travel as style bytes, and from
	// 4000 on as a single style with a count.
	for (const auto &call : doc.CallsOf("SetStyles")) {
		EXPECT_LE(call.args[0], 3999);
	}
	for (const auto &call : doc.CallsOf("SetStyleFor")) {
		EXPECT_GE(call.args[0], 4000);
	}
}

} // namespace
