// Every operation with odd arguments: nothing crashes, and the document is
// never read, styled or given a level outside itself.
#include "GedcomLineLexer.h"
#include "LexerExports.h"
#include "TestDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

// Put into every style before a pass, so that a test can see from it that nothing was written.
constexpr char untouched = '\x7f';

// Checks the call log of one Lex or Fold against the document's bounds, and
// that styles land only at positions the document has.
// The editor answers GetCharacterAndWidth at and past the end with 0 and
// width 1; a pass that reaches the end steps onto the end and once more, so
// its reads go up to two past the end. A start outside the document is read
// where it is.
void ExpectCallsInsideDocument(const TestDocument &doc, const std::string &context, Sci_PositionU start = 0) {
	// Signed, so that comparisons with the logged arguments work for negative values too.
	const std::int64_t length = static_cast<std::int64_t>(doc.Text().size());
	// Follows the document's own styling position: StartStyling sets it and each styling call
	// moves it on. After a start at 0, runs of 8 and 10 bytes bring it to 18, the end of the first
	// odd text.
	std::int64_t stylingPosition = 0;
	bool stylingStarted = false;
	for (const auto &call : doc.Calls()) {
		if (call.operation == "GetCharRange") {
			EXPECT_GE(call.args[0], 0) << context;
			EXPECT_GE(call.args[1], 0) << context;
			EXPECT_LE(call.args[0] + call.args[1], length) << context;
		} else if (call.operation == "StartStyling") {
			stylingPosition = call.args[0];
			stylingStarted = true;
		} else if (call.operation == "SetStyles" || call.operation == "SetStyleFor") {
			EXPECT_TRUE(stylingStarted) << context;
			// A styling call for no bytes counts as a failure too.
			EXPECT_GT(call.args[0], 0) << context;
			EXPECT_GE(stylingPosition, 0) << context;
			EXPECT_LE(stylingPosition + call.args[0], length) << context << " " << call.operation;
			stylingPosition += call.args[0];
		} else if (call.operation == "SetLevel") {
			EXPECT_GE(call.args[0], 0) << context;
			EXPECT_LT(call.args[0], doc.LineCount()) << context;
		} else if (call.operation == "GetLevel") {
			EXPECT_GE(call.args[0], 0) << context;
			EXPECT_LT(call.args[0], doc.LineCount()) << context;
		} else if (call.operation == "GetCharacterAndWidth" && start <= static_cast<Sci_PositionU>(length)) {
			// The start is compared unsigned, so one like SIZE_MAX lies past the end and turns
			// this check off for the whole log. The checks on styling and levels stay on.
			EXPECT_GE(call.args[0], 0) << context;
			EXPECT_LE(call.args[0], length + 2) << context;
		} else if (call.operation == "LineStart") {
			// Only the lower bound is checked, since a line number past the last line may be asked
			// for.
			EXPECT_GE(call.args[0], 0) << context;
		}
	}
}

// The start is unsigned and the length signed, as in the calls to Lex and Fold, so their sum can
// wrap around or fall below zero.
struct OddRange {
	Sci_PositionU start;
	Sci_Position length;
};

// The values are chosen around the first odd text of 18 bytes. 5 with -5 ends at 0 and 5 with -6
// before it; 3 with PTRDIFF_MAX exceeds the signed range; SIZE_MAX - 5 with 10 wraps around to 4,
// which looks like a valid end.
const OddRange oddRanges[] = {
	{0, -1},
	{0, -100},
	{0, PTRDIFF_MIN},
	{5, -3},
	{5, -5},
	{5, -6},
	{0, PTRDIFF_MAX},
	{3, PTRDIFF_MAX},
	{17, 1000},
	{18, 0},
	{18, 1},
	{19, 5},
	{1000, 10},
	{1000, -10},
	{SIZE_MAX, 0},
	{SIZE_MAX, 1},
	{SIZE_MAX, 2},
	{SIZE_MAX, 10},
	{SIZE_MAX, -1},
	{SIZE_MAX - 5, 10},
	{static_cast<Sci_PositionU>(PTRDIFF_MAX), 1},
	{static_cast<Sci_PositionU>(PTRDIFF_MIN) + 2, 5},
};

// Besides the whole text there is an empty one, a line that breaks off inside a pointer, and one
// whose last byte opens a UTF-8 character that never continues.
const char *const oddTexts[] = {
	"0 HEAD\r\n1 NOTE x\r\n", // 18 bytes
	"",
	"0 @I1",
	"1 NOTE @#D\xc3",
};

TEST(OddArguments, LexStaysInsideDocument) {
	// One single-byte code page, then UTF-8 and Shift_JIS, where a character can take several
	// bytes.
	for (const int codePage : {0, 65001, 932}) {
		for (const char *text : oddTexts) {
			for (const OddRange &range : oddRanges) {
				TestDocument doc(text, codePage);
				doc.FillStyles(untouched);
				// A new lexer for each range keeps one odd call from changing the outcome of the
				// next.
				GedcomLineLexer lexer;
				lexer.Lex(range.start, range.length, INT_MIN, &doc);
				const std::string context = "Lex cp " + std::to_string(codePage) + " start " + std::to_string(range.start) +
					" length " + std::to_string(range.length) + " text \"" + text + "\"";
				// The start is passed on so that character reads are left unchecked when it lies
				// outside the document.
				ExpectCallsInsideDocument(doc, context, range.start);
				EXPECT_EQ(doc.Styles().size(), doc.Text().size()) << context;
			}
		}
	}
}

TEST(OddArguments, FoldStaysInsideDocument) {
	for (const char *text : oddTexts) {
		for (const OddRange &range : oddRanges) {
			TestDocument doc(text);
			GedcomLineLexer lexer;
			lexer.Fold(range.start, range.length, INT_MAX, &doc);
			const std::string context = "Fold start " + std::to_string(range.start) + " length " + std::to_string(range.length) +
				" text \"" + text + "\"";
			// No start is given, so character reads stay bounded even when the range begins
			// outside the document.
			ExpectCallsInsideDocument(doc, context);
			EXPECT_TRUE(doc.CallsOf("StartStyling").empty()) << context;
		}
	}
}

// The starts whose signed form is the smallest position or one above it: the
// closing commit's step back must not wrap around to the largest position.
TEST(OddArguments, LexWithStartAtSignedMinimum) {
	for (const Sci_PositionU start : {static_cast<Sci_PositionU>(PTRDIFF_MIN), static_cast<Sci_PositionU>(PTRDIFF_MIN) + 1}) {
		// Each value is spelled as Sci_Position because a braced list in a for loop needs a single
		// element type.
		for (const Sci_Position length : {Sci_Position{0}, Sci_Position{5}, Sci_Position{-1}}) {
			TestDocument doc("0 HEAD\r\n1 NOTE x\r\n");
			doc.FillStyles(untouched);
			GedcomLineLexer lexer;
			lexer.Lex(start, length, 0, &doc);
			ExpectCallsInsideDocument(doc, "start " + std::to_string(start), start);
			// Both starts lie far outside the 18 bytes, so no style may change, whatever the
			// length.
			EXPECT_EQ(doc.Styles(), std::string(18, untouched));
		}
	}
}

// There is no result to check: the test passes when all four calls return, the last two with
// extreme ranges as well.
TEST(OddArguments, LexAndFoldWithoutDocument) {
	GedcomLineLexer lexer;
	lexer.Lex(0, 10, 0, nullptr);
	lexer.Fold(0, 10, 0, nullptr);
	lexer.Lex(SIZE_MAX, PTRDIFF_MIN, -1, nullptr);
	lexer.Fold(SIZE_MAX, PTRDIFF_MIN, -1, nullptr);
}

// A negative or empty range leaves every style as it was.
TEST(OddArguments, NegativeLengthStylesNothing) {
	TestDocument doc("0 HEAD\r\n1 NOTE x\r\n");
	doc.FillStyles(untouched);
	GedcomLineLexer lexer;
	// 8 is the start of the second line; the end, 8 - 4, falls inside the first.
	lexer.Lex(8, -4, 0, &doc);
	lexer.Lex(8, 0, 0, &doc);
	EXPECT_EQ(doc.Styles(), std::string(18, untouched));
	lexer.Fold(8, -4, 0, &doc);
	// Fold may still set levels for such a range, but for two lines at most.
	EXPECT_LE(doc.CallsOf("SetLevel").size(), 2u);
}

TEST(OddArguments, EveryLexerOperationOnce) {
	ILexer5 *lexer = CreateLexer("GEDCOM");
	ASSERT_NE(lexer, nullptr);
	EXPECT_EQ(lexer->Version(), 2);
	EXPECT_NE(lexer->PropertyNames(), nullptr);
	EXPECT_EQ(lexer->PropertyType(nullptr), 0);
	EXPECT_NE(lexer->DescribeProperty(nullptr), nullptr);
	EXPECT_EQ(lexer->PropertySet(nullptr, "x"), -1);
	EXPECT_EQ(lexer->PropertySet("x", nullptr), -1);
	EXPECT_NE(lexer->DescribeWordListSets(), nullptr);
	EXPECT_EQ(lexer->WordListSet(INT_MIN, nullptr), -1);
	EXPECT_EQ(lexer->WordListSet(INT_MAX, ""), -1);
	TestDocument doc("0 HEAD\n");
	lexer->Lex(SIZE_MAX, PTRDIFF_MIN, INT_MAX, &doc);
	lexer->Fold(SIZE_MAX, PTRDIFF_MAX, INT_MIN, &doc);
	// The log holds the calls of both Lex and Fold. The start given is past the end, so character
	// reads go unchecked here.
	ExpectCallsInsideDocument(doc, "ILexer5", SIZE_MAX);
	// An address with all bits set would most likely fault if it were read, so the pointer has to
	// be ignored.
	EXPECT_EQ(lexer->PrivateCall(INT_MIN, reinterpret_cast<void *>(~std::uintptr_t{0})), nullptr);
	EXPECT_EQ(lexer->LineEndTypesSupported(), 0);
	EXPECT_EQ(lexer->AllocateSubStyles(INT_MIN, INT_MAX), -1);
	EXPECT_EQ(lexer->SubStylesStart(INT_MAX), -1);
	EXPECT_EQ(lexer->SubStylesLength(INT_MIN), 0);
	EXPECT_EQ(lexer->StyleFromSubStyle(INT_MAX), INT_MAX);
	EXPECT_EQ(lexer->PrimaryStyleFromStyle(-1), -1);
	lexer->FreeSubStyles();
	lexer->SetIdentifiers(INT_MIN, nullptr);
	EXPECT_EQ(lexer->DistanceToSecondaryStyles(), 0);
	EXPECT_NE(lexer->GetSubStyleBases(), nullptr);
	EXPECT_EQ(lexer->NamedStyles(), 0);
	EXPECT_STREQ(lexer->NameOfStyle(INT_MIN), "");
	EXPECT_STREQ(lexer->TagsOfStyle(INT_MAX), "");
	EXPECT_STREQ(lexer->DescriptionOfStyle(-1), "");
	EXPECT_STREQ(lexer->GetName(), "GEDCOM");
	EXPECT_EQ(lexer->GetIdentifier(), 1000);
	EXPECT_STREQ(lexer->PropertyGet(nullptr), "");
	// Released by hand, and last, because every check above still uses the object.
	lexer->Release();
}

TEST(OddArguments, EveryExportOnce) {
	EXPECT_EQ(GetLexerCount(), 1);
	// One unit has room for the terminator alone, so the x must give way to a zero. UINT_MAX is
	// accepted as an index here, while GetLexerFactory answers null for it.
	char name[1] = {'x'};
	GetLexerName(UINT_MAX, name, 1);
	EXPECT_EQ(name[0], 0);
	GetLexerName(0, nullptr, -1);
	StatusTextUnit status[1] = {'x'};
	GetLexerStatusText(UINT_MAX, status, 1);
	EXPECT_EQ(status[0], 0);
	GetLexerStatusText(0, nullptr, INT_MIN);
	EXPECT_EQ(GetLexerFactory(UINT_MAX), nullptr);
	EXPECT_EQ(CreateLexer(nullptr), nullptr);
	EXPECT_EQ(CreateLexer(""), nullptr);
}

} // namespace
