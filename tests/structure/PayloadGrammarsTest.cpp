// Which grammar decides each payload, by version and by where the structure
// stands: dates, exact dates, periods, ages, times, language tags, media
// types, coordinates, names, tag definitions and counts, each with a form
// that passes and one that does not, and the column of what breaks it. The
// grammars' own forms are tested with them (tests/structure/grammar).

#include "StructureTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct GrammarCase {
	const char *name;
	CheckedStandard version;
	std::string lines;	// at level 1 under an INDI record at line 4
	// "" where the payload fits, else the finding's start: "line:column payload: TAG under X has".
	std::string finding;
};

void PrintTo(const GrammarCase &c, std::ostream *out) {
	*out << c.name;
}

std::string FileOf(const GrammarCase &c) {
	const std::string head = c.version == CheckedStandard::Gedcom70 ? "0 HEAD\n1 GEDC\n2 VERS 7.0\n" :
																	  "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n";
	return head + "0 @I1@ INDI\n" + c.lines + "0 TRLR\n";
}

class GrammarTest : public testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarTest, DecidesThePayload) {
	const GrammarCase &c = GetParam();
	std::vector<std::string> payloadFindings;
	for (const std::string &finding : StructureTest::Check(FileOf(c)).findings) {
		if (finding.find(" payload: ") != std::string::npos) {
			payloadFindings.push_back(finding);
		}
	}
	if (c.finding.empty()) {
		EXPECT_EQ(payloadFindings, std::vector<std::string>{});
	} else {
		ASSERT_EQ(payloadFindings.size(), 1u) << testing::PrintToString(payloadFindings);
		EXPECT_EQ(payloadFindings[0].substr(0, c.finding.size()), c.finding);
	}
}

constexpr CheckedStandard v70 = CheckedStandard::Gedcom70;
constexpr CheckedStandard v551 = CheckedStandard::Gedcom551;

const GrammarCase grammarCases[] = {
	// Dates under events: DateValue.
	{"Date70", v70, "1 BIRT\n2 DATE 12 SEP 1850\n", ""},
	{"DateMonthSpelledOut70", v70, "1 BIRT\n2 DATE 12 Sept 1850\n", "6:11 payload: DATE under BIRT has \"12 Sept 1850\""},
	{"DateAbbreviationPoint70", v70, "1 BIRT\n2 DATE ABT. 1850\n", "6:11 payload: DATE under BIRT has \"ABT. 1850\""},
	{"DateCalendarWord70", v70, "1 BIRT\n2 DATE JULIAN 1700\n", ""},
	{"DateCalendarEscape70", v70, "1 BIRT\n2 DATE @#DJULIAN@ 1700\n", "6:8 payload: DATE under BIRT has"},
	{"DateCalendarEscape551", v551, "1 BIRT\n2 DATE @#DJULIAN@ 1700\n", ""},
	{"DateCalendarWord551", v551, "1 BIRT\n2 DATE JULIAN 1700\n", "6:8 payload: DATE under BIRT has"},
	{"DualYear551", v551, "1 BIRT\n2 DATE 11 FEB 1750/51\n", ""},
	{"DualYear70", v70, "1 BIRT\n2 DATE 11 FEB 1750/51\n", "6:19 payload: DATE under BIRT has"},
	{"BeforeChrist551", v551, "1 BIRT\n2 DATE 44 B.C.\n", ""},
	{"BeforeChrist70", v70, "1 BIRT\n2 DATE 44 BCE\n", ""},
	{"Interpreted551", v551, "1 BIRT\n2 DATE INT 1850 (about then)\n", ""},
	{"Phrase551", v551, "1 BIRT\n2 DATE (the year of the flood)\n", ""},
	{"EmptyDateWithPhrase70", v70, "1 BIRT\n2 DATE\n3 PHRASE some time\n", ""},
	{"Range70", v70, "1 BIRT\n2 DATE BET 1850 AND 1860\n", ""},
	// A DATE under CHAN is exact: day month year.
	{"ChangeDate70", v70, "1 CHAN\n2 DATE 1 JAN 2000\n", ""},
	{"ChangeDateWithoutDay70", v70, "1 CHAN\n2 DATE JAN 2000\n", "6:8 payload: DATE under CHAN has \"JAN 2000\""},
	{"ChangeDate551", v551, "1 CHAN\n2 DATE 1 JAN 2000\n", ""},
	{"ChangeDateWithoutDay551", v551, "1 CHAN\n2 DATE JAN 2000\n", "6:8 payload: DATE under CHAN has \"JAN 2000\""},
	// A period under a source's events.
	{"Period551", v551, "1 SOUR @S1@\n0 @S1@ SOUR\n1 DATA\n2 EVEN BIRT\n3 DATE FROM 1850 TO 1860\n", ""},
	// Ages.
	{"Age70", v70, "1 DEAT\n2 AGE > 8y 3m\n", ""},
	{"AgeWord70", v70, "1 DEAT\n2 AGE CHILD\n", "6:7 payload: AGE under DEAT has \"CHILD\""},
	{"AgeWord551", v551, "1 DEAT\n2 AGE CHILD\n", ""},
	{"AgeStillborn551", v551, "1 DEAT\n2 AGE STILLBORN\n", ""},
	{"AgeWithoutUnit551", v551, "1 DEAT\n2 AGE 23\n", "6:9 payload: AGE under DEAT has \"23\""},
	// Times.
	{"Time70", v70, "1 CHAN\n2 DATE 1 JAN 2000\n3 TIME 12:30:00Z\n", ""},
	{"TimeFraction551", v551, "1 CHAN\n2 DATE 1 JAN 2000\n3 TIME 12:30:00.5\n", ""},
	{"TimeWithoutMinutes70", v70, "1 CHAN\n2 DATE 1 JAN 2000\n3 TIME 12\n", "7:10 payload: TIME under DATE has \"12\""},
	// The grammars of GEDCOM 7.0 only.
	{"Language70", v70, "1 NAME /A/\n2 TRAN /B/\n3 LANG en-US\n", ""},
	{"LanguageWithUnderscore70", v70, "1 NAME /A/\n2 TRAN /B/\n3 LANG en_US\n", "7:10 payload: LANG under TRAN has"},
	{"MediaType70", v70, "1 OBJE @O1@\n0 @O1@ OBJE\n1 FILE a.jpg\n2 FORM image/jpeg\n", ""},
	{"MediaTypeWithoutSubtype70", v70, "1 OBJE @O1@\n0 @O1@ OBJE\n1 FILE a.jpg\n2 FORM jpeg\n",
		"8:12 payload: FORM under FILE has \"jpeg\""},
	{"Latitude70", v70, "1 BIRT\n2 PLAC X\n3 MAP\n4 LATI N12.5\n4 LONG W0.1\n", ""},
	{"LatitudeWithoutHemisphere70", v70, "1 BIRT\n2 PLAC X\n3 MAP\n4 LATI 12.5\n4 LONG W0.1\n",
		"8:8 payload: LATI under MAP has \"12.5\""},
	{"PersonalName70", v70, "1 NAME John /Smith/\n", ""},
	{"PersonalNameOneSlash70", v70, "1 NAME John /Smith\n", "5:19 payload: NAME under INDI has \"John /Smith\""},
	{"PersonalNameOneSlash551", v551, "1 NAME John /Smith\n", ""},
	{"Count70", v70, "1 NCHI 3\n", ""},
	{"CountOfWords551", v551, "1 NCHI three\n", "5:8 payload: NCHI under INDI has \"three\""},
};
INSTANTIATE_TEST_SUITE_P(Payloads, GrammarTest, testing::ValuesIn(grammarCases),
	[](const testing::TestParamInfo<GrammarCase> &info) { return std::string(info.param.name); });

// The tag definitions of HEAD.SCHMA.
TEST(GrammarTest, SchemaTagDefinitions) {
	const std::string head = "0 HEAD\n1 GEDC\n2 VERS 7.0\n1 SCHMA\n2 TAG ";
	EXPECT_TRUE(StructureTest::Check(head + "_LOC https://example.com/loc\n0 TRLR\n").findings.empty());
	const std::vector<std::string> findings = StructureTest::Check(head + "LOC https://example.com/loc\n0 TRLR\n").findings;
	ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
	EXPECT_EQ(findings[0].substr(0, 38), "5:7 payload: TAG under SCHMA has \"LOC ");
}

}
