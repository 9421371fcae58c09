// Lines that the check has only in part. Those that the lexer shows INVALID:
// the structure check says only what their sound fields allow, and nothing
// that the line check says already. Those longer than the stream's window,
// which come with the beginning of their payload and its full length.

#include "LiteralLines.h"
#include "StructureTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Collected final : FindingReport {
	void Report(Finding finding) override { findings.push_back(StructureTest::Shown(finding)); }
	std::vector<std::string> findings;
};

// The lines of text, line broken marked INVALID from column on.
std::vector<std::string> CheckBroken(const std::string &text, long long broken, long long column) {
	Collected collected;
	StructureTest::MapPointerTypes pointerTypes;
	StructureCheck check(collected, &pointerTypes);
	LiteralLines::File file = LiteralLines::Read(text);
	for (LineRecord &record : file.records) {
		if (record.number == broken) {
			record.invalidColumn = column;
			record.fault = 1;
		}
		check.Take(record);
	}
	check.Finish();
	pointerTypes.Settle(collected);
	return collected.findings;
}

const std::string head = "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n";

TEST(InvalidLines, BrokenPayloadIsNotJudged) {
	// "1 SEX ma<control>le": the payload is cut, the tag still counts.
	EXPECT_EQ(CheckBroken(head + "1 SEX M\n1 SEX ma\x01le\n1 TITL \x01\n0 TRLR\n", 6, 9),
		(std::vector<std::string>{"6:3 cardinality: a second SEX under INDI; INDI takes at most one SEX"}));
	EXPECT_EQ(CheckBroken(head + "1 TITL x\x01\n0 TRLR\n", 5, 9), std::vector<std::string>{})
		<< "a broken line is not empty";
	EXPECT_EQ(CheckBroken(head + "1 NAME a\x7F\x01\n0 TRLR\n", 5, 10), std::vector<std::string>{})
		<< "a broken payload is not scanned for banned characters";
}

TEST(InvalidLines, BrokenTagPlacesNothing) {
	EXPECT_EQ(CheckBroken(head + "1 N@ME x\n2 FOO\n3 BAR\n1 SEX M\n0 TRLR\n", 5, 4), std::vector<std::string>{});
}

TEST(InvalidLines, LineWithoutLevelLeavesNoGap) {
	EXPECT_EQ(CheckBroken(head + "x NAME\n2 GIVN a\n0 TRLR\n", 5, 1), std::vector<std::string>{});
}

TEST(InvalidLines, PointerBeforeTheBreakCounts) {
	EXPECT_EQ(CheckBroken(head + "1 FAMC @I1@ x\n0 TRLR\n", 5, 13),
		(std::vector<std::string>{
			"5:8 pointer-type: FAMC points to @I1@, an INDI record; FAMC points to a FAM record"}));
}

// "0 HE@D" is the line check's: no second finding for a missing HEAD, though
// without HEAD the file's version is not known.
TEST(InvalidLines, BrokenHeadIsNoSecondFinding) {
	EXPECT_EQ(CheckBroken("0 HE@D\n" + head.substr(7) + "0 TRLR\n", 1, 5), std::vector<std::string>{});
}

// A 5.5.1 NAME and DATE of 3000 characters (6000 bytes) of which the reader
// kept the first: the size counts them all; the date's form is not judged,
// since only its beginning is at hand, and no more is a whole one as long.
TEST(PiecedLines, SizeCountsTheWholePayloadAndTheFormWaits) {
	Collected collected;
	StructureCheck check(collected);
	std::string text = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n1 SOUR x\n1 SUBM @U1@\n"
		"0 @U1@ SUBM\n1 NAME Ann\n0 @I1@ INDI\n1 NAME \xC3\xA9\n1 BIRT\n2 DATE 1 JAN\n0 TRLR\n";
	LiteralLines::File file = LiteralLines::Read(text);
	for (LineRecord &record : file.records) {
		if (record.number == 11 || record.tag == "DATE") {
			record.pieced = true;
			record.payloadCut = true;
			record.payloadBytes = 6000;
			record.payloadCharacters = 3000;
		}
		check.Take(record);
	}
	check.Finish();
	EXPECT_EQ(collected.findings, (std::vector<std::string>{
		"11:128 size: NAME under INDI has 3000 characters; NAME takes at most 120",
		"13:43 size: DATE under BIRT has 3000 characters; DATE takes at most 35"}));
	// The same line whole: the same findings.
	const std::string longDate(6000, '1');
	const std::vector<std::string> whole = StructureTest::Check("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
		"1 CHAR UTF-8\n1 SOUR x\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME Ann\n0 @I1@ INDI\n1 BIRT\n2 DATE " + longDate + "\n"
		"1 SEX " + longDate + "\n0 TRLR\n").findings;
	EXPECT_EQ(whole, (std::vector<std::string>{
		"12:43 size: DATE under BIRT has 6000 characters; DATE takes at most 35",
		"13:7 payload: SEX under INDI has \"1111111111111111111111111111111111111111...\"; SEX takes M, F or U"}));
}

}
