/*
 * Runs the lexer over a strict document and aborts at the first broken rule, with helpers that
 * turn fuzzer bytes into ranges and texts. Range choices are drawn before the text exists, so they
 * hold only modes and raw numbers until Resolve fits them to a document. Prepare comes before the
 * checked calls, so that contract violations also end in Fail. LexChecked recomputes where styling
 * has to end instead of asking the lexer, while FoldChecked looks only at the shape of the levels
 * written.
 */
#include "FuzzSupport.h"

#include "FoldLevels.h"
#include "GedcomStyles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace FuzzSupport {

namespace {

// Where the cursor stops: it walks character by character from start and
// leaves the loop at the first position at or past its end position (the
// document's length + 1 when the range reaches the end).
Sci_Position CursorStop(const StrictDocument &document, Sci_PositionU start, Sci_Position length) {
	const Sci_PositionU documentLength = static_cast<Sci_PositionU>(document.Text().size());
	const Sci_PositionU rangeEnd = start + static_cast<Sci_PositionU>(length);
	// Equality counts as reaching the end: with 10 bytes, a range end of 9 stays 9, but 10 or more
	// becomes 11. This also bounds the walk for huge lengths.
	const Sci_PositionU endPosition = rangeEnd < documentLength ? rangeEnd : documentLength + 1;
	const bool multiByte = document.CodePage() == 65001 || StrictDocument::IsDoubleByteCodePage(document.CodePage());
	Sci_PositionU position = start;
	while (position < endPosition) {
		Sci_Position width = 1;
		if (multiByte) {
			document.GetCharacterAndWidth(static_cast<Sci_Position>(position), &width);
		}
		// A character that straddles the range end is taken whole: with the end at 5, a three-byte
		// character at 4 gives a stop of 7.
		position += static_cast<Sci_PositionU>(width);
	}
	return static_cast<Sci_Position>(position);
}

} // namespace

void Fail(const std::string &what) {
	std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
	// abort need not flush open streams, so the message is pushed out first.
	std::fflush(stderr);
	std::abort();
}

StrictDocument &Prepare(StrictDocument &document) {
	document.SetLogging(false);
	document.SetViolationHandler([](const std::string &violation) { Fail("contract: " + violation); });
	return document;
}

Sci_Position LexChecked(GedcomLineLexer &lexer, StrictDocument &document, Sci_PositionU start, Sci_Position length,
	int initialStyle) {
	const Sci_Position documentLength = static_cast<Sci_Position>(document.Text().size());
	document.ClearRecord();
	document.ExpectStylingAt(static_cast<Sci_Position>(start));
	lexer.Lex(start, length, initialStyle, &document);

	// The closing commit goes to the position before the cursor's stop, one
	// further back once the cursor has walked past the end of the document.
	const Sci_Position stop = CursorStop(document, start, length);
	// In an 8-bit document of 10 bytes read to the end, the stop is 11 and styling ends at 10; a
	// stop of 7 stays 7.
	Sci_Position styledEnd = stop > documentLength ? stop - 1 : stop;
	if (styledEnd < static_cast<Sci_Position>(start)) {
		styledEnd = static_cast<Sci_Position>(start);
	}
	const std::string problem = document.CheckStyledOnce(static_cast<Sci_Position>(start), styledEnd);
	if (!problem.empty()) {
		Fail("Lex(" + std::to_string(start) + ", " + std::to_string(length) + ") of " + std::to_string(documentLength) +
			" bytes: " + problem);
	}
	for (Sci_Position p = static_cast<Sci_Position>(start); p < styledEnd; p++) {
		const int style = document.StyleNumberAt(p);
		if (style < 0 || style >= GedcomStyle::Count) {
			Fail("style " + std::to_string(style) + " at " + std::to_string(p));
		}
	}
	return styledEnd;
}

void FoldChecked(GedcomLineLexer &lexer, StrictDocument &document, Sci_PositionU start, Sci_Position length) {
	document.ClearRecord();
	lexer.Fold(start, length, 0, &document);
	for (const auto &[line, level] : document.LevelWrites()) {
		if (!FoldLevels::IsFoldShape(level)) {
			Fail("Fold(" + std::to_string(start) + ", " + std::to_string(length) + ") wrote level " +
				std::to_string(level) + " to line " + std::to_string(line));
		}
	}
}

// All four values are drawn whatever the modes, so a pick that goes unused still takes its share
// of the input.
RangeChoice ConsumeRange(FuzzedDataProvider &input) {
	RangeChoice choice{};
	choice.startMode = input.ConsumeIntegralInRange(0, 3);
	choice.startPick = input.ConsumeIntegral<std::uint32_t>();
	choice.lengthMode = input.ConsumeIntegralInRange(0, 5);
	choice.lengthPick = input.ConsumeIntegral<std::uint32_t>();
	return choice;
}

Range Resolve(const RangeChoice &choice, const TestDocument &document) {
	const Sci_Position documentLength = static_cast<Sci_Position>(document.Text().size());
	Sci_Position start = 0;
	switch (choice.startMode) {
	case 0:
		// The + 1 lets start equal the document's length and keeps the divisor above zero for an
		// empty document.
		start = static_cast<Sci_Position>(choice.startPick % static_cast<std::uint64_t>(documentLength + 1));
		break;
	case 1: {
		const Sci_Position line = static_cast<Sci_Position>(choice.startPick % static_cast<std::uint64_t>(document.LineCount()));
		// The qualified name bypasses virtual dispatch, so an override in a derived document is
		// not run.
		start = document.TestDocument::LineStart(line);
		break;
	}
	case 2:
		start = documentLength;
		break;
	default:
		start = 0;
		break;
	}
	const Sci_Position rest = documentLength - start;
	Sci_Position length = 0;
	switch (choice.lengthMode) {
	case 0:
		// Gives 0 to rest + 1, so the range may reach one byte past the end.
		length = static_cast<Sci_Position>(choice.lengthPick % static_cast<std::uint64_t>(rest + 2));
		break;
	case 1:
		length = rest;
		break;
	case 2:
		length = 0;
		break;
	case 3:
		length = rest + 1 + static_cast<Sci_Position>(choice.lengthPick % 4096);
		break;
	case 4:
		length = static_cast<Sci_Position>(1) << 40;
		break;
	default:
		// The largest length whose end is still a valid position.
		length = std::numeric_limits<Sci_Position>::max() - start;
		break;
	}
	return Range{static_cast<Sci_PositionU>(start), length};
}

int ConsumeShape(FuzzedDataProvider &input) {
	return input.ConsumeIntegralInRange(0, 15);
}

// Picks 0 to 7 keep the text; 8 to 15 repeat or cut it to an exact size.
std::string ShapeText(std::string text, int pick) {
	constexpr std::size_t sizes[] = {3499, 3500, 3501, 3999, 4000, 4001, 7999, 8000};
	if (pick < 8) {
		return text;
	}
	const std::size_t size = sizes[static_cast<std::size_t>(pick - 8)];
	if (text.empty()) {
		// Repeating an empty text would never fill the buffer. At 3499 bytes this seed fits 874
		// times and ends in a partial "0 A" without its line end.
		text = "0 A\n";
	}
	std::string shaped;
	shaped.reserve(size);
	while (shaped.size() < size) {
		shaped.append(text, 0, std::min(text.size(), size - shaped.size()));
	}
	return shaped;
}

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
	std::string converted;
	converted.reserve(text.size() * 2);
	for (std::size_t i = 0; i < text.size(); i++) {
		const char ch = text[i];
		// CR LF is taken as one line end, so "a\r\n\rb" gets two replacements, not three.
		if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
			converted += lineEnd;
			i++;
		} else if (ch == '\r' || ch == '\n') {
			converted += lineEnd;
		} else {
			converted += ch;
		}
	}
	return converted;
}

std::vector<LineText> LinesOf(std::string_view text) {
	std::vector<LineText> lines;
	Sci_Position lineStart = 0;
	const Sci_Position size = static_cast<Sci_Position>(text.size());
	for (Sci_Position i = 0; i < size; i++) {
		const char ch = text[static_cast<std::size_t>(i)];
		if (ch == '\r' || ch == '\n') {
			lines.push_back(LineText{lineStart, i - lineStart});
			if (ch == '\r' && i + 1 < size && text[static_cast<std::size_t>(i + 1)] == '\n') {
				i++;
			}
			lineStart = i + 1;
		}
	}
	// The last line is added even when empty, so there is one more line than line ends: "0 A\r\n1
	// B" gives (0, 3) and (5, 3), and an empty text gives (0, 0).
	lines.push_back(LineText{lineStart, size - lineStart});
	return lines;
}

} // namespace FuzzSupport
