// The GEDCOM line scanner: the styles of whole lines, each line checked by
// itself, inside a larger document and as a range of its own.
#include "GedcomLineLexer.h"
#include "GedcomStyles.h"
#include "TestDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace GedcomStyle;

// Fill value for bytes no lexer call has written yet. It must differ from the styles in the
// tables, because Digits prints it as a dot and the range tests count those dots.
constexpr char untouched = '\x7f';

// A run of bytes that share one expected style. Adjacent pieces join without a gap, so the split
// between pieces is where the style must change.
struct Piece {
	std::string text;
	int style;
};

// One row of the table. Text and expected styles both come from the same pieces, so the two
// strings cannot differ in length.
struct LineCase {
	const char *name;
	std::vector<Piece> pieces;

	std::string Text() const {
		std::string text;
		for (const Piece &piece : pieces) {
			text += piece.text;
		}
		return text;
	}

	std::string Styles() const {
		std::string styles;
		for (const Piece &piece : pieces) {
			// One style per byte, not per character: a four-byte tag adds four entries, and CR LF
			// adds two.
			styles.append(piece.text.size(), static_cast<char>(piece.style));
		}
		return styles;
	}

	// Tells the tests whether more text may follow this case. A case without a line end would
	// merge with whatever came after it, so such a case has to stay last in its document.
	bool EndsWithLineEnd() const {
		const std::string text = Text();
		return !text.empty() && (text.back() == '\n' || text.back() == '\r');
	}
};

// GoogleTest finds this overload through the argument's type and prints the case by name in
// failure messages instead of dumping its bytes.
void PrintTo(const LineCase &c, std::ostream *os) {
	*os << c.name;
}

// Styles as digits, so a mismatch reads position by position.
std::string Digits(const std::string &styles) {
	std::string digits;
	for (const char style : styles) {
		// A level, a space, a tag letter and an unwritten byte, for example, read as "102.".
		digits.push_back(style == untouched ? '.' : static_cast<char>('0' + style));
	}
	return digits;
}

// A new lexer for each call, so no state can carry over from one call to the next. Tests that want
// a reused lexer create their own.
void Lex(TestDocument &doc, Sci_PositionU start, Sci_Position length, int initialStyle = 0) {
	GedcomLineLexer lexer;
	lexer.Lex(start, length, initialStyle, &doc);
}

std::string LexWhole(const std::string &text, int codePage = 0, int initialStyle = 0) {
	TestDocument doc(text, codePage);
	// Filling first makes a byte the lexer skips show up as a dot. Otherwise it might pass for
	// style 0, which is a legitimate result.
	doc.FillStyles(untouched);
	Lex(doc, 0, doc.Length(), initialStyle);
	return Digits(doc.Styles());
}

// Must stay above lineCases: both are built at run time, in the order they stand in this file, and
// the table copies this string.
const std::string CrLf = "\r\n";

// Expected styles line by line. A row may hold two lines, as OpenXrefAtLf does, to show that the
// second starts afresh. An open field marks the line-end byte that breaks it: in OpenXrefAtCrLf
// the CR is Invalid and the LF Default. Where a hex escape is followed by a letter that is also a
// hex digit, the literal is split, since "\x01c" would be read as one escape. No row begins with a
// bare LF, which would join a CR ending the row before it when the rows are concatenated.
const std::vector<LineCase> lineCases = {
	{"HeadCrLf", {{"0", Level}, {" ", Default}, {"HEAD", Tag}, {CrLf, Default}}},
	{"HeadLf", {{"0", Level}, {" ", Default}, {"HEAD", Tag}, {"\n", Default}}},
	{"DoubleDigitLevel", {{"00", Level}, {" ", Default}, {"HEAD", Tag}, {CrLf, Default}}},
	{"XrefAndTag", {{"0", Level}, {" ", Default}, {"@I1@", Id}, {" ", Default}, {"INDI", Tag}, {CrLf, Default}}},
	{"ValueText", {{"1", Level}, {" ", Default}, {"NAME", Tag}, {" ", Default}, {"John /Smith/", Value}, {CrLf, Default}}},
	{"Pointer", {{"1", Level}, {" ", Default}, {"FAMS", Tag}, {" ", Default}, {"@F1@", Pointer}, {CrLf, Default}}},
	{"EscapeThenValue", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DJULIAN@", Escape}, {" 1700", Value}, {CrLf, Default}}},
	{"UserTag", {{"1", Level}, {" ", Default}, {"_UID", UserTag}, {" ", Default}, {"1234", Value}, {CrLf, Default}}},
	{"DoubledAtInValue", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"a@@b", Value}, {CrLf, Default}}},
	{"LetterForLevel", {{"X HEAD", Invalid}, {CrLf, Default}}},
	{"ControlInValue", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"a\tb", Value}, {"\x01" "c", Invalid}, {CrLf, Default}}},
	{"LastLineWithoutLineEnd", {{"10", Level}, {" ", Default}, {"CONT", Tag}, {" ", Default}, {"x", Value}}},
	{"LeadingSpaces", {{"  ", Default}, {"0", Level}, {" ", Default}, {"HEAD", Tag}, {CrLf, Default}}},
	{"LeadingTab", {{"\t0 HEAD", Invalid}, {CrLf, Default}}},
	{"EmptyLine", {{CrLf, Default}}},
	{"LevelAlone", {{"0", Level}, {CrLf, Default}}},
	{"TagGlued", {{"0", Level}, {"HEAD", Invalid}, {CrLf, Default}}},
	{"TabAfterTag", {{"1", Level}, {" ", Default}, {"NAME", Tag}, {"\tJohn", Invalid}, {CrLf, Default}}},
	{"TabAfterTagSpace", {{"1", Level}, {" ", Default}, {"NAME", Tag}, {" ", Default}, {"\tJohn", Value}, {CrLf, Default}}},
	{"TwoSpacesBeforeValue", {{"1", Level}, {" ", Default}, {"NAME", Tag}, {"  ", Default}, {"John", Value}, {CrLf, Default}}},
	{"DigitTag", {{"1", Level}, {" ", Default}, {"2", Tag}, {" ", Default}, {"X", Value}, {CrLf, Default}}},
	{"PointerTrailingSpaces", {{"1", Level}, {" ", Default}, {"FAMS", Tag}, {" ", Default}, {"@F1@  ", Pointer}, {CrLf, Default}}},
	{"TextAfterPointer", {{"1", Level}, {" ", Default}, {"FAMS", Tag}, {" ", Default}, {"@F1@ ", Pointer}, {"x", Invalid}, {CrLf, Default}}},
	{"PointerWithColon", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"@N:1@", Pointer}, {CrLf, Default}}},
	{"OpenPointerAtCrLf", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"@", Pointer}, {"\r", Invalid}, {"\n", Default}}},
	{"DoubledAtValue", {{"1", Level}, {" ", Default}, {"FAMS", Tag}, {" ", Default}, {"@@", Value}, {CrLf, Default}}},
	{"PointerInsideText", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"see @I1@ here", Value}, {CrLf, Default}}},
	{"SpaceInXref", {{"0", Level}, {" ", Default}, {"@I 1@", Id}, {" ", Default}, {"INDI", Tag}, {CrLf, Default}}},
	{"ColonInXref", {{"0", Level}, {" ", Default}, {"@I", Id}, {":1@ INDI", Invalid}, {CrLf, Default}}},
	{"EmptyXref", {{"0", Level}, {" ", Default}, {"@", Id}, {"@ INDI", Invalid}, {CrLf, Default}}},
	{"OpenXrefAtCrLf", {{"0", Level}, {" ", Default}, {"@I1 INDI", Id}, {"\r", Invalid}, {"\n", Default}}},
	{"OpenXrefAtLf", {{"0", Level}, {" ", Default}, {"@I1", Id}, {"\n", Invalid}, {"1", Level}, {" ", Default}, {"X", Tag}, {"\n", Default}}},
	{"XrefAlone", {{"0", Level}, {" ", Default}, {"@I1@", Id}, {CrLf, Default}}},
	{"SkippedAfterXref", {{"0", Level}, {" ", Default}, {"@I1@", Id}, {" !", Default}, {"INDI", Tag}, {CrLf, Default}}},
	{"SecondXref", {{"0", Level}, {" ", Default}, {"@I1@", Id}, {" @", Default}, {"I2", Tag}, {"@ INDI", Invalid}, {CrLf, Default}}},
	{"XrefUserTag", {{"0", Level}, {" ", Default}, {"@X1@", Id}, {" ", Default}, {"_CUSTOM", UserTag}, {CrLf, Default}}},
	{"TabAfterXref", {{"0", Level}, {" ", Default}, {"@I1@", Id}, {"\tINDI", Invalid}, {CrLf, Default}}},
	{"SpaceOnlyXref", {{"0", Level}, {" ", Default}, {"@ @", Id}, {" ", Default}, {"INDI", Tag}, {CrLf, Default}}},
	{"BangInXref", {{"0", Level}, {" ", Default}, {"@", Id}, {"!x@ X", Invalid}, {CrLf, Default}}},
	{"UserTagUnderscores", {{"1", Level}, {" ", Default}, {"__X_9", UserTag}, {" ", Default}, {"v", Value}, {CrLf, Default}}},
	{"PointerBangColon", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"@!x:@", Pointer}, {CrLf, Default}}},
	{"TabAfterPointer", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"@F1@", Pointer}, {"\tx", Invalid}, {CrLf, Default}}},
	{"TripleAt", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"@@@", Value}, {CrLf, Default}}},
	{"EmptyEscape", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#@", Escape}, {" 1700", Value}, {CrLf, Default}}},
	{"EscapeWithSpace", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DFRENCH R@", Escape}, {" 1 VEND 1", Value}, {CrLf, Default}}},
	{"EscapeDoubledAt", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DA@@B@", Escape}, {" 1", Value}, {CrLf, Default}}},
	{"EscapeStartingDoubledAt", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#@@X@", Escape}, {" 5", Value}, {CrLf, Default}}},
	{"EscapeUnderscore", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#_A@", Escape}, {CrLf, Default}}},
	{"EscapeBang", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#", Escape}, {"!A@", Invalid}, {CrLf, Default}}},
	{"EscapeSpaceFirst", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#", Escape}, {" X@", Invalid}, {CrLf, Default}}},
	{"EscapeColon", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#D", Escape}, {":X@", Invalid}, {CrLf, Default}}},
	{"OpenEscapeAtCrLf", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"@#", Escape}, {"\r", Invalid}, {"\n", Default}}},
	{"EscapeAlone", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DJULIAN@", Escape}, {CrLf, Default}}},
	{"EscapeAloneLf", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DJULIAN@", Escape}, {"\n", Default}, {"3", Level}, {" ", Default}, {"XY", Tag}, {"\n", Default}}},
	{"ControlAfterEscape", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DJULIAN@", Escape}, {"\x01", Value}, {CrLf, Default}}},
	{"LoneCrLines", {{"1", Level}, {" ", Default}, {"NAME", Tag}, {" ", Default}, {"x", Value}, {"\r", Default}, {"next", Invalid}, {"\r", Default}}},
	{"Latin1Value", {{"1", Level}, {" ", Default}, {"NAME", Tag}, {" ", Default}, {"J\xe9r\xf4me", Value}, {CrLf, Default}}},
	{"Latin1InTag", {{"1", Level}, {" ", Default}, {"N", Tag}, {"\xe9 X", Invalid}, {CrLf, Default}}},
	// Further shapes of the same rules.
	{"OpenXrefAtEnd", {{"0", Level}, {" ", Default}, {"@I1", Id}}},
	{"OpenPointerAtEnd", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"@P1", Pointer}}},
	{"OpenEscapeAtEnd", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DJUL", Escape}}},
	{"OpenXrefAtLoneCr", {{"0", Level}, {" ", Default}, {"@I1", Id}, {"\r", Invalid}, {"1", Level}, {" ", Default}, {"X", Tag}, {"\r", Default}}},
	{"ControlAfterXrefSkipped", {{"0", Level}, {" ", Default}, {"@I1@", Id}, {" \x01#\xe9", Default}, {"INDI", Tag}, {CrLf, Default}}},
	{"DelInTag", {{"1", Level}, {" ", Default}, {"NA", Tag}, {"\x7f" "ME", Invalid}, {CrLf, Default}}},
	{"ControlAfterTag", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"\x02x", Invalid}, {CrLf, Default}}},
	{"HighByteValue", {{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"\xff\x80", Value}, {CrLf, Default}}},
	{"DoubleSpaceAfterLevel", {{"1", Level}, {"  ", Default}, {"NOTE", Tag}, {CrLf, Default}}},
	{"HashAfterLevel", {{"1", Level}, {" ", Default}, {"#", Invalid}, {CrLf, Default}}},
	{"EscapeDigitsAndSpace", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#D1 2@", Escape}, {"x", Value}, {CrLf, Default}}},
	{"EscapeTabInside", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DA", Escape}, {"\tB@", Invalid}, {CrLf, Default}}},
	{"LineEndAfterEscapeCr", {{"2", Level}, {" ", Default}, {"DATE", Tag}, {" ", Default}, {"@#DJULIAN@", Escape}, {"\r", Default}, {"3", Level}, {"\r", Default}}},
	{"SpaceOnlyLine", {{"   ", Default}, {CrLf, Default}}},
	{"PointerClosingThenAt", {{"1", Level}, {" ", Default}, {"FAMS", Tag}, {" ", Default}, {"@F1@", Pointer}, {"@", Invalid}, {CrLf, Default}}},
	{"TagEndsAtCr", {{"0", Level}, {" ", Default}, {"TRLR", Tag}, {"\r", Default}}},
};

// Runs each table row through the four TEST_P bodies below: alone, between neighbours, as a
// partial range and in a UTF-8 document.
class ScannerLines : public testing::TestWithParam<LineCase> {};

TEST_P(ScannerLines, ByItself) {
	const LineCase &c = GetParam();
	EXPECT_EQ(LexWhole(c.Text()), Digits(c.Styles()));
}

// The same line between two ordinary lines; the neighbours keep their own
// styles, so nothing leaks from the line into the next.
TEST_P(ScannerLines, InsideLargerDocument) {
	const LineCase &c = GetParam();
	const std::string before = "0 HEAD\r\n1 NOTE x\r\n";
	const std::string beforeStyles = Digits(LineCase{"", {{"0", Level}, {" ", Default}, {"HEAD", Tag}, {CrLf, Default},
		{"1", Level}, {" ", Default}, {"NOTE", Tag}, {" ", Default}, {"x", Value}, {CrLf, Default}}}.Styles());
	// Text is added only after a case that has a line end. After "0 @I1", for instance, an
	// appended "0 TRLR" would become part of the open xref and change the expected styles.
	const std::string after = c.EndsWithLineEnd() ? "0 TRLR\r\n" : "";
	// The digits for "0 TRLR" CR LF: level, space, four tag letters and two line-end bytes.
	const std::string afterStyles = after.empty() ? "" : "10222200";
	EXPECT_EQ(LexWhole(before + c.Text() + after), beforeStyles + Digits(c.Styles()) + afterStyles);
}

// A range that covers exactly the line styles it as above and touches nothing
// before or after it.
TEST_P(ScannerLines, AsRangeOfItsOwn) {
	const LineCase &c = GetParam();
	const std::string before = "0 HEAD\r\n";
	const std::string after = c.EndsWithLineEnd() ? "0 TRLR\r\n" : "";
	TestDocument doc(before + c.Text() + after);
	doc.FillStyles(untouched);
	const Sci_Position length = static_cast<Sci_Position>(c.Text().size());
	// The range starts at byte 8, just after "0 HEAD" CR LF. For HeadLf, with 7 bytes, the result
	// must be eight dots, "1022220" and eight more dots.
	Lex(doc, before.size(), length);
	const std::string expected = std::string(before.size(), '.') + Digits(c.Styles()) + std::string(after.size(), '.');
	EXPECT_EQ(Digits(doc.Styles()), expected);
}

// In a UTF-8 document ASCII is the same, and each byte that is no valid
// UTF-8 reads as a one-byte character beyond ASCII, as in an 8-bit document.
TEST_P(ScannerLines, SameInUtf8Document) {
	const LineCase &c = GetParam();
	// 65001 is the code page number for UTF-8; the default 0 used by the other tests means a
	// single-byte document.
	EXPECT_EQ(LexWhole(c.Text(), 65001), Digits(c.Styles()));
}

// The row's name becomes part of the test name, so GoogleTest requires it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ScannerLines, testing::ValuesIn(lineCases),
	[](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(Scanner, Utf8ValueGivesEveryByteTheStyle) {
	// "1 NAME Jérôme" CR LF: é and ô are two bytes each.
	const std::string text = "1 NAME J\xc3\xa9r\xc3\xb4me\r\n";
	// The value is 8 bytes long for 6 characters, so eight sixes are expected between the space
	// and the line end.
	EXPECT_EQ(LexWhole(text, 65001), "10222206666666600");
}

// A character beyond ASCII cannot continue a tag, xref, pointer or escape. Its lead byte already
// turns Invalid, and so does the rest of the line up to the line end: in the first case N keeps
// style 2 and the next four bytes become 5.
TEST(Scanner, Utf8CharacterBreaksFieldsAtItsFirstByte) {
	EXPECT_EQ(LexWhole("1 N\xc3\xa9 X\r\n", 65001), "102555500");
	EXPECT_EQ(LexWhole("0 @I\xc3\xa9@ INDI\n", 65001), "1033555555550");
	EXPECT_EQ(LexWhole("1 FAMS @F\xe2\x82\xac@\n", 65001), "10222204455550");
	EXPECT_EQ(LexWhole("2 DATE @#D\xc3\xa9@\n", 65001), "10222207775550");
	// A stray trail byte after a level breaks the line like any other.
	EXPECT_EQ(LexWhole("1\xa9\n", 65001), "150");
}

// Code page 932 makes the lexer take lead and trail byte together, so both must get the same
// style: four value bytes for two characters, or two Invalid bytes after the tag letter.
TEST(Scanner, DoubleByteValueAndTag) {
	// Shift_JIS: 0x82 0xA0 is one character.
	EXPECT_EQ(LexWhole("1 NAME \x82\xa0\x82\xa2\r\n", 932), "1022220666600");
	EXPECT_EQ(LexWhole("1 N\x82\xa0\r\n", 932), "1025500");
}

// Each line is styled from its own text, so the style a caller passes in must not matter. The list
// mixes numbers that occur in the expected strings, such as 1 and 7, with 200 and -1.
TEST(Scanner, InitialStyleIsIgnored) {
	const std::string text = "0 HEAD\r\n1 NOTE @#DX@ a\r\n0 @I1 X\r\nX\r\n";
	const std::string expected = LexWhole(text);
	for (const int initialStyle : {1, 3, 5, 7, 8, 200, -1}) {
		EXPECT_EQ(LexWhole(text, 0, initialStyle), expected) << initialStyle;
	}
}

// A range is always read as if it began at a line start. "John" should have been a value, but J
// cannot open a level, so the four letters become Invalid. Callers who want the styles of a whole
// pass have to start at the beginning of a line.
TEST(Scanner, RangeBeginningInsideLine) {
	const std::string text = "0 HEAD\r\n1 NAME John\r\n";
	TestDocument doc(text);
	doc.FillStyles(untouched);
	const Sci_PositionU j = text.find('J');
	Lex(doc, j, static_cast<Sci_Position>(text.size() - j));
	EXPECT_EQ(Digits(doc.Styles()), std::string(j, '.') + "555500");
}

// Here the misplaced start still gives a well-formed line, so the result is plausible but differs
// from a full pass, which would style "12 x" as a value.
TEST(Scanner, RangeBeginningInsideLineAtDigitOrSpace) {
	const std::string text = "1 NAME 12 x\r\n";
	TestDocument doc(text);
	doc.FillStyles(untouched);
	Lex(doc, 6, 7);
	// From the space: DEFAULT, then "12" as a level and " x" as a tag.
	EXPECT_EQ(Digits(doc.Styles()), "......0110200");
}

// When the first character of a two-character step is the last of the range,
// the second one is left to the next call.
TEST(Scanner, PairAtRangeEndLeavesSecondCharacter) {
	const std::string opening = "2 DATE @#DJULIAN@ 1\n";
	TestDocument doc(opening);
	doc.FillStyles(untouched);
	// Eight bytes end on the "@" that opens the escape. It is already styled as Escape because the
	// "#" behind it is looked at, yet that "#" must stay unwritten.
	Lex(doc, 0, 8);
	EXPECT_EQ(Digits(doc.Styles()), "10222207" + std::string(12, '.'));

	const std::string doubled = "2 DATE @#A@@B@ 1\n";
	TestDocument second(doubled);
	second.FillStyles(untouched);
	// Eleven bytes end on the first "@" of the doubled pair. The second lies outside the range, so
	// it and the five bytes after it keep the fill value.
	Lex(second, 0, 11);
	EXPECT_EQ(Digits(second.Styles()), "10222207777" + std::string(6, '.'));
}

// A call on a fresh lexer and the line progress code it should end with.
struct ProgressCase {
	std::string text;
	Sci_PositionU start;
	Sci_Position length;
	int code;
};

// The call leaves lineProgress at the last code it reached.
TEST(Scanner, LineProgressAfterCall) {
	// The outcome depends on the character behind the range as well as on the range itself. The 12
	// bytes "1 NOTE @F1@ " end in AfterPointer when an LF follows, but in LineInvalid when the
	// document stops there, because the 0 read past the end breaks the line.
	const ProgressCase cases[] = {
		{"0 HEAD\n1 X\n", 0, 7, AfterTag},
		{"0 HEAD\n1 X\n", 0, 4, InTag},
		{"1 NOTE @F1@ ", 0, 12, LineInvalid},
		{"1 NOTE @F1@ \n0 X\n", 0, 12, AfterPointer},
		{"2 DATE @#DX@ 1\n", 0, 12, AfterEscape},
		{"2 DATE @#DX@ 1\n", 0, 13, InValue},
		{"0 @I1@ X\n", 0, 4, InXref},
		{"0 @I1@ X\n", 0, 6, AfterXref},
		{"0 HEAD\n", 0, 1, InLevel},
		{"0 HEAD\n", 0, 2, AfterLevel},
		{"0 HEAD\n", 0, 7, LineInvalid}, // the extra position's 0 breaks the next line
	};
	for (const ProgressCase &c : cases) {
		TestDocument doc(c.text);
		GedcomLineLexer lexer;
		lexer.Lex(c.start, c.length, 0, &doc);
		EXPECT_EQ(lexer.LineProgressCode(), c.code) << c.text << " length " << c.length;
	}
}

TEST(Scanner, EmptyRangeStylesNothing) {
	TestDocument doc("0 HEAD\r\n1 NAME x\r\n");
	doc.FillStyles(untouched);
	// Clears the record so that the checks below see only calls made by Lex.
	doc.ClearCalls();
	Lex(doc, 8, 0);
	EXPECT_EQ(Digits(doc.Styles()), std::string(18, '.'));
	EXPECT_TRUE(doc.CallsOf("SetStyles").empty());
	EXPECT_TRUE(doc.CallsOf("SetStyleFor").empty());
}

// The smallest inputs, where the look at the next character falls past the end at once. "@" is
// Invalid because a line has to open with a level or spaces, and a lone CR counts as a line end.
TEST(Scanner, OneCharacterDocuments) {
	EXPECT_EQ(LexWhole("0"), "1");
	EXPECT_EQ(LexWhole(" "), "0");
	EXPECT_EQ(LexWhole("@"), "5");
	EXPECT_EQ(LexWhole("\n"), "0");
	EXPECT_EQ(LexWhole("\r"), "0");
	EXPECT_EQ(LexWhole(""), "");
}

TEST(Scanner, EmptyDocumentStylesNothing) {
	TestDocument doc("");
	Lex(doc, 0, 0);
	EXPECT_TRUE(doc.CallsOf("SetStyles").empty());
	EXPECT_TRUE(doc.CallsOf("SetStyleFor").empty());
}

// A long run reaches the document in several blocks and styles as a short one.
TEST(Scanner, LongValueRun) {
	// The lengths sit just below, at and above 4000, and 12345 needs several blocks, so a mistake
	// at a block border would show as a wrong or missing style.
	for (const std::size_t valueLength : {std::size_t{3990}, std::size_t{3999}, std::size_t{4000}, std::size_t{4001}, std::size_t{12345}}) {
		const std::string text = "1 NOTE " + std::string(valueLength, 'v') + "\r\n0 TRLR\r\n";
		TestDocument doc(text);
		doc.FillStyles(untouched);
		Lex(doc, 0, doc.Length());
		EXPECT_EQ(Digits(doc.Styles()), "1022220" + std::string(valueLength, '6') + "00" + "10222200") << valueLength;
		for (const auto &call : doc.CallsOf("SetStyles")) {
			EXPECT_LE(call.args[0], 3999);
		}
		// Adds up the lengths passed to both write operations. The styles above show that no byte
		// was missed, so a total equal to the document length means that none was written twice.
		Sci_Position handed = 0;
		for (const auto &call : doc.Calls()) {
			if (call.operation == "SetStyles" || call.operation == "SetStyleFor") {
				handed += call.args[0];
			}
		}
		EXPECT_EQ(handed, doc.Length());
	}
}

// An 8-bit document is read in blocks of 4000 bytes, 3500 apart; a UTF-8 one
// character by character.
TEST(Scanner, ReadsEightBitTextInBlocks) {
	std::string text;
	while (text.size() < 10000) {
		text += "1 NOTE abcdefghijklmnopqrstuvwxyz\n";
	}
	// Cut to exactly 10000 bytes with a line end last, since the offsets expected below depend on
	// the document length.
	text.resize(10000 - 1);
	text += "\n";
	TestDocument doc(text);
	Lex(doc, 0, doc.Length());
	const auto reads = doc.CallsOf("GetCharRange");
	// An ASSERT, because the lines below index the first three reads and would run off the vector
	// if there were fewer.
	ASSERT_GE(reads.size(), 3u);
	EXPECT_EQ(reads[0].args, (std::vector<std::int64_t>{0, 4000}));
	EXPECT_EQ(reads[1].args, (std::vector<std::int64_t>{3500, 4000}));
	// Position 7500 is the first one outside the second block. Starting 500 before it would give
	// 7000, but 7000 + 4000 passes the end, so the block moves back to 10000 - 4000 = 6000.
	EXPECT_EQ(reads[2].args, (std::vector<std::int64_t>{6000, 4000}));
	// The cursor reads three positions past the end (the character after the
	// last, the extra position's and the one after it); for each the window
	// tries the last block again and then answers 0.
	EXPECT_LE(reads.size(), 6u);
	for (const auto &call : reads) {
		EXPECT_EQ(call.args[1], 4000);
	}
	EXPECT_TRUE(doc.CallsOf("GetCharacterAndWidth").empty());

	TestDocument utf8(text, 65001);
	Lex(utf8, 0, utf8.Length());
	EXPECT_TRUE(utf8.CallsOf("GetCharRange").empty());
}

// Runs longer than a 4000-byte block in styles other than Value. The field state has to survive
// the border: the xref keeps style 3 for its 5000 letters and both "@", and the tag after it is
// still recognised.
TEST(Scanner, LongInvalidRunAndLongXref) {
	const std::string longInvalid = "X" + std::string(9000, 'x') + "\n0 A\n";
	EXPECT_EQ(LexWhole(longInvalid), std::string(9001, '5') + "0" + "1020");
	const std::string longXref = "0 @" + std::string(5000, 'I') + "@ INDI\n";
	EXPECT_EQ(LexWhole(longXref), "10" + std::string(5002, '3') + "022220");
}

// Lines are independent: lexing line by line gives the styles of one pass.
TEST(Scanner, LineByLineAgreesWithWholePass) {
	std::string text;
	for (const LineCase &c : lineCases) {
		// Rows without a line end are left out, as they would run into the next row and form a
		// different line.
		if (c.EndsWithLineEnd()) {
			text += c.Text();
		}
	}
	const std::string whole = LexWhole(text);
	TestDocument doc(text);
	doc.FillStyles(untouched);
	GedcomLineLexer lexer;
	// The last line is not visited: the text ends with a line end, so that line is empty.
	for (Sci_Position line = 0; line + 1 < doc.LineCount(); line++) {
		const Sci_Position start = doc.LineStart(line);
		// One lexer serves all the lines and is given 5, the Invalid style, each time. Any
		// dependence on the previous call or on the initial style would make the result differ
		// from the single pass.
		lexer.Lex(start, doc.LineStart(line + 1) - start, 5, &doc);
	}
	EXPECT_EQ(Digits(doc.Styles()), whole);
}

TEST(Scanner, LineProgressIsResetByEachCall) {
	GedcomLineLexer lexer;
	EXPECT_EQ(lexer.LineProgressCode(), ExpectLevel);
	// Ends inside an open xref, which leaves the lexer in the middle of a line. If the next call
	// did not reset that, the "0" of "0 HEAD" would be taken as part of the xref.
	TestDocument open("0 @I1");
	lexer.Lex(0, open.Length(), 0, &open);
	EXPECT_NE(lexer.LineProgressCode(), ExpectLevel);
	TestDocument plain("0 HEAD\n");
	plain.FillStyles(untouched);
	lexer.Lex(0, plain.Length(), 0, &plain);
	EXPECT_EQ(Digits(plain.Styles()), "1022220");
}

} // namespace
