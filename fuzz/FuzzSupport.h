// What the fuzz targets share: the code pages that the editor hands over,
// strict documents that abort on the first contract violation, and the
// checks that every pass must pass whatever the input.
#pragma once

#include "GedcomLineLexer.h"
#include "StrictDocument.h"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <vector>

namespace FuzzSupport {

// 8-bit, UTF-8 and every double-byte code page.
constexpr int codePages[] = {0, 1252, 65001, 932, 936, 949, 950, 1361};

// Prints what went wrong and aborts, so that libFuzzer records the input.
[[noreturn]] void Fail(const std::string &what);

// A document that fails the run at its first contract violation, with the
// call log switched off (the targets read the document's state instead).
StrictDocument &Prepare(StrictDocument &document);

// Lexes [start, start + length) and checks the pass: styling begins at start,
// every position from start up to the closing point is styled exactly once and
// in order, nothing at or past the document's length is styled, and every
// style is one of the nine. Answers the end of the styled positions.
Sci_Position LexChecked(GedcomLineLexer &lexer, StrictDocument &document, Sci_PositionU start, Sci_Position length,
	int initialStyle);

// Folds [start, start + length) and checks that every level written has the
// shape that folding allows: 0x400 + n or 0x2400 + n, n from 0 to 99.
void FoldChecked(GedcomLineLexer &lexer, StrictDocument &document, Sci_PositionU start, Sci_Position length);

// A range to lex or fold, drawn before the document text so that it comes
// from the end of the input (a plain GEDCOM file is still a useful seed):
// the start anywhere in [0, length], at a line start, at the end or at 0; the
// length anything up to one past the end, exactly to the end, empty, or far
// past the end.
struct RangeChoice {
	int startMode;
	std::uint32_t startPick;
	int lengthMode;
	std::uint32_t lengthPick;
};
RangeChoice ConsumeRange(FuzzedDataProvider &input);
struct Range {
	Sci_PositionU start;
	Sci_Position length;
};
Range Resolve(const RangeChoice &choice, const TestDocument &document);

// Half the time the text as it is; otherwise repeated or cut to one of the
// lengths around the read window and the style buffer (4000 bytes each),
// where an off-by-one at the end of the document is most likely.
std::string ShapeText(std::string text, int pick);
int ConsumeShape(FuzzedDataProvider &input);

// The same text with every line end (CR, LF or CR LF) replaced by lineEnd.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd);

// Start and length (in bytes) of each line's text, line ends excluded.
struct LineText {
	Sci_Position start;
	Sci_Position length;
};
std::vector<LineText> LinesOf(std::string_view text);

} // namespace FuzzSupport
