// Lex over arbitrary ranges of arbitrary bytes in every code page, several
// calls on one lexer object. Each pass must keep to the document's contract
// and style its range exactly once; the styles must not depend on the initial
// style nor on what earlier calls left in the object; and a range that starts
// at a line start must give the styles of the whole-document pass.
#include "FuzzSupport.h"

#include <array>

using namespace FuzzSupport;

namespace {

constexpr int maxCalls = 4;
constexpr char untouched = 0x7F;

struct CallChoice {
	RangeChoice range;
	int initialStyle;
};

void CompareStyles(const StrictDocument &lexed, const StrictDocument &expected, Sci_Position from, Sci_Position to,
	const char *what) {
	for (Sci_Position p = from; p < to; p++) {
		if (lexed.StyleNumberAt(p) != expected.StyleNumberAt(p)) {
			Fail(std::string(what) + ": style " + std::to_string(lexed.StyleNumberAt(p)) + " at " + std::to_string(p) +
				", expected " + std::to_string(expected.StyleNumberAt(p)));
		}
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
	FuzzedDataProvider input(data, size);
	const int codePage = input.PickValueInArray(codePages);
	const int calls = input.ConsumeIntegralInRange(1, maxCalls);
	std::array<CallChoice, maxCalls> choices{};
	for (CallChoice &choice : choices) {
		choice.range = ConsumeRange(input);
		choice.initialStyle = input.ConsumeIntegral<int>();
	}
	const int shape = ConsumeShape(input);
	const std::string text = ShapeText(input.ConsumeRemainingBytesAsString(), shape);

	// The whole-document pass that ranges from a line start must agree with.
	StrictDocument whole(text, codePage);
	Prepare(whole).FillStyles(untouched);
	GedcomLineLexer wholeLexer;
	LexChecked(wholeLexer, whole, 0, static_cast<Sci_Position>(text.size()), 0);

	StrictDocument document(text, codePage);
	Prepare(document);
	GedcomLineLexer lexer;
	for (int call = 0; call < calls; call++) {
		const CallChoice &choice = choices[static_cast<std::size_t>(call)];
		const Range range = Resolve(choice.range, document);
		document.FillStyles(untouched);
		const Sci_Position styledEnd = LexChecked(lexer, document, range.start, range.length, choice.initialStyle);

		// A fresh object with initial style 0 must give the same styles.
		StrictDocument fresh(text, codePage);
		Prepare(fresh).FillStyles(untouched);
		GedcomLineLexer freshLexer;
		LexChecked(freshLexer, fresh, range.start, range.length, 0);
		CompareStyles(document, fresh, 0, static_cast<Sci_Position>(text.size()), "initial style or earlier call");

		const Sci_Position start = static_cast<Sci_Position>(range.start);
		if (document.TestDocument::LineStart(document.TestDocument::LineFromPosition(start)) == start) {
			CompareStyles(document, whole, start, styledEnd, "range from a line start");
		}

		FoldChecked(lexer, document, range.start, range.length);
	}
	return 0;
}
