// Each structure rule on the smallest file that shows it, beside the near
// miss that must pass: the findings as "line:column rule: message", in the
// order the check reports them. An expected finding that ends in "*" is
// matched up to there (the words of a payload grammar are its own).

#include "StructureTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string head70 = "0 HEAD\n1 GEDC\n2 VERS 7.0\n";
// Holds the SOUR, SUBM and CHAR that GEDCOM 5.5.1 asks of HEAD, and the SUBM record pointed to, so
// that a case sees findings from its own body alone. HeaderOf551 shows what is reported without
// them. A line added here shifts the line numbers expected by the cases built on it.
const std::string head551 =
	"0 HEAD\n1 SOUR test\n1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n0 @U1@ SUBM\n1 NAME Ann\n";
const std::string trailer = "0 TRLR\n";

// The body must end in a line feed, or the trailer would be glued to its last line and the file
// would have no 0 TRLR.
std::string File70(const std::string &body) {
	return head70 + body + trailer;
}

// The body begins at line 10.
std::string File551(const std::string &body) {
	return head551 + body + trailer;
}

// One file and the findings it must give, no more and no fewer; an empty list says that the file
// passes.
struct RuleCase {
	const char *name;
	std::string text;
	std::vector<std::string> expected;
	// None leaves the version to what the file itself names in GEDC.VERS. Cases that leave this
	// member out get None, so it has to stay last.
	CheckedStandard as = CheckedStandard::None;
};

// GoogleTest finds this by argument-dependent lookup, so it must share RuleCase's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const RuleCase &c, std::ostream *out) {
	*out << c.name;
}

bool Matches(const std::string &expected, const std::string &found) {
	// The empty test comes first because back() on an empty string is undefined.
	if (!expected.empty() && expected.back() == '*') {
		// Compares all but the star. A finding shorter than that prefix does not match, since
		// compare() then sees strings of unequal length; a lone "*" would match anything.
		return found.compare(0, expected.size() - 1, expected, 0, expected.size() - 1) == 0;
	}
	return found == expected;
}

class RuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, FindsWhatTheRuleSays) {
	const RuleCase &c = GetParam();
	StructureOptions options;
	options.as = c.as;
	const std::vector<std::string> found = StructureTest::Check(c.text, options).findings;
	// Equal counts are settled before the loop, so the index stays inside both lists, and an
	// unexpected extra finding fails the case as surely as an absent one.
	bool same = found.size() == c.expected.size();
	// Compares by position, so a case also fixes the order of its findings; the loop ends at the
	// first mismatch.
	for (size_t i = 0; same && i < found.size(); i++) {
		same = Matches(c.expected[i], found[i]);
	}
	// Prints the whole list found, since the first mismatch alone would not show whether a finding
	// was added, lost or moved.
	EXPECT_TRUE(same) << testing::PrintToString(found);
}

std::string Repeated(char ch, size_t count) {
	// The parentheses matter: with braces the two values would be taken as a list of characters.
	return std::string(count, ch);
}

// In EmptyLineBeforeHead the version stands three lines after the empty line, yet the finding
// already speaks for GEDCOM 7.0, so a check that judged lines before knowing the version would
// fail it. HeadAtLevelOne gets two findings from one line, level before head. In FirstLineNotHead
// column 8 is the tag, after "0 @I1@ "; no version is known there, so the bare INDI is not also
// reported as empty.
const RuleCase headCases[] = {
	{"SmallestFileIsClean", File70(""), {}},
	{"FirstLineNotHead", "0 @I1@ INDI\n0 TRLR\n",
		{"1:8 head: the first line is 0 INDI; a GEDCOM file begins with 0 HEAD"}},
	{"HeadAtLevelOne", "1 HEAD\n0 TRLR\n",
		{"1:1 level: the first line is at level 1; a file begins at level 0",
			"1:1 head: the first line is 1 HEAD; a GEDCOM file begins with 0 HEAD"}},
	{"EmptyFile", "", {"1:1 head: the file is empty; a GEDCOM file begins with 0 HEAD"}},
	// An empty line before HEAD is a level finding of GEDCOM 7.0, not a second one of head.
	{"EmptyLineBeforeHead", "\n" + File70(""), {"1:1 level: an empty line; GEDCOM 7.0 has none"}},
	{"SecondHead", File70("0 HEAD\n1 GEDC\n2 VERS 7.0\n"),
		{"4:3 cardinality: HEAD again at level 0; a file has one HEAD, at line 1"}},
};
// The generator makes the case name part of the test's name, so names must be unique within a
// table and hold letters, digits or underscores only. The prefix, here Head, tells the tables
// apart, as all of them run the same test body.
INSTANTIATE_TEST_SUITE_P(Head, RuleTest, testing::ValuesIn(headCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

const RuleCase trailerCases[] = {
	{"NoTrailer", head70, {"3:1 trlr: no 0 TRLR at the end; a GEDCOM file ends with 0 TRLR"}},
	{"TrailerTwice", File70("") + trailer, {"5:3 trlr: TRLR again; the file ended at line 4"}},
	{"RecordAfterTrailer", File70("") + "0 @I1@ INDI\n1 SEX M\n0 TRLR\n",
		{"5:1 trlr: a line after TRLR (line 4); TRLR is the file's last line",
			"7:3 trlr: TRLR again; the file ended at line 4"}},
	// Without a version the trailer is still checked.
	{"TrailerWithoutVersion", "0 HEAD\n0 TRLR\n0 TRLR\n", {"3:3 trlr: TRLR again; the file ended at line 2"}},
	{"TrailerUnderARecordIsNoTrailer", File70("0 @I1@ INDI\n1 TRLR\n"),
		{"5:3 not-allowed: TRLR is not allowed under INDI; TRLR stands at level 0"}},
};
INSTANTIATE_TEST_SUITE_P(Trailer, RuleTest, testing::ValuesIn(trailerCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// Most forms come in pairs: what GEDCOM 7.0 refuses passes in 5.5.1. A line refused for its form
// is still placed: "01 SEX M" counts as level 1 and gives no second finding. The closing "1 SEX M"
// in the 7.0 bodies gives INDI a substructure, without which it would be reported as empty too, as
// RecordAlone shows.
const RuleCase levelCases[] = {
	{"LevelSkipped", File70("0 @I1@ INDI\n2 NAME John\n1 SEX M\n"),
		{"5:1 level: level 2 after level 0; a line is at most one level below the line before"}},
	// Below a skipped level nothing is placed, so nothing is out of place.
	{"NothingPlacedBelowASkip", File70("0 @I1@ INDI\n2 FOO\n3 BAR x\n1 SEX M\n"),
		{"5:1 level: level 2 after level 0; a line is at most one level below the line before"}},
	{"SkippedWithoutVersion", "0 HEAD\n2 FOO\n0 TRLR\n",
		{"2:1 level: level 2 after level 0; a line is at most one level below the line before"}},
	{"LeadingZero70", File70("0 @I1@ INDI\n01 SEX M\n"),
		{"5:1 level: level 01 has a leading zero; GEDCOM 7.0 writes levels without one"}},
	{"LeadingZero551", File551("0 @I1@ INDI\n01 SEX M\n"), {}},
	{"EmptyLine70", File70("0 @I1@ INDI\n\n1 SEX M\n"), {"5:1 level: an empty line; GEDCOM 7.0 has none"}},
	{"SpacesOnly70", File70("0 @I1@ INDI\n   \n1 SEX M\n"), {"5:1 level: a line of spaces only; GEDCOM 7.0 has none"}},
	{"EmptyLine551", File551("0 @I1@ INDI\n\n1 SEX M\n"), {}},
	{"LeadingSpace70", File70("0 @I1@ INDI\n 1 SEX M\n"),
		{"5:1 level: the line begins with a space; GEDCOM 7.0 begins a line with its level"}},
	{"LeadingSpace551", File551("0 @I1@ INDI\n 1 SEX M\n"), {}},
};
INSTANTIATE_TEST_SUITE_P(Level, RuleTest, testing::ValuesIn(levelCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// Findings stand at the tag: column 3 after a level, column 8 when a four-character id comes
// between. The message depends on the tag: one known elsewhere is told where it stands, one of the
// other standard is named as such, and an unknown one gets the hint about "_". SchemaAndItsTags
// joins head70 and trailer by hand because its SCHMA lines have to continue HEAD before the first
// record.
const RuleCase notAllowedCases[] = {
	{"BirthUnderFamily", File70("0 @F1@ FAM\n1 BIRT Y\n"),
		{"5:3 not-allowed: BIRT is not allowed under FAM; BIRT stands under the INDI record"}},
	{"BirthUnderIndividual", File70("0 @I1@ INDI\n1 BIRT Y\n"), {}},
	{"ConcIn70", File70("0 @N1@ SNOTE a\n1 CONC b\n"),
		{"5:3 not-allowed: CONC under SNOTE: CONC is a GEDCOM 5.5.1 tag that GEDCOM 7.0 does not have; GEDCOM 7.0 "
		 "goes on with text in CONT lines only"}},
	{"ContIn70", File70("0 @N1@ SNOTE a\n1 CONT b\n1 CONT\n"), {}},
	{"ConcIn551", File551("0 @N1@ NOTE a\n1 CONC b\n"), {}},
	{"ContUnderADate", File70("0 @I1@ INDI\n1 BIRT\n2 DATE 2000\n3 CONT x\n"),
		{"7:3 not-allowed: CONT under DATE: only text goes on in CONT lines, and DATE takes *"}},
	{"ContAtLevelZero", File70("0 CONT x\n"),
		{"4:3 not-allowed: CONT at level 0 is no record; a record is FAM, INDI, OBJE, REPO, SNOTE, SOUR or SUBM"}},
	{"UnknownTag", File70("0 @I1@ INDI\n1 FOO x\n"),
		{"5:3 not-allowed: FOO under INDI: FOO is no GEDCOM 7.0 tag; a tag of one's own begins with \"_\""}},
	{"LowerCaseTag", File70("0 @I1@ INDI\n1 Sex M\n"),
		{"5:3 not-allowed: Sex under INDI: Sex is no GEDCOM 7.0 tag; a tag of one's own begins with \"_\""}},
	{"NoRecordAtLevelZero", File551("0 @X1@ NAME x\n"),
		{"10:8 not-allowed: NAME at level 0 is no record; a record is FAM, INDI, NOTE, OBJE, REPO, SOUR, SUBM or "
		 "SUBN"}},
	// What an extension holds is its own, standard tags included.
	{"UnderAnExtension", File70("0 @I1@ INDI\n1 _MAYBE\n2 FOO\n3 BIRT x\n2 NAME /A/\n3 CONC x\n"), {}},
	{"ExtensionRecord", File70("0 @L1@ _LOC\n1 TYPE City\n1 FOO\n"), {}},
	{"SchemaAndItsTags", head70 + "1 SCHMA\n2 TAG _LOC https://example.com/loc\n2 TAG _X https://example.com/x\n" +
		"0 @L1@ _LOC\n1 NAME New York\n" + trailer, {}},
	// A misplaced tag and all below it are not placed further.
	{"BelowAMisplacedTag", File70("0 @F1@ FAM\n1 BIRT\n2 FOO\n2 DATE x\n"),
		{"5:3 not-allowed: BIRT is not allowed under FAM; BIRT stands under the INDI record"}},
	// GEDCOM 5.5.1 gives SOUR two forms: a citation with a pointer takes PAGE, one with text does not.
	{"CitationWithPointer551", File551("0 @I1@ INDI\n1 SOUR @S1@\n2 PAGE 5\n0 @S1@ SOUR\n"), {}},
	{"CitationWithText551", File551("0 @I1@ INDI\n1 SOUR a book\n2 TEXT x\n2 PAGE 5\n"),
		{"13:3 not-allowed: PAGE is not allowed under SOUR; PAGE stands under SOUR"}},
	{"NoteInBothForms551", File551("0 @I1@ INDI\n1 NOTE @N1@\n1 NOTE text\n2 CONT more\n0 @N1@ NOTE a\n"), {}},
};
INSTANTIATE_TEST_SUITE_P(NotAllowed, RuleTest, testing::ValuesIn(notAllowedCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

const RuleCase cardinalityCases[] = {
	{"SexTwice", File70("0 @I1@ INDI\n1 SEX M\n1 SEX F\n1 SEX F\n"),
		{"6:3 cardinality: a second SEX under INDI; INDI takes at most one SEX"}},
	{"NamesMany", File70("0 @I1@ INDI\n1 NAME /A/\n1 NAME /B/\n"), {}},
	{"HeadWithoutGedc", "0 HEAD\n1 NOTE x\n0 TRLR\n",
		{"1:3 cardinality: HEAD at level 0 without GEDC; HEAD takes one GEDC"}, CheckedStandard::Gedcom70},
	{"ObjectWithoutFile", File70("0 @O1@ OBJE\n1 RESN LOCKED\n"),
		{"4:8 cardinality: OBJE at level 0 without FILE; OBJE takes at least one FILE"}},
	{"MissingBelowARecord", File70("0 @I1@ INDI\n1 ASSO @I1@\n2 NOTE x\n"),
		{"5:3 cardinality: ASSO under INDI without ROLE; ASSO takes one ROLE"}},
	{"FourPhones551", File551("0 @R1@ REPO\n1 NAME r\n1 PHON 1\n1 PHON 2\n1 PHON 3\n1 PHON 4\n"),
		{"15:3 cardinality: a 4th PHON under REPO; REPO takes at most 3 PHON"}},
	{"ThreePhones551", File551("0 @R1@ REPO\n1 NAME r\n1 PHON 1\n1 PHON 2\n1 PHON 3\n"), {}},
	{"HeaderOf551", "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n0 TRLR\n",
		{"1:3 cardinality: HEAD at level 0 without CHAR; HEAD takes one CHAR",
			"1:3 cardinality: HEAD at level 0 without SOUR; HEAD takes one SOUR",
			"1:3 cardinality: HEAD at level 0 without SUBM; HEAD takes one SUBM"}},
};
INSTANTIATE_TEST_SUITE_P(Cardinality, RuleTest, testing::ValuesIn(cardinalityCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// The column is that of the offending part: the payload's start for a wrong value, the tag when a
// payload is absent, the space itself when nothing follows it. In a list it is the stranger's own
// start: in "1 RESN LOCKED, SECRET" the list begins at column 8 and SECRET at 16. In 5.5.1, sets
// are matched without regard to case, so BIRTH and Proven pass, and a TEXT without payload passes
// if its CONT brings the text.
const RuleCase payloadCases[] = {
	{"SexMale", File70("0 @I1@ INDI\n1 SEX male\n"),
		{"5:7 payload: SEX under INDI has \"male\"; SEX takes F, M, U or X (or a value of one's own, \"_\" first)"}},
	{"SexOfOnesOwn", File70("0 @I1@ INDI\n1 SEX _OTHER\n1 FAMC @F1@\n2 PEDI BIRTH\n0 @F1@ FAM\n1 CHIL @I1@\n"), {}},
	{"SexX551", File551("0 @I1@ INDI\n1 SEX X\n"), {"11:7 payload: SEX under INDI has \"X\"; SEX takes M, F or U"}},
	{"ValuesOf551InAnyCase", File551("0 @I1@ INDI\n1 FAMC @F1@\n2 PEDI BIRTH\n2 STAT Proven\n0 @F1@ FAM\n"), {}},
	{"ValueOf551NotInTheSet", File551("0 @I1@ INDI\n1 FAMC @F1@\n2 PEDI natural\n0 @F1@ FAM\n"),
		{"12:8 payload: PEDI under FAMC has \"natural\"; PEDI takes adopted, birth, foster or sealing"}},
	{"BirthYes", File70("0 @I1@ INDI\n1 BIRT yes\n"),
		{"5:8 payload: BIRT under INDI has \"yes\"; BIRT takes Y or no payload"}},
	{"BirthY", File70("0 @I1@ INDI\n1 BIRT Y\n1 DEAT\n2 DATE 2000\n"), {}},
	{"TextWherePointer", File70("0 @I1@ INDI\n1 FAMC the Smiths\n"),
		{"5:8 payload: FAMC under INDI has \"the Smiths\"; FAMC points to a FAM record"}},
	{"PointerWhereText", File70("0 @I1@ INDI\n1 NOTE @N1@\n0 @N1@ SNOTE x\n"),
		{"5:8 payload: NOTE under INDI has the pointer @N1@; NOTE takes text"}},
	{"PayloadWhereNone", File70("0 @I1@ INDI\n1 CHAN today\n2 DATE 1 JAN 2000\n"),
		{"5:8 payload: CHAN under INDI has \"today\"; CHAN takes no payload"}},
	{"PointerMissing", File70("0 @I1@ INDI\n1 FAMC\n2 PEDI BIRTH\n"),
		{"5:3 payload: FAMC under INDI has no payload; FAMC points to a FAM record"}},
	{"VoidPointer70", File70("0 @I1@ INDI\n1 FAMC @VOID@\n"), {}},
	{"ValueList", File70("0 @I1@ INDI\n1 RESN LOCKED, PRIVACY\n"), {}},
	{"ValueListWithAStranger", File70("0 @I1@ INDI\n1 RESN LOCKED, SECRET\n"),
		{"5:16 payload: RESN under INDI has \"SECRET\"; RESN takes CONFIDENTIAL, LOCKED or PRIVACY (or values of "
		 "one's own, \"_\" first), between commas"}},
	{"CountNotANumber", File70("0 @I1@ INDI\n1 NCHI two\n"), {"5:8 payload: NCHI under INDI has \"two\", not *"}},
	{"TimeOutOfShape", File70("0 @I1@ INDI\n1 CHAN\n2 DATE 1 JAN 2000\n3 TIME noon\n"),
		{"7:8 payload: TIME under DATE has \"noon\", not *"}},
	{"SpaceAfterTag70", File70("0 @I1@ INDI\n1 CHAN \n2 DATE 1 JAN 2000\n"),
		{"5:7 payload: CHAN under INDI has a space after its tag and no payload; GEDCOM 7.0 ends such a line with "
		 "the tag"}},
	{"SpaceAfterTagUnderExtension70", File70("0 @I1@ INDI\n1 _X \n"),
		{"5:5 payload: _X under INDI has a space after its tag and no payload; GEDCOM 7.0 ends such a line with the "
		 "tag"}},
	{"SpaceAfterTag551", File551("0 @I1@ INDI\n1 BIRT \n"), {}},
	{"Text551BeginsInItsContinuation", File551("0 @S1@ SOUR\n1 TEXT\n2 CONT the text\n"), {}},
	{"Text551Missing", File551("0 @S1@ SOUR\n1 TEXT\n1 TITL x\n"),
		{"11:3 payload: TEXT under SOUR has no payload; TEXT takes text"}},
	{"EmptyContinuations551", File551("0 @N1@ NOTE a\n1 CONT\n1 CONC\n1 CONT b\n"), {}},
	{"RepositoryPointerOrNothing551", File551("0 @S1@ SOUR\n1 REPO\n2 CALN 5\n1 REPO @R1@\n0 @R1@ REPO\n1 NAME r\n"), {}},
};
INSTANTIATE_TEST_SUITE_P(Payload, RuleTest, testing::ValuesIn(payloadCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// Too long is reported at the first character over the limit: "1 NAME " fills seven columns, so
// the payload starts at 8 and its 121st character is at 8 + 120 = 128. For CONC the 249th is at 8
// + 248 = 256. Too short is reported at the payload's start.
const RuleCase sizeCases[] = {
	{"NameAtItsSize", File551("0 @I1@ INDI\n1 NAME " + Repeated('a', 120) + "\n"), {}},
	{"NameTooLong", File551("0 @I1@ INDI\n1 NAME " + Repeated('a', 121) + "\n"),
		{"11:128 size: NAME under INDI has 121 characters; NAME takes at most 120"}},
	// Characters, not bytes: 120 two-byte letters fit.
	{"NameOfUtf8Letters", File551("0 @I1@ INDI\n1 NAME " + [] {
		// Built in a loop because Repeated() takes a single char and this letter is two bytes. The
		// result has 240 bytes, twice the limit, so counting bytes would fail the case.
		std::string name;
		for (int i = 0; i < 120; i++) {
			name += "\xC3\xA9";
		}
		return name;
	}() + "\n"), {}},
	{"TypeTooShort", File551("0 @I1@ INDI\n1 NAME /A/\n2 TYPE aka\n"),
		{"12:8 size: TYPE under NAME has 3 characters; TYPE takes at least 5"}},
	// A CONC or CONT line counts alone.
	{"ContinuationsCountAlone", File551("0 @N1@ NOTE " + Repeated('a', 248) + "\n1 CONC " + Repeated('b', 248) + "\n"), {}},
	{"ContinuationTooLong", File551("0 @N1@ NOTE a\n1 CONC " + Repeated('b', 249) + "\n"),
		{"11:256 size: CONC under NOTE has 249 characters; CONC takes at most 248"}},
	{"NoSizeIn70", File70("0 @I1@ INDI\n1 NAME " + Repeated('a', 300) + "\n"), {}},
	// A date that is no date is said once, not again as too short.
	{"NoSizeForADateThatIsNone", File551("0 @I1@ INDI\n1 CHAN\n2 DATE 1850\n"),
		{"12:12 payload: DATE under CHAN has \"1850\", not *"}},
};
INSTANTIATE_TEST_SUITE_P(Size, RuleTest, testing::ValuesIn(sizeCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// A finding needs the target record, whose type is compared with the one the tag expects; it
// stands at the pointer's column. In WithoutVersion FOO passes, as no standard is there to judge
// it, and so does NOTE @I1@, because NOTE takes text in 7.0 but may point to a record in 5.5.1;
// FAMC means a FAM record in both.
const RuleCase pointerTypeCases[] = {
	{"FamilyChildPointsToAPerson", File70("0 @I1@ INDI\n1 FAMC @I1@\n"),
		{"5:8 pointer-type: FAMC points to @I1@, an INDI record; FAMC points to a FAM record"}},
	// The record may come after the pointer.
	{"PointerBeforeItsRecord", File70("0 @I1@ INDI\n1 FAMC @F1@\n0 @F1@ FAM\n1 CHIL @F1@\n"),
		{"7:8 pointer-type: CHIL points to @F1@, a FAM record; CHIL points to an INDI record"}},
	{"PointerToAnExtensionRecord", File70("0 @I1@ INDI\n1 FAMS @L1@\n0 @L1@ _LOC\n"),
		{"5:8 pointer-type: FAMS points to @L1@, an extension record; FAMS points to a FAM record"}},
	{"SharedNote", File70("0 @I1@ INDI\n1 SNOTE @N1@\n0 @N1@ SNOTE x\n"), {}},
	{"NoteRecord551", File551("0 @I1@ INDI\n1 NOTE @N1@\n1 ASSO @N1@\n2 RELA friend\n0 @N1@ NOTE x\n"),
		{"12:8 pointer-type: ASSO points to @N1@, a NOTE record; ASSO points to an INDI record"}},
	// Without a version, the pointer tags whose record both standards agree on.
	{"WithoutVersion", "0 HEAD\n1 GEDC\n2 VERS 4.0\n0 @I1@ INDI\n1 FOO\n1 FAMC @I1@\n1 NOTE @I1@\n0 TRLR\n",
		{"6:8 pointer-type: FAMC points to @I1@, an INDI record; FAMC points to a FAM record"}},
	{"WithoutVersionUnderAnExtension", "0 HEAD\n0 @I1@ INDI\n1 _X\n2 FAMC @I1@\n0 TRLR\n", {}},
	{"UnderAnExtension70", File70("0 @I1@ INDI\n1 _X @I1@\n2 FAMC @I1@\n"), {}},
};
INSTANTIATE_TEST_SUITE_P(PointerType, RuleTest, testing::ValuesIn(pointerTypeCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// The column is 3 throughout: where the id stands, or where the tag stands when the id is what the
// record lacks. The ban on ids below level 0 holds even under an extension, whose contents are
// otherwise left alone.
const RuleCase xrefCases[] = {
	{"IdOnASubstructure", File70("0 @I1@ INDI\n1 @N1@ NAME /A/\n"),
		{"5:3 xref: NAME under INDI has the id @N1@; only a record at level 0 has one"}},
	{"IdUnderAnExtension", File70("0 @I1@ INDI\n1 _X\n2 @N1@ _Y\n"),
		{"6:3 xref: _Y has the id @N1@; only a record at level 0 has one"}},
	{"RecordWithoutId551", File551("0 INDI\n1 SEX M\n"),
		{"10:3 xref: INDI record without an id; GEDCOM 5.5.1 gives each INDI record one"}},
	{"RecordWithoutId70", File70("0 INDI\n1 SEX M\n"), {}},
	{"HeadWithId", "0 @H1@ HEAD\n1 GEDC\n2 VERS 7.0\n0 TRLR\n", {"1:3 xref: HEAD has the id @H1@; HEAD takes none"}},
	{"VoidAsId70", File70("0 @VOID@ INDI\n1 SEX M\n"),
		{"4:3 xref: INDI record with the id @VOID@, which is GEDCOM 7.0's pointer to nothing"}},
};
INSTANTIATE_TEST_SUITE_P(Xref, RuleTest, testing::ValuesIn(xrefCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// Columns count characters: in C1In70 the two-byte letter takes column 8 alone, so the control is
// at 9. In these literals a hex escape takes in all hex digits that follow it, so a letter from A
// to F may not come directly after one. Under ANSEL, itself an 8-bit set, the byte 0xE9 passes.
const RuleCase encodingCases[] = {
	// Latin-1 bytes make the text 8-bit: said once, at the first.
	{"NotUtf8In70", File70("0 @I1@ INDI\n1 NAME Jos\xE9 /A/\n1 OCCU \xE9\n"),
		{"5:11 encoding: byte 0xE9 is not UTF-8; a GEDCOM 7.0 file is UTF-8"}},
	{"Utf8In70", File70("0 @I1@ INDI\n1 NAME Jos\xC3\xA9 /A/\n"), {}},
	{"DeleteIn70", File70("0 @I1@ INDI\n1 NAME a\x7F /A/\n"),
		{"5:9 encoding: NAME under INDI holds U+007F (DEL), which GEDCOM 7.0 does not allow"}},
	{"C1In70", File70("0 @I1@ INDI\n1 NAME \xC3\xA9\xC2\x85 /A/\n"),
		{"5:9 encoding: NAME under INDI holds the C1 control U+0085, which GEDCOM 7.0 does not allow"}},
	{"NoncharacterIn70", File70("0 @I1@ INDI\n1 NOTE a\xEF\xBF\xBF\n"),
		{"5:9 encoding: NOTE under INDI holds U+FFFF, a noncharacter, which GEDCOM 7.0 does not allow"}},
	{"C1BytesIn551", File551("0 @I1@ INDI\n1 NAME a\xC2\x85 /A/\n"), {}},
	{"AsciiNamedButLatin1", "0 HEAD\n1 CHAR ASCII\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n0 @I1@ INDI\n1 NAME Jos\xE9\n0 TRLR\n",
		{"1:3 cardinality: HEAD at level 0 without SOUR; HEAD takes one SOUR",
			"1:3 cardinality: HEAD at level 0 without SUBM; HEAD takes one SUBM",
			"7:11 encoding: byte 0xE9 is not ASCII, which HEAD.CHAR names"}},
	{"Utf8NamedButLatin1", File551("0 @I1@ INDI\n1 NAME Jos\xE9\n"),
		{"11:11 encoding: byte 0xE9 is not UTF-8, which HEAD.CHAR names"}},
	{"AnselNamedAndLatin1", "0 HEAD\n1 SOUR x\n1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR ANSEL\n"
		"0 @U1@ SUBM\n1 NAME Jos\xE9\n0 TRLR\n", {}},
};
INSTANTIATE_TEST_SUITE_P(Encoding, RuleTest, testing::ValuesIn(encodingCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// Either a payload or a substructure is enough, and an extension tag counts as a substructure.
// CONT, TRLR and extension structures may stand empty even in 7.0, and 5.5.1 has no such rule.
const RuleCase emptyCases[] = {
	{"EmptyTitle", File70("0 @I1@ INDI\n1 TITL\n"),
		{"5:3 empty: TITL under INDI has neither a payload nor a substructure; GEDCOM 7.0 has no empty structures"}},
	{"BirthAlone", File70("0 @I1@ INDI\n1 BIRT\n"),
		{"5:3 empty: BIRT under INDI has neither a payload nor a substructure; GEDCOM 7.0 has no empty structures"}},
	{"RecordAlone", File70("0 @F1@ FAM\n"),
		{"4:8 empty: FAM at level 0 has neither a payload nor a substructure; GEDCOM 7.0 has no empty structures"}},
	{"BirthWithDate", File70("0 @I1@ INDI\n1 BIRT\n2 DATE 2000\n"), {}},
	{"BirthWithExtension", File70("0 @I1@ INDI\n1 BIRT\n2 _X y\n"), {}},
	{"EmptyContAndTrailer", File70("0 @N1@ SNOTE a\n1 CONT\n1 CONT\n"), {}},
	{"EmptyExtension", File70("0 @I1@ INDI\n1 _X\n"), {}},
	{"Empty551", File551("0 @I1@ INDI\n1 BIRT\n"), {}},
};
INSTANTIATE_TEST_SUITE_P(Empty, RuleTest, testing::ValuesIn(emptyCases),
	[](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

}
