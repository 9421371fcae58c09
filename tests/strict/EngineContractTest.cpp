// The engine against the strict document: every Lex and Fold over a table of
// documents, code pages and ranges stays inside the host's contract, styles
// its range exactly once, writes only levels of the folding shape, and a
// range from a line start gives the whole-document styles.
#include "FoldLevels.h"
#include "GedcomLineLexer.h"
#include "StrictDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

const int codePages[] = {0, 1252, 65001, 932, 936, 949, 950, 1361};

// Documents whose ends, line ends and two-character steps sit where a pass
// is most likely to step outside the document.
// A GEDCOM text of exactly size bytes: one long value line and a final LF.
std::string OfSize(std::size_t size) {
	const std::string head = "0 HEAD\r\n1 NOTE ";
	return head + std::string(size - head.size() - 1, 'v') + "\n";
}

std::vector<std::string> Documents() {
	std::vector<std::string> documents = {
		"",
		"0",
		" ",
		"@",
		"\r",
		"\n",
		"\r\n",
		"0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n",
		"0 HEAD\n1 SOUR X\n2 DATE 12 JAN 1900\n\n0 INDI\n1 NAME A\n x\n0 TRLR\n",
		"1 NAME x\rnext\r0 @I1\n1 X\n",
		"2 DATE @#",
		"2 DATE @#DA@@",
		"2 DATE @#DA@",
		"1 NOTE @@",
		"1 NOTE @",
		"0 @I1",
		"0 @I1@ @I2@ INDI\r\n",
		"1 NAME J\xC3\xA9r\xC3\xB4me\r\n1 NAME \xC3",
		"1 NAME \x82\xA0\x93\xFA\r\n1 NAME \x82",
		"2 DATE @#D\x82@@\r\n",
		"1 NOTE " + std::string(4500, 'v') + "\r\n0 TRLR\r\n" + std::string(4100, ' ') + "\n",
		"99 X\n123 Y\n05 Z\n00 W\n\x01\x02\x7F\x80\xFF\n",
		// Characters skipped after an id are committed in one run when the tag
		// comes: more than the style buffer holds, so it goes out in one call.
		"0 @I1@ " + std::string(4100, '!') + "INDI\r\n0 @I2@ " + std::string(4100, '\t'),
	};
	// Lengths around the read window and the style buffer (4000 bytes each).
	for (const std::size_t size : {3499, 3500, 3501, 3999, 4000, 4001, 7999, 8000}) {
		documents.push_back(OfSize(size));
	}
	return documents;
}

struct Range {
	Sci_Position start;
	Sci_Position length;
};

// Whole lines, the rest from each line start, single lines, empty ranges,
// ranges inside lines (at ASCII bytes only, so never inside a character),
// and ranges that reach to, one past and far past the end.
std::vector<Range> RangesOf(const StrictDocument &document) {
	const std::string &text = document.Text();
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	std::vector<Range> ranges;
	for (Sci_Position line = 0; line < document.LineCount(); line++) {
		const Sci_Position start = document.TestDocument::LineStart(line);
		const Sci_Position next = document.TestDocument::LineStart(line + 1);
		ranges.push_back({start, length - start});
		ranges.push_back({start, next - start});
		ranges.push_back({start, 0});
		ranges.push_back({start, length - start + 1});
		ranges.push_back({start, Sci_Position{1} << 40});
		ranges.push_back({start, std::numeric_limits<Sci_Position>::max() - start});
	}
	for (Sci_Position p = 1; p < length; p += std::max<Sci_Position>(1, length / 7)) {
		if (static_cast<unsigned char>(text[static_cast<std::size_t>(p)]) < 0x80 &&
			static_cast<unsigned char>(text[static_cast<std::size_t>(p - 1)]) < 0x80) {
			ranges.push_back({p, length - p});
			ranges.push_back({p, 1});
			ranges.push_back({0, p});
			ranges.push_back({p, length - p + 3});
		}
	}
	ranges.push_back({length, 0});
	ranges.push_back({length, 10});
	return ranges;
}

void Collect(StrictDocument &document, std::vector<std::string> &found) {
	document.SetLogging(false);
	document.SetViolationHandler([&found](const std::string &violation) { found.push_back(violation); });
}

TEST(EngineContract, LexAndFoldKeepToTheDocumentContract) {
	for (const std::string &text : Documents()) {
		for (const int codePage : codePages) {
			const Sci_Position length = static_cast<Sci_Position>(text.size());
			std::vector<std::string> found;
			StrictDocument whole(text, codePage);
			Collect(whole, found);
			GedcomLineLexer wholeLexer;
			wholeLexer.Lex(0, length, 0, &whole);

			StrictDocument document(text, codePage);
			Collect(document, found);
			GedcomLineLexer lexer;
			for (const Range &range : RangesOf(document)) {
				SCOPED_TRACE("document \"" + text.substr(0, 40) + "\", code page " + std::to_string(codePage) +
					", range " + std::to_string(range.start) + " + " + std::to_string(range.length));
				document.FillStyles(0x7F);
				document.ClearRecord();
				document.ExpectStylingAt(range.start);
				lexer.Lex(static_cast<Sci_PositionU>(range.start), range.length, 5, &document);
				const Sci_Position rangeEnd = range.length < length - range.start ? range.start + range.length : length;
				EXPECT_EQ(document.CheckStyledOnce(range.start, std::max(range.start, rangeEnd)), "");

				const bool fromLineStart =
					document.TestDocument::LineStart(document.TestDocument::LineFromPosition(range.start)) == range.start;
				for (Sci_Position p = range.start; fromLineStart && p < rangeEnd; p++) {
					ASSERT_EQ(document.StyleNumberAt(p), whole.StyleNumberAt(p)) << "at " << p;
				}

				document.ClearRecord();
				lexer.Fold(static_cast<Sci_PositionU>(range.start), range.length, 0, &document);
				for (const auto &[line, level] : document.LevelWrites()) {
					EXPECT_TRUE(FoldLevels::IsFoldShape(level)) << "level " << level << " on line " << line;
				}
				ASSERT_EQ(found, std::vector<std::string>{});
			}
		}
	}
}

// A range whose last byte is the first of a two-character step ("@#" opening
// an escape, "@@" inside one): the step reads its second character past the
// range, yet the range is styled to its end and nothing after it.
TEST(EngineContract, TwoCharacterStepAtTheEndOfARange) {
	struct Case {
		std::string text;
		Sci_Position start;
		Sci_Position end; // the range ends just after the pair's first "@"
		int lastStyle;    // of the range's last byte
	};
	constexpr int escape = 7;
	constexpr int invalid = 5;
	const Case cases[] = {
		{"1 NOTE @#X@ v\r\n", 0, 8, escape},
		{"1 NOTE @#X@ v\r\n", 2, 8, invalid}, // "NOTE" where a level is expected
		{"2 DATE @#DA@@B@ 1\r\n", 0, 12, escape},
		{"2 DATE @#DA@@B@ 1\r\n", 0, 13, escape},
		{"2 DATE @#DA@@", 0, 12, escape},
		{"2 DATE @#DA@@", 0, 13, escape},
	};
	for (const Case &c : cases) {
		for (const int codePage : {0, 65001}) {
			SCOPED_TRACE(c.text + " from " + std::to_string(c.start) + " to " + std::to_string(c.end));
			std::vector<std::string> found;
			StrictDocument document(c.text, codePage);
			Collect(document, found);
			document.FillStyles(0x7F);
			document.ExpectStylingAt(c.start);
			GedcomLineLexer lexer;
			lexer.Lex(static_cast<Sci_PositionU>(c.start), c.end - c.start, 0, &document);
			EXPECT_EQ(document.CheckStyledOnce(c.start, c.end), "");
			EXPECT_EQ(document.StyleNumberAt(c.end - 1), c.lastStyle);
			EXPECT_EQ(found, std::vector<std::string>{});
		}
	}
}

} // namespace
