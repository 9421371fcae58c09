// The dates, ages and times of published GEDCOM files: every one of the
// GEDCOM 7 test files fits its grammar, and so does every one of the 5.5.1
// files that hold valid forms only. Which grammar a DATE takes follows from
// the structure it stands under, as the standards' tables give it.
#include "PayloadGrammar.h"
#include "Utf16Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path corpus = CORPUS_DIR;

// The file's text in UTF-8, as an editor shows it.
std::string TextOf(const std::filesystem::path &path) {
	std::ifstream file(path, std::ios::binary);
	std::stringstream bytes;
	bytes << file.rdbuf();
	const std::string raw = bytes.str();
	if (raw.rfind("\xFF\xFE", 0) == 0) {
		return Utf16Text::ToUtf8(raw, 2, false);
	}
	if (raw.rfind("\xFE\xFF", 0) == 0) {
		return Utf16Text::ToUtf8(raw, 2, true);
	}
	return raw.rfind("\xEF\xBB\xBF", 0) == 0 ? raw.substr(3) : raw;
}

struct Payload {
	std::string where;
	Grammar grammar;
	std::string text;
};

bool Under(const std::vector<std::string> &above, std::initializer_list<const char *> tags) {
	if (above.size() < tags.size()) {
		return false;
	}
	size_t i = above.size() - tags.size();
	for (const char *tag : tags) {
		if (above[i++] != tag) {
			return false;
		}
	}
	return true;
}

Grammar DateGrammarOf(const std::vector<std::string> &above, bool gedcom551) {
	const std::string parent = above.empty() ? "" : above.back();
	if (!gedcom551) {
		if (parent == "HEAD" || parent == "CHAN" || parent == "CREA") {
			return Grammar::DateExact;
		}
		return parent == "NO" || Under(above, {"SOUR", "DATA", "EVEN"}) ? Grammar::DatePeriod : Grammar::DateValue;
	}
	if (parent == "HEAD" || parent == "CHAN" || parent == "STAT" || Under(above, {"HEAD", "SOUR", "DATA"})) {
		return Grammar::DateExact551;
	}
	return Under(above, {"SOUR", "DATA", "EVEN"}) ? Grammar::DatePeriod551 : Grammar::DateValue551;
}

// The DATE, TIME and AGE payloads of a file, each with the grammar that its
// place gives it.
std::vector<Payload> PayloadsOf(const std::filesystem::path &path, bool gedcom551) {
	std::vector<Payload> payloads;
	std::vector<std::string> above;
	std::istringstream lines(TextOf(path));
	std::string line;
	for (long number = 1; std::getline(lines, line); number++) {
		if (!line.empty() && line.back() == '\r') {
			line.pop_back();
		}
		std::istringstream fields(line);
		size_t level = 0;
		std::string tag;
		if (!(fields >> level >> tag)) {
			continue;
		}
		if (tag[0] == '@' && !(fields >> tag)) {
			continue;
		}
		above.resize(std::min(level, above.size()));
		const size_t tagEnd = line.find(tag, line.find(' ')) + tag.size();
		const bool hasPayload = tagEnd < line.size();
		const std::string text = hasPayload ? line.substr(tagEnd + 1) : "";
		const std::string where = path.filename().string() + ":" + std::to_string(number);
		if (tag == "DATE") {
			payloads.push_back({where, DateGrammarOf(above, gedcom551), text});
		} else if (tag == "TIME" && hasPayload) {
			payloads.push_back({where, gedcom551 ? Grammar::Time551 : Grammar::Time, text});
		} else if (tag == "AGE" && hasPayload) {
			payloads.push_back({where, gedcom551 ? Grammar::Age551 : Grammar::Age, text});
		}
		above.push_back(tag);
	}
	return payloads;
}

void ExpectAllFit(const std::vector<std::filesystem::path> &files, bool gedcom551) {
	size_t count = 0;
	for (const std::filesystem::path &file : files) {
		for (const Payload &payload : PayloadsOf(file, gedcom551)) {
			const GrammarVerdict verdict = CheckGrammar(payload.grammar, payload.text);
			EXPECT_TRUE(verdict.fits) << payload.where << ": \"" << payload.text << "\" is not "
									  << GrammarName(payload.grammar) << ": at " << verdict.at << ", expected "
									  << verdict.expected;
			count++;
		}
	}
	EXPECT_GT(count, 0u) << "no DATE, TIME or AGE found";
}

TEST(CorpusPayloads, EveryDateAgeAndTimeOfTheGedcom7TestFilesFits) {
	const std::filesystem::path folder = corpus / "gedcom7-test-files" / "7";
	if (!std::filesystem::is_directory(folder)) {
		GTEST_SKIP() << "no GEDCOM 7 test files at " << folder << " (set KINTRELLIS_CORPUS_DIR)";
	}
	std::vector<std::filesystem::path> files;
	for (const auto &entry : std::filesystem::directory_iterator(folder)) {
		if (entry.path().extension() == ".ged") {
			files.push_back(entry.path());
		}
	}
	ExpectAllFit(files, false);
}

// Of the 5.5.1 files only those whose forms are all valid: the test files
// of valid ages and dual years, and the dates and times of Gramps' sample
// (one of whose AGE lines, "23", has no unit).
TEST(CorpusPayloads, TheValidGedcom551FilesFit) {
	const std::filesystem::path folder = corpus / "gedcom7-test-files" / "5";
	if (!std::filesystem::is_directory(folder)) {
		GTEST_SKIP() << "no GEDCOM 5.5.1 test files at " << folder << " (set KINTRELLIS_CORPUS_DIR)";
	}
	ExpectAllFit({folder / "age-valid.ged", folder / "date-dual-valid.ged"}, true);
	size_t count = 0;
	for (const Payload &payload : PayloadsOf(corpus / "gramps" / "sample.ged", true)) {
		if (payload.grammar != Grammar::Age551) {
			EXPECT_TRUE(CheckGrammar(payload.grammar, payload.text).fits) << payload.where << ": " << payload.text;
			count++;
		}
	}
	EXPECT_GT(count, 0u);
}

}
