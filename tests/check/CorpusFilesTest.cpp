// Real files written by others, checked through the lexer library: what the
// check reports, and that it matches one Lex of the whole decoded file.

#include "CheckTestSupport.h"

#include "WholeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct CorpusFile {
	const char *name;
	long long lines;
	const char *encoding;
	std::vector<CheckTest::Found> findings;
};

const CorpusFile corpusFiles[] = {
	{"atsign.ged", 31, "UTF-8",
		{{10, 27, "closing \"@\" of the pointer missing"}, {11, 35, "closing \"@\" of the pointer missing"}}},
	{"char_utf16le-2.ged", 11, "UTF-16 LE, converted to UTF-8", {}},
	{"char_utf16be-1.ged", 11, "UTF-16 BE without byte-order mark, converted to UTF-8", {}},
	{"char_utf8-3.ged", 11, "UTF-8 with byte-order mark", {}},
	{"date-dual-invalid.ged", 264, "UTF-8", {}},
	{"gramps-sample.ged", 946, "UTF-8", {}},
};

class CorpusFileTest : public ::testing::TestWithParam<CorpusFile> {
};

TEST_P(CorpusFileTest, ReportsTheLinesTheLexerShowsInvalid) {
	const CorpusFile &file = GetParam();
	const std::string bytes = CheckTest::ReadFile(CheckTest::DataPath(file.name));
	const CheckTest::Checked checked = CheckTest::Check(bytes);
	std::vector<CheckTest::Found> found;
	for (const Finding &finding : checked.findings) {
		found.push_back({finding.line, finding.column, LineFaultText(CheckTest::FaultIn(finding))});
	}
	EXPECT_EQ(found, file.findings);
	EXPECT_EQ(checked.totals.lines, file.lines);
	EXPECT_STREQ(checked.totals.encodingName, file.encoding);

	// The editor's whole-file decoding and one Lex of it show the same lines.
	const WholeText decoded = DecodeWholeText(bytes);
	EXPECT_STREQ(decoded.encodingName, file.encoding);
	const std::vector<CheckTest::Found> whole = CheckTest::WholeDocumentInvalid(decoded.text, decoded.codePage);
	EXPECT_EQ(CheckTest::Positions(checked.findings), whole);
	EXPECT_EQ(CheckTest::Positions(CheckTest::Check(bytes, 64, 13).findings), whole);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFileTest, ::testing::ValuesIn(corpusFiles),
	[](const ::testing::TestParamInfo<CorpusFile> &info) {
		std::string name = info.param.name;
		for (char &ch : name) {
			ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
		}
		return name;
	});

// The cross-references of every public file of the example corpus: the
// only broken one is the pointer @test@ of the case test, whose record is
// @TEST@ (ids are case-sensitive).
TEST(CorpusReferences, OnlyTheCaseTestPointsNowhere) {
	std::vector<std::string> found;
	std::vector<std::filesystem::path> files;
	for (const auto &entry : std::filesystem::recursive_directory_iterator(EXAMPLES_CORPUS_DIR)) {
		if (entry.path().extension() == ".ged") {
			files.push_back(entry.path());
		}
	}
	std::sort(files.begin(), files.end());
	ASSERT_GE(files.size(), 14u);
	for (const std::filesystem::path &file : files) {
		const CheckTest::Checked checked = CheckTest::Check(CheckTest::ReadFile(file.string()), 64, 13, true);
		for (const Finding &finding : checked.findings) {
			if (finding.kind != FindingKind::Line) {
				found.push_back(std::filesystem::relative(file, EXAMPLES_CORPUS_DIR).string() + ":" +
					std::to_string(finding.line) + ":" + std::to_string(finding.column) + " " + CheckTest::NameIn(finding));
			}
		}
	}
	EXPECT_EQ(found, std::vector<std::string>{"gedcom7-test-files/5/xref-case.ged:3:8 @test@"});
}

}
