// The corpus beside the checkout: every GEDCOM 7 test file is valid and
// gives no finding, with LF, CR LF and lone CR line ends alike; the GEDCOM
// 5.5.1 files and the Gramps export are checked by the 5.5.1 tables, UTF-16
// ones included.

#include "StructureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path corpus = STRUCTURE_CORPUS_DIR;

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path &folder) {
	std::vector<std::filesystem::path> files;
	if (std::filesystem::is_directory(folder)) {
		for (const auto &entry : std::filesystem::directory_iterator(folder)) {
			if (entry.path().extension() == ".ged") {
				files.push_back(entry.path());
			}
		}
	}
	std::sort(files.begin(), files.end());
	return files;
}

std::string Contents(const std::filesystem::path &path) {
	std::ifstream in(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string WithLineEnds(const std::string &text, const std::string &end) {
	std::string out;
	for (const char ch : text) {
		out += ch == '\n' ? end : std::string(1, ch);
	}
	return out;
}

TEST(Corpus, Gedcom7FilesGiveNoFinding) {
	const std::vector<std::filesystem::path> files = FilesIn(corpus / "gedcom7-test-files" / "7");
	if (files.empty()) {
		GTEST_SKIP() << "no corpus at " << corpus;
	}
	for (const std::filesystem::path &file : files) {
		const std::string text = Contents(file);
		for (const std::string end : {"\n", "\r\n", "\r"}) {
			const StructureTest::Checked checked = StructureTest::Check(WithLineEnds(text, end));
			EXPECT_EQ(checked.verdict.standard, CheckedStandard::Gedcom70) << file;
			EXPECT_EQ(checked.findings, std::vector<std::string>{}) << file << " with line ends " << end.size();
		}
	}
}

TEST(Corpus, Gedcom551FilesAreCheckedAs551) {
	std::vector<std::filesystem::path> files = FilesIn(corpus / "gedcom7-test-files" / "5");
	if (files.empty()) {
		GTEST_SKIP() << "no corpus at " << corpus;
	}
	files.push_back(corpus / "gramps" / "sample.ged");
	for (const std::filesystem::path &file : files) {
		const StructureTest::Checked checked = StructureTest::Check(Contents(file));
		// The one file whose header names no version.
		const bool versionless = file.filename() == "tiny-1.ged";
		EXPECT_EQ(checked.verdict.standard, versionless ? CheckedStandard::None : CheckedStandard::Gedcom551)
			<< file << ": " << checked.verdict.text;
		for (const std::string &finding : checked.findings) {
			EXPECT_EQ(finding.find(" head: "), std::string::npos) << file << ": " << finding;
		}
	}
}

}
