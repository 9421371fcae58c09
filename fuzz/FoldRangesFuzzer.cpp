// Fold over arbitrary ranges of arbitrary bytes in every code page, several
// calls on one lexer object and one document. Each pass must keep to the
// document's contract, write only levels of the shape that folding allows,
// end in bounded time however far the range reaches past the end, and leave
// the levels that a plain reading of the folding rules gives.
#include "FuzzSupport.h"

#include <array>

using namespace FuzzSupport;

namespace {

constexpr int maxCalls = 4;

// The folding rules read the simplest way: byte by byte over the range, the
// bytes past the document being spaces, one level per line end met.
void ReferenceFold(const std::string &text, std::vector<int> &levels, Sci_PositionU start, Sci_Position length,
	Sci_Position firstLine) {
	const Sci_PositionU size = text.size();
	auto byteAt = [&](Sci_PositionU p) { return p < size ? static_cast<unsigned char>(text[p]) : ' '; };
	auto isDigit = [](int ch) { return ch >= '0' && ch <= '9'; };
	const Sci_PositionU end = start + static_cast<Sci_PositionU>(length);
	Sci_Position line = firstLine;
	int previous = line > 0 ? (levels[static_cast<std::size_t>(line - 1)] & 0x0BFF) : 0;
	int number = 0;
	bool digitSeen = false;
	int current = byteAt(start);
	if (start >= end) {
		return;
	}
	// Past the end every byte is a space, which changes nothing.
	const Sci_PositionU last = end < size + 1 ? end : size + 1;
	for (Sci_PositionU p = start + 1; p <= last; p++) {
		const int next = byteAt(p);
		if (!digitSeen && isDigit(current)) {
			number = current - '0';
			if (isDigit(next)) {
				number = number * 10 + (next - '0');
			}
			digitSeen = true;
		}
		if (current == '\n' || (current == '\r' && next != '\n')) {
			if (number == 0) {
				levels[static_cast<std::size_t>(line)] = 0x2400;
			} else if (number > previous) {
				if (line >= 1) {
					levels[static_cast<std::size_t>(line - 1)] = previous | 0x2400;
				}
				levels[static_cast<std::size_t>(line)] = number | 0x400;
			} else {
				levels[static_cast<std::size_t>(line)] = number | 0x400;
			}
			line++;
			previous = number;
			digitSeen = false;
		}
		current = next;
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
	FuzzedDataProvider input(data, size);
	const int codePage = input.PickValueInArray(codePages);
	const int calls = input.ConsumeIntegralInRange(1, maxCalls);
	std::array<RangeChoice, maxCalls> choices{};
	for (RangeChoice &choice : choices) {
		choice = ConsumeRange(input);
	}
	const int shape = ConsumeShape(input);
	const std::string text = ShapeText(input.ConsumeRemainingBytesAsString(), shape);

	StrictDocument document(text, codePage);
	Prepare(document);
	GedcomLineLexer lexer;
	std::vector<int> expected = document.Levels();
	for (int call = 0; call < calls; call++) {
		const Range range = Resolve(choices[static_cast<std::size_t>(call)], document);
		FoldChecked(lexer, document, range.start, range.length);
		const Sci_Position firstLine = document.TestDocument::LineFromPosition(static_cast<Sci_Position>(range.start));
		ReferenceFold(text, expected, range.start, range.length, firstLine);
		const std::vector<int> &levels = document.Levels();
		for (std::size_t line = 0; line < levels.size(); line++) {
			if (levels[line] != expected[line]) {
				Fail("Fold(" + std::to_string(range.start) + ", " + std::to_string(range.length) + "): line " +
					std::to_string(line) + " has level " + std::to_string(levels[line]) + ", expected " +
					std::to_string(expected[line]));
			}
		}
	}
	return 0;
}
