// Example files beside their expected styles (NAME.ged.styled) and fold
// levels (NAME.ged.folded). Each example is lexed and folded as a whole, line
// by line, with CR LF and with lone CR line ends, and as the other kind of
// 8-bit or UTF-8 document where its text allows.
//
// A differing result is written to NAME.ged.styled.new or .folded.new and the
// first differing line is named as path:line:. With KINTRELLIS_WRITE_EXPECTED
// set in the environment, every example writes its .new files, for review.
#include "ExampleText.h"
#include "GedcomLineLexer.h"
#include "GedcomStyles.h"
#include "TestDocument.h"
#include "WholeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path &path) {
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	return content.str();
}

void WriteFile(const fs::path &path, const std::string &content) {
	std::ofstream out(path, std::ios::binary);
	out << content;
}

bool WritingExpected() {
	const char *value = std::getenv("KINTRELLIS_WRITE_EXPECTED");
	return value && *value && std::string(value) != "0";
}

std::vector<std::string> ExampleFiles() {
	std::vector<std::string> files;
	const fs::path root(KINTRELLIS_EXAMPLES_DIR);
	for (const char *folder : {"data", "corpus"}) {
		if (!fs::exists(root / folder)) {
			continue;
		}
		for (const auto &entry : fs::recursive_directory_iterator(root / folder)) {
			if (entry.is_regular_file() && entry.path().extension() == ".ged") {
				files.push_back(fs::relative(entry.path(), root).generic_string());
			}
		}
	}
	std::sort(files.begin(), files.end());
	return files;
}

std::string TestName(const std::string &file) {
	std::string name;
	for (const char ch : file) {
		name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
	}
	return name;
}

struct Result {
	std::string styles;
	std::vector<int> levels;
};

Result LexAndFold(const std::string &text, int codePage) {
	TestDocument doc(text, codePage);
	doc.SetLogging(false);
	GedcomLineLexer lexer;
	lexer.Lex(0, doc.Length(), 0, &doc);
	lexer.Fold(0, doc.Length(), 0, &doc);
	return {doc.Styles(), doc.Levels()};
}

// One Lex and one Fold call per line, each starting at its line start, all
// on one lexer object so that state kept between calls would show.
Result LexAndFoldByLine(const std::string &text, int codePage) {
	TestDocument doc(text, codePage);
	doc.SetLogging(false);
	GedcomLineLexer lexer;
	for (Sci_Position line = 0; line < doc.LineCount(); line++) {
		const Sci_Position start = doc.LineStart(line);
		const Sci_Position length = doc.LineStart(line + 1) - start;
		lexer.Lex(static_cast<Sci_PositionU>(start), length, GedcomStyle::Invalid, &doc);
		lexer.Fold(static_cast<Sci_PositionU>(start), length, 0, &doc);
	}
	return {doc.Styles(), doc.Levels()};
}

// The first line where two texts differ, counted from 1.
int FirstDifferingLine(const std::string &expected, const std::string &actual) {
	int line = 1;
	const std::size_t common = std::min(expected.size(), actual.size());
	for (std::size_t i = 0; i < common; i++) {
		if (expected[i] != actual[i]) {
			return line;
		}
		if (expected[i] == '\n') {
			line++;
		}
	}
	return line;
}

void ExpectMatchesFile(const fs::path &expectedPath, const std::string &actual) {
	const fs::path newPath = expectedPath.string() + ".new";
	if (WritingExpected()) {
		WriteFile(newPath, actual);
		return;
	}
	if (!fs::exists(expectedPath)) {
		WriteFile(newPath, actual);
		ADD_FAILURE() << expectedPath.string() << ":1: missing; wrote " << newPath.string();
		return;
	}
	const std::string expected = ReadFile(expectedPath);
	if (expected != actual) {
		WriteFile(newPath, actual);
		ADD_FAILURE() << expectedPath.string() << ":" << FirstDifferingLine(expected, actual) << ": differs; wrote "
			<< newPath.string();
	} else if (fs::exists(newPath)) {
		fs::remove(newPath);
	}
}

bool LineHasDigit(const std::string &line) {
	return std::any_of(line.begin(), line.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string LineBody(const std::string &line) {
	std::string body = line;
	while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) {
		body.pop_back();
	}
	return body;
}

class ExampleFile : public testing::TestWithParam<std::string> {
protected:
	void SetUp() override {
		path = fs::path(KINTRELLIS_EXAMPLES_DIR) / GetParam();
		example = DecodeWholeText(ReadFile(path));
		ASSERT_FALSE(example.text.empty()) << path.string();
		ASSERT_EQ(example.text.find('\r'), std::string::npos) << path.string() << ": examples use LF line ends";
		if (example.codePage == 65001) {
			ASSERT_TRUE(IsValidUtf8(example.text)) << path.string();
		}
	}

	fs::path path;
	WholeText example;
};

TEST_P(ExampleFile, WholeDocument) {
	const Result result = LexAndFold(example.text, example.codePage);
	ExpectMatchesFile(path.string() + ".styled", FormatStyled(example.text, result.styles));
	ExpectMatchesFile(path.string() + ".folded", FormatFolded(example.text, result.levels));
}

TEST_P(ExampleFile, LineByLine) {
	const Result whole = LexAndFold(example.text, example.codePage);
	const Result byLine = LexAndFoldByLine(example.text, example.codePage);
	EXPECT_EQ(FormatStyled(example.text, byLine.styles), FormatStyled(example.text, whole.styles));
	// A line without a digit keeps the level of the line before it within
	// one pass; as the first line of its own pass it reads as level 0.
	const std::vector<std::string> lines = SplitLines(example.text);
	std::vector<int> expected = whole.levels;
	for (std::size_t i = 0; i + 1 < lines.size(); i++) {
		if (!LineHasDigit(lines[i])) {
			expected[i] = 0x2400;
		}
	}
	EXPECT_EQ(FormatFolded(example.text, byLine.levels), FormatFolded(example.text, expected));
}

// Lex and Fold over runs of whole lines, one run after the other as an editor
// asks while scrolling. A line without a digit at the start of a run, and
// any such lines right after it, read as level 0 there.
TEST_P(ExampleFile, RunsOfLines) {
	const Result whole = LexAndFold(example.text, example.codePage);
	const std::vector<std::string> lines = SplitLines(example.text);
	for (const Sci_Position linesPerRun : {2, 3, 7, 50}) {
		TestDocument doc(example.text, example.codePage);
		doc.SetLogging(false);
		GedcomLineLexer lexer;
		std::vector<int> expected = whole.levels;
		for (Sci_Position line = 0; line < doc.LineCount(); line += linesPerRun) {
			const Sci_Position start = doc.LineStart(line);
			const Sci_Position length = doc.LineStart(line + linesPerRun) - start;
			lexer.Lex(static_cast<Sci_PositionU>(start), length, 0, &doc);
			lexer.Fold(static_cast<Sci_PositionU>(start), length, 0, &doc);
			for (Sci_Position k = line; k < line + linesPerRun && k + 1 < static_cast<Sci_Position>(lines.size()); k++) {
				if (LineHasDigit(lines[static_cast<std::size_t>(k)])) {
					break;
				}
				expected[static_cast<std::size_t>(k)] = 0x2400;
			}
		}
		EXPECT_EQ(FormatStyled(example.text, doc.Styles()), FormatStyled(example.text, whole.styles)) << linesPerRun << " lines a run";
		EXPECT_EQ(FormatFolded(example.text, doc.Levels()), FormatFolded(example.text, expected)) << linesPerRun << " lines a run";
	}
}

// A range from a line start to any later position styles exactly its own
// positions, as the whole pass does, and nothing after it. The text is lexed
// as 8-bit, which styles as UTF-8 does, so that a range may end anywhere.
TEST_P(ExampleFile, RangesEndingAnywhere) {
	const Result whole = LexAndFold(example.text, 0);
	TestDocument lines(example.text);
	const Sci_Position length = static_cast<Sci_Position>(example.text.size());
	std::uint64_t seed = 88172645463325252ull;
	const auto next = [&seed](std::uint64_t bound) {
		seed ^= seed << 13;
		seed ^= seed >> 7;
		seed ^= seed << 17;
		return seed % bound;
	};
	for (int round = 0; round < 40; round++) {
		const Sci_Position line = static_cast<Sci_Position>(next(static_cast<std::uint64_t>(lines.LineCount())));
		const Sci_Position start = lines.LineStart(line);
		const Sci_Position end = start + static_cast<Sci_Position>(next(static_cast<std::uint64_t>(length - start + 1)));
		TestDocument doc(example.text);
		doc.SetLogging(false);
		doc.FillStyles('\x7f');
		GedcomLineLexer lexer;
		lexer.Lex(static_cast<Sci_PositionU>(start), end - start, 0, &doc);
		std::string expected = std::string(static_cast<std::size_t>(start), '\x7f') +
			whole.styles.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)) +
			std::string(static_cast<std::size_t>(length - end), '\x7f');
		ASSERT_EQ(doc.Styles(), expected) << path.string() << " range " << start << " to " << end;
	}
}

// Every line's text keeps its styles and every line its fold level. The
// line end takes the style the LF had; where the line end itself broke the
// line, of a CR LF pair only the CR is INVALID and the LF is DEFAULT.
TEST_P(ExampleFile, CrLfAndCrLineEnds) {
	const Result lf = LexAndFold(example.text, example.codePage);
	const std::vector<std::string> lfLines = SplitLines(example.text);
	for (const std::string lineEnd : {"\r\n", "\r"}) {
		const std::string text = WithLineEnds(example.text, lineEnd);
		const Result result = LexAndFold(text, example.codePage);
		const std::vector<std::string> lines = SplitLines(text);
		ASSERT_EQ(lines.size(), lfLines.size());
		std::size_t lfStart = 0;
		std::size_t start = 0;
		for (std::size_t i = 0; i < lines.size(); i++) {
			const std::string where = path.string() + ":" + std::to_string(i + 1) + ": " + (lineEnd.size() == 2 ? "CR LF" : "CR");
			const std::size_t body = LineBody(lfLines[i]).size();
			EXPECT_EQ(result.styles.substr(start, body), lf.styles.substr(lfStart, body)) << where;
			if (body < lfLines[i].size()) {
				const char lfStyle = lf.styles[lfStart + body];
				EXPECT_EQ(static_cast<int>(result.styles[start + body]), static_cast<int>(lfStyle)) << where;
				if (lineEnd.size() == 2) {
					EXPECT_EQ(static_cast<int>(result.styles[start + body + 1]), GedcomStyle::Default) << where;
				}
			}
			EXPECT_EQ(result.levels[i], lf.levels[i]) << where;
			lfStart += lfLines[i].size();
			start += lines[i].size();
		}
	}
}

// A UTF-8 document styles the same as an 8-bit one: every class is ASCII,
// beyond ASCII every byte of a character acts alike, and a byte that is no
// valid UTF-8 is read as a character of its own beyond ASCII.
TEST_P(ExampleFile, SameAsUtf8AndAsEightBit) {
	const int otherCodePage = example.codePage == 65001 ? 0 : 65001;
	const Result own = LexAndFold(example.text, example.codePage);
	const Result other = LexAndFold(example.text, otherCodePage);
	EXPECT_EQ(FormatStyled(example.text, other.styles), FormatStyled(example.text, own.styles));
	EXPECT_EQ(other.levels, own.levels);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleFile, testing::ValuesIn(ExampleFiles()),
	[](const testing::TestParamInfo<std::string> &info) { return TestName(info.param); });

TEST(ExampleText, ValidityLineEndsAndFormats) {
	EXPECT_TRUE(IsValidUtf8("0 \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
	EXPECT_FALSE(IsValidUtf8("0 \xE9 A"));
	EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
	EXPECT_FALSE(IsValidUtf8("\xC3"));
	EXPECT_EQ(WithLineEnds("a\nb\r\nc\rd", "\r\n"), "a\r\nb\r\nc\r\nd");
	EXPECT_EQ(FormatStyled("ab", std::string("\x01\x02", 2)), "{1}a{2}b");
	EXPECT_EQ(FormatFolded("0 A\n1 B\n", {0x2400, 0x401, 0x400}), "2400 + 0 A\n0401   1 B\n0400   \n");
}

} // namespace
