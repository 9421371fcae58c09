// Whole documents of arbitrary bytes in every code page. Nothing may cross a
// line: lexing the rest of the document from any line start, or the document
// in chunks that end at line starts, gives the whole-document styles. Neither
// the initial style nor the kind of line end may change what a line's text
// gets: with LF, CR LF and lone CR line ends every line's text keeps its
// styles and every line its fold level. The code page changes nothing that
// ASCII does not see: a UTF-8 reading styles every byte as an 8-bit one does
// (each byte of a multi-byte character is beyond ASCII either way), and fold
// levels come from bytes alone, whatever the code page.
#include "FuzzSupport.h"

#include <algorithm>

using namespace FuzzSupport;

namespace {

constexpr char untouched = 0x7F;
// Every line start of a short document is tried; a longer one gets this many,
// spread over it, plus one that the input picks.
constexpr Sci_Position linesTriedAll = 16;

struct Pass {
	std::string text;
	std::vector<LineText> lines;
	std::string styles;
	std::vector<int> levels;
};

Pass LexAndFold(GedcomLineLexer &lexer, std::string text, int codePage, int initialStyle) {
	StrictDocument document(text, codePage);
	Prepare(document).FillStyles(untouched);
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	LexChecked(lexer, document, 0, length, initialStyle);
	FoldChecked(lexer, document, 0, length);
	Pass pass{text, LinesOf(text), document.Styles(), document.Levels()};
	return pass;
}

void CompareFrom(const std::string &styles, const std::string &expected, Sci_Position from, const std::string &what) {
	for (std::size_t p = static_cast<std::size_t>(from); p < expected.size(); p++) {
		if (styles[p] != expected[p]) {
			Fail(what + ": style " + std::to_string(styles[p]) + " at " + std::to_string(p) + ", expected " +
				std::to_string(expected[p]));
		}
	}
}

// Line by line: the same text bytes keep their styles, each line its level.
void CompareLineByLine(const Pass &pass, const Pass &reference, const char *lineEnds) {
	if (pass.lines.size() != reference.lines.size() || pass.levels.size() != reference.levels.size()) {
		Fail(std::string(lineEnds) + ": line count differs");
	}
	for (std::size_t line = 0; line < reference.lines.size(); line++) {
		const LineText &a = pass.lines[line];
		const LineText &b = reference.lines[line];
		for (Sci_Position i = 0; i < b.length; i++) {
			const char style = pass.styles[static_cast<std::size_t>(a.start + i)];
			const char expected = reference.styles[static_cast<std::size_t>(b.start + i)];
			if (style != expected) {
				Fail(std::string(lineEnds) + ": line " + std::to_string(line) + " byte " + std::to_string(i) +
					" has style " + std::to_string(style) + ", expected " + std::to_string(expected));
			}
		}
		if (pass.levels[line] != reference.levels[line]) {
			Fail(std::string(lineEnds) + ": line " + std::to_string(line) + " has level " +
				std::to_string(pass.levels[line]) + ", expected " + std::to_string(reference.levels[line]));
		}
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
	FuzzedDataProvider input(data, size);
	const int codePage = input.PickValueInArray(codePages);
	const int initialStyle = input.ConsumeIntegral<int>();
	const std::uint32_t linePick = input.ConsumeIntegral<std::uint32_t>();
	const std::uint32_t chunkPick = input.ConsumeIntegral<std::uint32_t>();
	const int shape = ConsumeShape(input);
	const std::string text = ShapeText(input.ConsumeRemainingBytesAsString(), shape);
	const Sci_Position length = static_cast<Sci_Position>(text.size());

	GedcomLineLexer lexer;
	const Pass reference = LexAndFold(lexer, text, codePage, 0);
	const Pass otherStyle = LexAndFold(lexer, text, codePage, initialStyle);
	CompareFrom(otherStyle.styles, reference.styles, 0, "initial style " + std::to_string(initialStyle));

	const Pass eightBit = LexAndFold(lexer, text, 0, 0);
	if (eightBit.levels != reference.levels) {
		Fail("fold levels differ between code page " + std::to_string(codePage) + " and 8-bit");
	}
	if (codePage == 0 || codePage == 1252 || codePage == 65001) {
		const Pass utf8 = codePage == 65001 ? reference : LexAndFold(lexer, text, 65001, 0);
		CompareFrom(utf8.styles, eightBit.styles, 0, "UTF-8 against 8-bit");
	}

	// The rest of the document from a line start, on the same lexer object.
	StrictDocument document(text, codePage);
	Prepare(document);
	const Sci_Position lineCount = document.LineCount();
	std::vector<Sci_Position> tried;
	if (lineCount <= linesTriedAll) {
		for (Sci_Position line = 0; line < lineCount; line++) {
			tried.push_back(line);
		}
	} else {
		for (Sci_Position i = 0; i < linesTriedAll; i++) {
			tried.push_back(i * lineCount / linesTriedAll);
		}
		tried.push_back(static_cast<Sci_Position>(linePick % static_cast<std::uint64_t>(lineCount)));
	}
	for (const Sci_Position line : tried) {
		const Sci_Position start = document.TestDocument::LineStart(line);
		document.FillStyles(untouched);
		LexChecked(lexer, document, static_cast<Sci_PositionU>(start), length - start, static_cast<int>(line));
		CompareFrom(document.Styles(), reference.styles, start, "lexed from line " + std::to_string(line));
		if (std::any_of(document.Styles().begin(), document.Styles().begin() + start, [](char s) { return s != untouched; })) {
			Fail("lexing from line " + std::to_string(line) + " styled before its start");
		}
	}

	// Chunks that end at line starts, as an editor lexes what comes into view.
	document.FillStyles(untouched);
	Sci_Position chunkStart = 0;
	std::uint32_t pick = chunkPick | 1;
	while (chunkStart < length) {
		const Sci_Position line = document.TestDocument::LineFromPosition(chunkStart) + 1 + static_cast<Sci_Position>(pick % 7);
		pick = pick * 1103515245 + 12345;
		const Sci_Position chunkEnd = std::min(document.TestDocument::LineStart(line), length);
		LexChecked(lexer, document, static_cast<Sci_PositionU>(chunkStart), chunkEnd - chunkStart, 0);
		chunkStart = chunkEnd;
	}
	CompareFrom(document.Styles(), reference.styles, 0, "lexed in chunks");

	CompareLineByLine(LexAndFold(lexer, WithLineEnds(text, "\n"), codePage, 0), reference, "LF");
	CompareLineByLine(LexAndFold(lexer, WithLineEnds(text, "\r\n"), codePage, 0), reference, "CR LF");
	CompareLineByLine(LexAndFold(lexer, WithLineEnds(text, "\r"), codePage, 0), reference, "CR");
	return 0;
}
