// Whatever the lines, the check keeps its bounds: structures nested beyond
// maxDepth, and random lines of both standards' tags at random levels, in
// every version, without a fault (the sanitizer build runs these too).

#include "LiteralLines.h"
#include "StructureTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// GEDCOM 7.0 nests NOTE and SOUR into each other without end.
TEST(Robustness, NestingBeyondTheDeepest) {
	std::string text = "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @S1@ SOUR\n1 TITL t\n0 @I1@ INDI\n";
	const size_t depth = StructureCheck::maxDepth + 50;
	for (size_t level = 1; level <= depth; level++) {
		text += std::to_string(level) + (level % 2 == 1 ? " NOTE a\n" : " SOUR @S1@\n");
	}
	// Beyond the deepest a misplaced tag passes unseen; back within, one is found.
	text += std::to_string(depth + 1) + " FOO\n2 SEX M\n1 SEX M\n1 SEX F\n0 TRLR\n";
	const StructureTest::Checked checked = StructureTest::Check(text);
	EXPECT_EQ(checked.findings, (std::vector<std::string>{
		"314:3 not-allowed: SEX is not allowed under NOTE; SEX stands under the INDI record",
		"316:3 cardinality: a second SEX under INDI; INDI takes at most one SEX"}));
}

TEST(Robustness, RandomLinesInEveryVersion) {
	const std::vector<std::string> tags = {"HEAD", "TRLR", "INDI", "FAM", "NOTE", "SNOTE", "SOUR", "CONT", "CONC",
		"NAME", "SEX", "BIRT", "DATE", "PLAC", "FAMC", "CHIL", "GEDC", "VERS", "CHAR", "SCHMA", "TAG", "_X", "FOO",
		"OBJE", "FILE", "FORM", "RESN", "AGE", "TIME", "MAP", "LATI", "ADDR", "PHON", "SUBM", "REPO", "EXID"};
	const std::vector<std::string> payloads = {"", " ", " Y", " M", " @I1@", " @F1@", " @VOID@", " text", " 7.0",
		" 5.5.1", " 12 JAN 2000", " ABT 1850", " LOCKED, PRIVACY", " UTF-8", " \xC3\xA9\x7F", " \xE9", " 12:00"};
	std::mt19937 random(24);
	for (int round = 0; round < 200; round++) {
		std::string text = round % 3 == 0 ? "0 HEAD\n1 GEDC\n2 VERS 7.0\n" :
			round % 3 == 1				  ? "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR ASCII\n" :
											"";
		int level = 0;
		for (int line = 0; line < 300; line++) {
			level = std::uniform_int_distribution<int>(0, level + 2)(random);
			const bool xref = random() % 5 == 0;
			text += std::to_string(level) + (xref ? " @I1@ " : " ") + tags[random() % tags.size()] +
				payloads[random() % payloads.size()] + (random() % 17 == 0 ? "\n\n" : "\n");
		}
		for (const CheckedStandard as : {CheckedStandard::None, CheckedStandard::Gedcom70, CheckedStandard::Gedcom551}) {
			StructureOptions options;
			options.as = as;
			const StructureTest::Checked first = StructureTest::Check(text, options);
			EXPECT_EQ(StructureTest::Check(text, options).findings, first.findings) << "round " << round;
			for (const std::string &finding : first.findings) {
				EXPECT_NE(finding.substr(0, 2), "0:") << finding;
			}
		}
	}
}

}
