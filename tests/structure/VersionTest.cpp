// Which standard decides the rules: the version that HEAD.GEDC.VERS names,
// the one asked for, or none, and what the verdict says of it. The header's
// lines wait for the version and are checked by it.

#include "LiteralLines.h"
#include "StructureTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct VersionCase {
	const char *version;
	CheckedStandard standard;
};

const VersionCase versionCases[] = {
	{"7.0", CheckedStandard::Gedcom70},
	{"7.0.1", CheckedStandard::Gedcom70},
	{"7.0.14", CheckedStandard::Gedcom70},
	{"7.1", CheckedStandard::Gedcom70},
	{" 7.0 ", CheckedStandard::Gedcom70},
	{"5.5.1", CheckedStandard::Gedcom551},
	{"5.5.5", CheckedStandard::Gedcom551},
	{"5.5", CheckedStandard::Gedcom551},
	{"5.5.2", CheckedStandard::None},
	{"4.0", CheckedStandard::None},
	{"7", CheckedStandard::None},
	{"7.", CheckedStandard::None},
	{"7.0.", CheckedStandard::None},
	{"7.0.1.2", CheckedStandard::None},
	{"70", CheckedStandard::None},
	{"", CheckedStandard::None},
};

TEST(Version, StandardOfEachVersion) {
	for (const VersionCase &c : versionCases) {
		EXPECT_EQ(StandardOfVersion(c.version), c.standard) << '"' << c.version << '"';
	}
}

// A file that breaks a rule of each standard: a record without id (5.5.1)
// and CONC (7.0), and a pointer to a record of another type (both).
std::string Breaking(const std::string &version) {
	return "0 HEAD\n1 SOUR x\n1 SUBM @U1@\n1 GEDC\n2 VERS " + version +
		"\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n0 @U1@ SUBM\n1 NAME Ann\n0 INDI\n1 FAMC @U1@\n0 @N1@ NOTE a\n1 CONC b\n"
		"0 TRLR\n";
}

const std::string noId = "10:3 xref: INDI record without an id; GEDCOM 5.5.1 gives each INDI record one";
const std::string wrongType = "11:8 pointer-type: FAMC points to @U1@, a SUBM record; FAMC points to a FAM record";

void ExpectFindings(const StructureTest::Checked &checked, const std::string &verdict,
	const std::vector<std::string> &findings) {
	EXPECT_EQ(checked.verdict.text, verdict);
	EXPECT_EQ(checked.findings, findings);
}

TEST(Version, DecidesTheRules) {
	ExpectFindings(StructureTest::Check(Breaking("5.5.1")), "GEDCOM 5.5.1 (HEAD.GEDC.VERS 5.5.1)", {noId, wrongType});
	ExpectFindings(StructureTest::Check(Breaking("5.5")), "GEDCOM 5.5.1 (HEAD.GEDC.VERS 5.5)", {noId, wrongType});
	const std::vector<std::string> of70{
		"6:3 not-allowed: FORM is not allowed under GEDC; FORM stands under FILE, PLAC or TRAN",
		"7:3 not-allowed: CHAR under HEAD: CHAR is a GEDCOM 5.5.1 tag that GEDCOM 7.0 does not have",
		"12:8 not-allowed: NOTE at level 0 is no record; a record is FAM, INDI, OBJE, REPO, SNOTE, SOUR or SUBM",
		wrongType,
	};
	ExpectFindings(StructureTest::Check(Breaking("7.0.1")), "GEDCOM 7.0 (HEAD.GEDC.VERS 7.0.1)", of70);
}

TEST(Version, AskedForOverridesTheFile) {
	StructureOptions options;
	options.as = CheckedStandard::Gedcom551;
	ExpectFindings(StructureTest::Check(Breaking("7.0"), options), "GEDCOM 5.5.1, as asked (the file says 7.0)",
		{noId, wrongType});
	options.as = CheckedStandard::Gedcom70;
	EXPECT_EQ(StructureTest::Check(Breaking("5.5.1"), options).verdict.text, "GEDCOM 7.0, as asked (the file says 5.5.1)");
	EXPECT_EQ(StructureTest::Check("0 @I1@ INDI\n0 TRLR\n", options).verdict.text,
		"GEDCOM 7.0, as asked (the file names no version)");
}

// Without tables only the rules of every version: the header, the trailer,
// the levels, and the pointers whose record both standards agree on.
TEST(Version, OtherVersionsGetTheCommonRules) {
	ExpectFindings(StructureTest::Check(Breaking("4.0")),
		"structure not checked: HEAD.GEDC.VERS is 4.0, which is neither 7.0 nor 5.5.1", {wrongType});
	ExpectFindings(StructureTest::Check("0 HEAD\n1 GEDC\n1 CONC x\n3 FOO\n0 TRLR\n"),
		"structure not checked: HEAD has no GEDC.VERS",
		{"4:1 level: level 3 after level 1; a line is at most one level below the line before"});
	ExpectFindings(StructureTest::Check("0 @I1@ INDI\n1 FAMC @I1@\n"),
		"structure not checked: the file does not begin with 0 HEAD",
		{"1:8 head: the first line is 0 INDI; a GEDCOM file begins with 0 HEAD",
			"2:1 trlr: no 0 TRLR at the end; a GEDCOM file ends with 0 TRLR",
			"2:8 pointer-type: FAMC points to @I1@, an INDI record; FAMC points to a FAM record"});
}

// The header's own lines are checked by the version it names at its end.
TEST(Version, HeaderLinesWaitForTheVersion) {
	const std::string charFirst = "0 HEAD\n1 CHAR UTF-8\n1 SEX M\n1 GEDC\n2 VERS 7.0\n0 TRLR\n";
	ExpectFindings(StructureTest::Check(charFirst), "GEDCOM 7.0 (HEAD.GEDC.VERS 7.0)",
		{"2:3 not-allowed: CHAR under HEAD: CHAR is a GEDCOM 5.5.1 tag that GEDCOM 7.0 does not have",
			"3:3 not-allowed: SEX is not allowed under HEAD; SEX stands under the INDI record"});
}

// A header too long to hold is checked from where the holding ended, by
// what it said so far.
TEST(Version, HeaderBeyondWhatIsHeld) {
	std::string longHead = "0 HEAD\n1 NOTE a\n";
	for (size_t i = 0; i < HeldLines::maxLines; i++) {
		longHead += "2 CONT a\n";
	}
	const StructureTest::Checked late = StructureTest::Check(longHead + "1 GEDC\n2 VERS 7.0\n0 TRLR\n");
	EXPECT_EQ(late.verdict.text, "structure not checked: HEAD is too long to wait for its GEDC.VERS");
	EXPECT_TRUE(late.findings.empty()) << testing::PrintToString(late.findings);
	const StructureTest::Checked early =
		StructureTest::Check("0 HEAD\n1 GEDC\n2 VERS 7.0\n" + longHead.substr(7) + "1 FOO\n0 TRLR\n");
	EXPECT_EQ(early.verdict.standard, CheckedStandard::Gedcom70);
	EXPECT_EQ(early.findings.size(), 1u) << testing::PrintToString(early.findings);
}

// One check serves file after file, each on its own.
TEST(Version, EachFileOnItsOwn) {
	StructureTest::MapPointerTypes pointerTypes;
	struct Collected final : FindingReport {
		void Report(Finding finding) override { findings.push_back(StructureTest::Shown(finding)); }
		std::vector<std::string> findings;
	} collected;
	StructureCheck check(collected, &pointerTypes);
	const auto feed = [&check](const std::string &text) {
		const LiteralLines::File file = LiteralLines::Read(text);
		for (const LineRecord &record : file.records) {
			check.Take(record);
		}
		check.Finish();
	};
	feed("0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 SEX M\n");
	EXPECT_EQ(check.Verdict().standard, CheckedStandard::Gedcom70);
	feed("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR ASCII\n1 SOUR x\n1 SUBM @U1@\n0 @U1@ SUBM\n"
		 "1 NAME a\n0 @I1@ INDI\n1 SEX M\n0 TRLR\n");
	EXPECT_EQ(check.Verdict().standard, CheckedStandard::Gedcom551);
	EXPECT_EQ(collected.findings, (std::vector<std::string>{
		"5:1 trlr: no 0 TRLR at the end; a GEDCOM file ends with 0 TRLR"}));
}

}
