// The lexer catalogue, the five exports and the neutral answers of the lexer
// object.
#include "CommonLexer.h"
#include "GedcomLineLexer.h"
#include "LexerCatalogue.h"
#include "LexerExports.h"
#include "TestDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Owns a lexer object for the length of a test and releases it the way the
// host does.
struct Released {
	// std::unique_ptr calls its deleter only for a pointer that is not null, so the check matters
	// only to a direct call.
	void operator()(ILexer5 *lexer) const {
		if (lexer) {
			lexer->Release();
		}
	}
};
using LexerHandle = std::unique_ptr<ILexer5, Released>;

// The ASSERT lines leave this helper only, not the test that called it: the failure is recorded
// and the caller goes on with its next line.
void ExpectGedcomLexer(ILexer5 *lexer) {
	ASSERT_NE(lexer, nullptr);
	EXPECT_STREQ(lexer->GetName(), "GEDCOM");
	EXPECT_EQ(lexer->GetIdentifier(), 1000);
	EXPECT_EQ(lexer->Version(), 2);
	// The cast proves the concrete type behind the interface and gives access to LineProgressCode,
	// which has to be 0 in an object that has lexed nothing.
	const auto *gedcom = dynamic_cast<GedcomLineLexer *>(lexer);
	ASSERT_NE(gedcom, nullptr);
	EXPECT_EQ(gedcom->LineProgressCode(), 0);
}

TEST(LexerCatalogue, CreateLexerMakesDistinctObjects) {
	const LexerHandle first(CreateLexer("GEDCOM"));
	const LexerHandle second(CreateLexer("GEDCOM"));
	ExpectGedcomLexer(first.get());
	ExpectGedcomLexer(second.get());
	// Both handles still hold their objects here. Had the first been released already, the
	// allocator could hand out the same address again and the comparison would prove nothing.
	EXPECT_NE(first.get(), second.get());
	// Every lexer answers the one static name.
	EXPECT_EQ(first->GetName(), second->GetName());
	// EXPECT_EQ on two char pointers compares addresses, not text, so a lexer that answered a copy
	// of the name would fail here while passing EXPECT_STREQ.
	EXPECT_EQ(first->GetName(), gedcomLexerName);
}

class CreateLexerRefuses : public testing::TestWithParam<std::string> {};

TEST_P(CreateLexerRefuses, AnyOtherName) {
	// A heap copy of exactly the text and its zero, so that a read past the
	// terminator shows up under the address sanitizer.
	const std::string &name = GetParam();
	// The vector holds size() + 1 characters, 7 for "gedcom" and 1 for the empty name.
	std::vector<char> exact(name.begin(), name.end());
	exact.push_back('\0');
	EXPECT_EQ(CreateLexer(exact.data()), nullptr);
}

// The short names catch a comparison that stops at the end of the argument, and "GEDCOMX" one that
// stops after six letters. Case, a space at either end and a byte above 0x7F must each be refused
// too. The escape in the last name ends before M, which is no hex digit.
INSTANTIATE_TEST_SUITE_P(Names, CreateLexerRefuses, testing::Values(
	"gedcom", "Gedcom", "GEDCOM ", "GEDCOMX", "GEDCOM5", "GEDCO", "G", "", " GEDCOM", "GEDC\xd3M"));

TEST(LexerCatalogue, CreateLexerWithNullAnswersNull) {
	EXPECT_EQ(CreateLexer(nullptr), nullptr);
}

TEST(LexerCatalogue, CreateLexerStopsAtTheTerminator) {
	// The array has 12 characters: six letters, a zero, "tail" and the closing zero. Only the six
	// letters before the first zero may count as the name.
	const char withTail[] = "GEDCOM\0tail";
	const LexerHandle lexer(CreateLexer(withTail));
	ExpectGedcomLexer(lexer.get());
}

TEST(LexerCatalogue, CountAndFactories) {
	EXPECT_EQ(GetLexerCount(), 1);
	const LexerFactoryFunction factory = GetLexerFactory(0);
	ASSERT_NE(factory, nullptr);
	// The export and the internal look-up must give the same function, here and for the refused
	// indexes below.
	EXPECT_EQ(factory, FactoryAt(0));
	EXPECT_EQ(factory, &NewGedcomLineLexer);
	const LexerHandle a(factory());
	const LexerHandle b(factory());
	ExpectGedcomLexer(a.get());
	ExpectGedcomLexer(b.get());
	EXPECT_NE(a.get(), b.get());
	// Index 1 is the first one past the single entry. 0x80000000 and UINT_MAX turn negative when
	// taken as a 32-bit int, so a signed check of index < 1 would let them through.
	for (const unsigned int index : {1u, 2u, 1000u, 0x7FFFFFFFu, 0x80000000u, UINT_MAX}) {
		EXPECT_EQ(GetLexerFactory(index), nullptr) << index;
		EXPECT_EQ(FactoryAt(index), nullptr) << index;
	}
}

// Three rounds put a creation after a release twice, with a pass over a document in between, so an
// object that has been used must not spoil the next one.
TEST(LexerCatalogue, ReleaseThenCreateAgain) {
	for (int i = 0; i < 3; i++) {
		ILexer5 *lexer = CreateLexer("GEDCOM");
		ASSERT_NE(lexer, nullptr);
		// The document is made inside the loop and outlives the Release below, so the lexer is
		// gone before the document is.
		TestDocument doc("0 HEAD\n");
		lexer->Lex(0, doc.Length(), 0, &doc);
		lexer->Release();
	}
}

// Bounded copies into a buffer with marker units around it: `guard` units
// before and after must never change.
template <typename Unit>
struct GuardedBuffer {
	static constexpr int guard = 4;
	// 0x55 is the letter U in ASCII. It occurs neither in "GEDCOM" nor in "GEDCOM file", so a unit
	// that was left alone cannot pass for a copied one.
	static constexpr Unit marker = static_cast<Unit>(0x55);

	// For a capacity of 10 this makes 18 units, all markers: 4 before, 10 to write into and 4
	// after.
	explicit GuardedBuffer(int capacity) : units(static_cast<std::size_t>(capacity + 2 * guard), marker) {
	}

	Unit *Data() {
		return units.data() + guard;
	}

	std::vector<Unit> units;
};

// What a bounded copy of text into n units leaves in the buffer.
template <typename Unit>
std::vector<Unit> ExpectedCopy(const std::basic_string<Unit> &text, int n) {
	// n must be at least 1, because the last unit is written below without a check;
	// CheckBoundedCopy calls this only for such n. Units that the copy does not reach keep the
	// marker.
	std::vector<Unit> expected(static_cast<std::size_t>(n), GuardedBuffer<Unit>::marker);
	// The terminator counts as part of the copy: 7 units for "GEDCOM".
	const int whole = static_cast<int>(text.size()) + 1;
	for (int i = 0; i < n && i < whole; i++) {
		expected[static_cast<std::size_t>(i)] = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : Unit{0};
	}
	// The last unit is zero whatever the length. With "GEDCOM" and n 4 this cuts the copy to "GED"
	// and a zero; with n 10 units 0 to 5 hold the name, unit 6 its zero, units 7 and 8 stay
	// markers and unit 9 is zero.
	expected[static_cast<std::size_t>(n - 1)] = 0;
	return expected;
}

// Unit is named by the caller, while Export is deduced, so one check serves both exports although
// their buffers may differ in type.
template <typename Unit, typename Export>
void CheckBoundedCopy(Export exportFunction, const std::basic_string<Unit> &text, unsigned int index, int n) {
	// A length below 1 still gets one unit between the guards, so that a stray terminator would be
	// seen.
	GuardedBuffer<Unit> buffer(n < 1 ? 1 : n);
	exportFunction(index, buffer.Data(), n);
	const std::vector<Unit> before(buffer.units.begin(), buffer.units.begin() + buffer.guard);
	EXPECT_EQ(before, std::vector<Unit>(buffer.guard, buffer.marker)) << "n " << n;
	const std::size_t body = static_cast<std::size_t>(n < 1 ? 1 : n);
	const std::vector<Unit> after(buffer.units.begin() + buffer.guard + static_cast<std::ptrdiff_t>(body), buffer.units.end());
	EXPECT_EQ(after, std::vector<Unit>(buffer.guard, buffer.marker)) << "n " << n;
	const std::vector<Unit> written(buffer.units.begin() + buffer.guard, buffer.units.begin() + buffer.guard + static_cast<std::ptrdiff_t>(body));
	if (n < 1) {
		// Not even a terminator may be written when the length leaves no room for it.
		EXPECT_EQ(written, std::vector<Unit>(1, buffer.marker)) << "n " << n;
	} else {
		EXPECT_EQ(written, ExpectedCopy(text, n)) << "n " << n;
	}
}

TEST(LexerExports, GetLexerNameBoundedCopy) {
	const std::string name = "GEDCOM";
	// The same name is expected for each index, so the export must not refuse one that the
	// catalogue lacks.
	for (const unsigned int index : {0u, 1u, UINT_MAX}) {
		// 6 cuts off the last letter to make room for the zero, 7 fits exactly, and from 8 on the
		// zero in the last unit is a second one.
		for (const int n : {1, 2, 4, 6, 7, 8, 10, 64}) {
			CheckBoundedCopy<char>(GetLexerName, name, index, n);
		}
	}
}

TEST(LexerExports, GetLexerNameLength10KeepsMarkers) {
	char buffer[10];
	std::memset(buffer, 'M', sizeof(buffer));
	GetLexerName(0, buffer, 10);
	// The explicit length 10 keeps the zeros inside the literal; without it the string would end
	// after "GEDCOM".
	EXPECT_EQ(std::string(buffer, 10), std::string("GEDCOM\0MM\0", 10));
}

TEST(LexerExports, GetLexerStatusTextBoundedCopy) {
	const std::basic_string<StatusTextUnit> status = {'G', 'E', 'D', 'C', 'O', 'M', ' ', 'f', 'i', 'l', 'e'};
	for (const unsigned int index : {0u, 7u, UINT_MAX}) {
		// The text has 11 units, so 11 loses its last letter, 12 fits exactly and 13 adds the
		// second zero.
		for (const int n : {1, 2, 6, 11, 12, 13, 20}) {
			CheckBoundedCopy<StatusTextUnit>(GetLexerStatusText, status, index, n);
		}
	}
}

TEST(LexerExports, BufferLengthBelowOneWritesNothing) {
	// INT_MIN is there because n - 1 would overflow: the length has to be tested before anything
	// is computed from it.
	for (const int n : {0, -1, -12, INT_MIN}) {
		CheckBoundedCopy<char>(GetLexerName, std::string("GEDCOM"), 0, n);
		// The empty text is never looked at, since CheckBoundedCopy compares with the marker when
		// n is below 1.
		CheckBoundedCopy<StatusTextUnit>(GetLexerStatusText, std::basic_string<StatusTextUnit>(), 0, n);
	}
}

TEST(LexerExports, NullBufferWritesNothing) {
	GetLexerName(0, nullptr, 10);
	GetLexerStatusText(0, nullptr, 10);
	// With a huge positive length only the null pointer itself can stop the copy.
	GetLexerName(0, nullptr, INT_MAX);
}

TEST(GedcomLineLexer, NeutralAnswers) {
	const LexerHandle handle(CreateLexer("GEDCOM"));
	ILexer5 *lexer = handle.get();
	ASSERT_NE(lexer, nullptr);
	EXPECT_STREQ(lexer->PropertyNames(), "");
	EXPECT_EQ(lexer->PropertyType("anything"), 0);
	EXPECT_EQ(lexer->PropertyType(nullptr), 0);
	EXPECT_STREQ(lexer->DescribeProperty("fold"), "");
	EXPECT_STREQ(lexer->DescribeProperty(nullptr), "");
	// In the Scintilla interface -1 says that the setting changed nothing, so the host has no
	// reason to lex again.
	EXPECT_EQ(lexer->PropertySet("fold", "1"), -1);
	EXPECT_EQ(lexer->PropertySet(nullptr, nullptr), -1);
	EXPECT_STREQ(lexer->DescribeWordListSets(), "");
	EXPECT_EQ(lexer->WordListSet(0, "HEAD TRLR"), -1);
	EXPECT_EQ(lexer->WordListSet(-1, nullptr), -1);
	int data = 0;
	EXPECT_EQ(lexer->PrivateCall(0, &data), nullptr);
	EXPECT_EQ(lexer->PrivateCall(-5, nullptr), nullptr);
	EXPECT_EQ(lexer->LineEndTypesSupported(), 0);
	EXPECT_EQ(lexer->AllocateSubStyles(2, 4), -1);
	EXPECT_EQ(lexer->SubStylesStart(2), -1);
	EXPECT_EQ(lexer->SubStylesLength(2), 0);
	// Without substyles each style number stands for itself, negative ones included.
	EXPECT_EQ(lexer->StyleFromSubStyle(42), 42);
	EXPECT_EQ(lexer->PrimaryStyleFromStyle(42), 42);
	EXPECT_EQ(lexer->StyleFromSubStyle(-7), -7);
	EXPECT_EQ(lexer->PrimaryStyleFromStyle(INT_MIN), INT_MIN);
	// These calls return nothing, so the test asks only that they come back, also with a null list
	// of identifiers.
	lexer->FreeSubStyles();
	lexer->SetIdentifiers(2, "HEAD");
	lexer->SetIdentifiers(2, nullptr);
	EXPECT_EQ(lexer->DistanceToSecondaryStyles(), 0);
	EXPECT_STREQ(lexer->GetSubStyleBases(), "");
	EXPECT_EQ(lexer->NamedStyles(), 0);
	// NamedStyles is 0, so style 0 is already out of range. The answer must be an empty string and
	// not null.
	for (const int style : {0, 8, 100, -1, INT_MIN, INT_MAX}) {
		ASSERT_NE(lexer->NameOfStyle(style), nullptr);
		EXPECT_STREQ(lexer->NameOfStyle(style), "") << style;
		ASSERT_NE(lexer->TagsOfStyle(style), nullptr);
		EXPECT_STREQ(lexer->TagsOfStyle(style), "") << style;
		ASSERT_NE(lexer->DescriptionOfStyle(style), nullptr);
		EXPECT_STREQ(lexer->DescriptionOfStyle(style), "") << style;
	}
	for (const char *key : {"fold", "", "lexer.gedcom.anything"}) {
		ASSERT_NE(lexer->PropertyGet(key), nullptr);
		EXPECT_STREQ(lexer->PropertyGet(key), "");
	}
	EXPECT_STREQ(lexer->PropertyGet(nullptr), "");
	// Nothing above changed the object.
	EXPECT_STREQ(lexer->GetName(), "GEDCOM");
	EXPECT_EQ(lexer->GetIdentifier(), 1000);
	EXPECT_EQ(lexer->NamedStyles(), 0);
}

// The first value of each entry equals its place in the array, which the tests rely on when they
// compare style 2 with threeStyles[2].
const StyleClass threeStyles[] = {
	{0, "default", "", "Whitespace"},
	{1, "keyword", "keyword", "Keywords"},
	{2, "comment", "comment line", "Comments"},
};

// The smallest concrete lexer: everything but Lex and PropertyGet is
// CommonLexer's own.
class ThreeStyleLexer : public CommonLexer {
public:
	// The 3 has to match the length of threeStyles, as it is the bound that NamedStyles reports.
	ThreeStyleLexer() noexcept : CommonLexer("three", 77, threeStyles, 3) {
	}
	void SCI_METHOD Lex(Sci_PositionU, Sci_Position, int, IDocument *) override {
	}
	const char *SCI_METHOD PropertyGet(const char *) override {
		return "";
	}
};

// Replaces NamedStyles, which must then bound the three look-ups as well.
class TwoOfThreeStyleLexer : public ThreeStyleLexer {
public:
	int SCI_METHOD NamedStyles() noexcept override {
		return 2;
	}
};

TEST(CommonLexer, StyleTableOfThree) {
	const LexerHandle handle(new ThreeStyleLexer());
	ILexer5 *lexer = handle.get();
	// 3 is CommonLexer's own answer, as this class does not replace Version; the GEDCOM lexer
	// answers 2.
	EXPECT_EQ(lexer->Version(), 3);
	EXPECT_STREQ(lexer->GetName(), "three");
	EXPECT_EQ(lexer->GetIdentifier(), 77);
	EXPECT_EQ(lexer->NamedStyles(), 3);
	// These three compare addresses: the look-ups hand out the table's own strings, not copies.
	EXPECT_EQ(lexer->NameOfStyle(2), threeStyles[2].name);
	EXPECT_EQ(lexer->TagsOfStyle(2), threeStyles[2].tags);
	EXPECT_EQ(lexer->DescriptionOfStyle(2), threeStyles[2].description);
	EXPECT_STREQ(lexer->NameOfStyle(0), "default");
	EXPECT_STREQ(lexer->TagsOfStyle(1), "keyword");
	for (const int style : {3, 4, 100, -1, INT_MIN, INT_MAX}) {
		EXPECT_STREQ(lexer->NameOfStyle(style), "") << style;
		EXPECT_STREQ(lexer->TagsOfStyle(style), "") << style;
		EXPECT_STREQ(lexer->DescriptionOfStyle(style), "") << style;
	}
}

TEST(CommonLexer, ReplacedNamedStylesBoundsTheLookUps) {
	const LexerHandle handle(new TwoOfThreeStyleLexer());
	EXPECT_EQ(handle->NamedStyles(), 2);
	EXPECT_STREQ(handle->NameOfStyle(1), "keyword");
	// Style 2 is still in the table, but the replaced count of 2 puts it just out of range. A
	// look-up bounded by the 3 given to the constructor would answer "comment".
	EXPECT_STREQ(handle->NameOfStyle(2), "");
	EXPECT_STREQ(handle->DescriptionOfStyle(2), "");
}

TEST(CommonLexer, FoldDoesNothing) {
	const LexerHandle handle(new ThreeStyleLexer());
	TestDocument doc("0 HEAD\n1 NOTE\n");
	// 14 is the whole document, two lines of 7 bytes, so the empty call log is not owed to an
	// empty range.
	handle->Fold(0, 14, 0, &doc);
	EXPECT_TRUE(doc.Calls().empty());
	EXPECT_EQ(handle->PropertySet("a", "b"), -1);
	EXPECT_EQ(handle->WordListSet(1, "x"), -1);
	EXPECT_EQ(handle->PrivateCall(1, nullptr), nullptr);
}

} // namespace
