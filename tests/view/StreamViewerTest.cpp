// The streaming viewer must show what one Lex and one Fold of the whole text
// show, row for row, whatever its window and the sizes in which the text
// arrives: the stand-in line before each block carries all that folding takes
// from earlier lines. Lines longer than the window keep their text and
// styles; only their fold marker is read from their first piece.

#include "ByteSource.h"
#include "LexerLibrary.h"
#include "MemoryDocument.h"
#include "StreamViewer.h"
#include "TerminalPrinter.h"
#include "ViewStyles.h"
#include "WholeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

ILexer5 &Lexer() {
	static LexerLibrary library;
	static OwnedLexer lexer;
	if (!lexer) {
		EXPECT_TRUE(library.Load(KINTRELLIS_LIBRARY_PATH)) << library.Error();
		lexer.reset(library.Create(gedcomLexerName));
	}
	return *lexer;
}

std::string Shown(const std::string &bytes, size_t window, size_t piece, bool utf8 = false) {
	std::ostringstream out;
	TerminalPrinter printer(out, true);
	StreamViewer viewer(Lexer(), printer, out, window);
	TextSource source(bytes, piece);
	const ViewTotals totals = viewer.View(source, utf8, [](const ViewTotals &) {});
	EXPECT_EQ(totals.strayWrites, 0);
	return out.str();
}

// The rows of one Lex and one Fold over the whole decoded text.
std::string WholeDocumentRows(const std::string &bytes, bool utf8 = false) {
	const WholeText decoded = DecodeWholeText(bytes, utf8 ? Reading::Utf8 : Reading::EightBit);
	MemoryDocument document(decoded.text, decoded.codePage);
	Lexer().Lex(0, document.Length(), 0, &document);
	Lexer().Fold(0, document.Length(), 0, &document);
	Sci_Position lines = document.LineCount();
	if (lines > 1 && document.LineStart(lines - 1) == document.Length()) {
		lines--;
	}
	std::ostringstream out;
	TerminalPrinter printer(out, true);
	FoldColumn folds;
	for (Sci_Position line = 0; line < lines; line++) {
		printer.BeginRow(folds.Marker(document.GetLevel(line), document.GetLevel(line + 1)), line + 1);
		const Sci_Position start = document.LineStart(line);
		printer.AppendText(document.Text() + start, document.Styles() + start,
			static_cast<size_t>(document.LineEnd(line) - start));
		printer.EndRow();
	}
	return out.str();
}

std::string ReadFile(const std::filesystem::path &path) {
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	return content.str();
}

std::vector<std::filesystem::path> ExampleFiles() {
	std::vector<std::filesystem::path> files;
	for (const auto &entry : std::filesystem::recursive_directory_iterator(KINTRELLIS_EXAMPLES_DIR)) {
		if (entry.path().extension() == ".ged") {
			files.push_back(entry.path());
		}
	}
	std::sort(files.begin(), files.end());
	return files;
}

// "" when a and b agree, else the first row where they part.
std::string FirstDifferentRow(const std::string &a, const std::string &b) {
	std::istringstream first(a);
	std::istringstream second(b);
	std::string rowA;
	std::string rowB;
	for (int row = 1;; row++) {
		const bool moreA = static_cast<bool>(std::getline(first, rowA));
		const bool moreB = static_cast<bool>(std::getline(second, rowB));
		if (!moreA && !moreB) {
			return std::string();
		}
		if (moreA != moreB || rowA != rowB) {
			return "row " + std::to_string(row) + ": \"" + (moreA ? rowA : "none") + "\" instead of \"" +
				(moreB ? rowB : "none") + "\"";
		}
	}
}

std::string LongestLineFirst(const std::string &text) {
	size_t longest = 0;
	size_t start = 0;
	for (size_t i = 0; i <= text.size(); i++) {
		if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
			longest = std::max(longest, i - start);
			start = i + 1;
		}
	}
	return std::to_string(longest);
}

TEST(StreamViewer, ShowsTheWholeDocumentRowsOfEveryExample) {
	const std::vector<std::filesystem::path> files = ExampleFiles();
	ASSERT_GE(files.size(), 10u);
	for (const std::filesystem::path &file : files) {
		const std::string bytes = ReadFile(file);
		const std::string expected = WholeDocumentRows(bytes);
		for (const size_t window : {200, 1000, 1 << 20}) {
			for (const size_t piece : {1, 7, 1 << 20}) {
				EXPECT_EQ(FirstDifferentRow(Shown(bytes, window, piece), expected), "")
					<< file.filename() << ", window " << window << ", piece " << piece << ", longest line "
					<< LongestLineFirst(bytes);
			}
		}
	}
}

// Generated text with lines without a level, deep jumps, CR-only and CR LF
// line ends, and a last line with or without its line end.
TEST(StreamViewer, FoldsAcrossBlocksAsOnePass) {
	static const char *const lines[] = {
		"0 HEAD", "1 SOUR X", "2 VERS 1", "3 X", "5 DEEP", "", "  no level", "1 NOTE 7 digits", "0 @I1@ INDI",
		"12 TWELVE", "123 X", "1 NAME J\xC3\xA9r\xC3\xB4me", "0 TRLR", "x 9", "  3 late level",
	};
	static const char *const lineEnds[] = {"\n", "\r\n", "\r"};
	std::mt19937 random(7);
	std::uniform_int_distribution<size_t> pick(0, sizeof(lines) / sizeof(lines[0]) - 1);
	for (int round = 0; round < 40; round++) {
		std::string text;
		const char *const lineEnd = lineEnds[round % 3];
		for (int line = 0; line < 60; line++) {
			text += lines[pick(random)];
			text += lineEnd;
		}
		if (round % 2) {
			text += "1 LAST";
		}
		const std::string expected = WholeDocumentRows(text, round % 4 == 1);
		for (const size_t window : {40, 64, 333, 1 << 20}) {
			EXPECT_EQ(FirstDifferentRow(Shown(text, window, 5, round % 4 == 1), expected), "")
				<< "round " << round << ", window " << window;
		}
	}
}

// A line longer than the window keeps its text and styles, and the lines
// after it are numbered and folded right.
// A row without its dim colour and its fold marker.
std::string AfterMarker(const std::string &row) {
	const size_t markerAt = std::string("\x1b[0;2m").size();
	if (row.size() <= markerAt) {
		return row;
	}
	const auto lead = static_cast<unsigned char>(row[markerAt]);
	return row.substr(markerAt + (lead < 0x80 ? 1 : 3));
}

TEST(StreamViewer, LongLinesKeepTheirTextAndStyles) {
	const std::string value(5000, 'v');
	const std::string cases[] = {
		"0 HEAD\n1 NOTE " + value + "\n2 CONT x\n0 TRLR\n",
		"0 HEAD\n1 NOTE " + value + "\x01" + value + "\n0 TRLR\n",
		"0 HEAD\n1 N@ME " + value + "\n0 TRLR\n",
		"0 @" + value + "@ INDI\n1 FAMS @" + value + "@  \n2 DATE @#D" + value + "@ x\n",
		"0 HEAD\r\n1 NOTE " + value + "\r\n0 TRLR",
		std::string(3000, '\0'),
		// A user tag stays USER_TAG across a cut, and the spaces after a
		// pointer stay POINTER.
		"0 HEAD\n1 _" + std::string(5000, 'U') + " x\n0 TRLR\n",
		"0 @I1@ INDI\n1 FAMS @F1@" + std::string(5000, ' ') + "\n0 TRLR\n",
	};
	for (const std::string &text : cases) {
		const std::string expected = WholeDocumentRows(text);
		for (const size_t window : {64, 999}) {
			const std::string shown = Shown(text, window, 100);
			// The fold column is the first character of each row after the
			// dim colour; compare everything after it.
			std::istringstream shownRows(shown);
			std::istringstream expectedRows(expected);
			std::string a;
			std::string b;
			int row = 0;
			while (std::getline(expectedRows, b)) {
				row++;
				ASSERT_TRUE(static_cast<bool>(std::getline(shownRows, a))) << "row " << row << ", window " << window;
				EXPECT_TRUE(AfterMarker(a) == AfterMarker(b)) << "row " << row << ", window " << window;
			}
			EXPECT_FALSE(static_cast<bool>(std::getline(shownRows, a))) << "window " << window;
		}
	}
}

// The colours are the style file's: the table the plug-in installs.
TEST(ViewStyles, ComeFromTheStyleFileTemplate) {
	const ViewStyleTable &styles = ViewStyles();
	const char *const names[] = {"DEFAULT", "LEVEL", "TAG", "ID", "POINTER", "INVALID", "VALUE", "ESCAPE", "USER_TAG"};
	for (size_t style = 0; style < styles.size(); style++) {
		EXPECT_TRUE(styles[style].described) << style;
		EXPECT_EQ(styles[style].name, names[style]);
		EXPECT_EQ(styles[style].background[0] & styles[style].background[1] & styles[style].background[2], 0xFF);
	}
	EXPECT_EQ((std::vector<int>{styles[1].foreground[0], styles[1].foreground[1], styles[1].foreground[2]}),
		(std::vector<int>{0x00, 0x80, 0x40}));
	EXPECT_TRUE(styles[1].italic);
	EXPECT_TRUE(styles[2].bold);
	EXPECT_TRUE(styles[4].underline);
	EXPECT_TRUE(styles[8].bold);
	EXPECT_FALSE(styles[5].bold || styles[5].italic || styles[5].underline);
}

TEST(ViewStyles, ReadsAnyStyleFile) {
	const ViewStyleTable styles = ReadViewStyles(
		"<LexerStyles><WordsStyle name=\"TAG\" styleID=\"2\" fgColor=\"12AB3f\" bgColor = \"000000\" fontStyle=\"6\"/>"
		"<WordsStyle name=\"X\" styleID=\"42\" fgColor=\"FFFFFF\"/><WordsStyle styleID=\"x\"/></LexerStyles>");
	EXPECT_FALSE(styles[0].described);
	ASSERT_TRUE(styles[2].described);
	EXPECT_EQ((std::vector<int>{styles[2].foreground[0], styles[2].foreground[1], styles[2].foreground[2]}),
		(std::vector<int>{0x12, 0xAB, 0x3F}));
	EXPECT_EQ(styles[2].background[0], 0);
	EXPECT_FALSE(styles[2].bold);
	EXPECT_TRUE(styles[2].italic);
	EXPECT_TRUE(styles[2].underline);
}

}
