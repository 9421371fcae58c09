// Lex with the line machine and by the per-character steps alone, over
// arbitrary text and ranges in every code page: the host must see one and the
// same lexer, with the same styles, the same document calls in the same order
// and the same line progress left behind.
#include "FuzzSupport.h"
#include "LineMachineComparison.h"

#include <algorithm>

using namespace FuzzSupport;
using namespace LineMachineComparison;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
	FuzzedDataProvider input(data, size);
	const int codePage = input.PickValueInArray(codePages);
	const RangeChoice choice = ConsumeRange(input);
	const int shape = ConsumeShape(input);
	const std::string text = ShapeText(input.ConsumeRemainingBytesAsString(), shape);
	const Range range = Resolve(choice, TestDocument(text, codePage));

	const Outcome machine = LexOnce(text, codePage, range.start, range.length, true);
	const Outcome steps = LexOnce(text, codePage, range.start, range.length, false);
	const std::string where = "code page " + std::to_string(codePage) + ", range " + std::to_string(range.start) + "+" +
		std::to_string(range.length) + ": ";
	const auto styles = std::mismatch(machine.styles.begin(), machine.styles.end(), steps.styles.begin());
	if (styles.first != machine.styles.end()) {
		Fail(where + "style at " + std::to_string(styles.first - machine.styles.begin()) + " is " +
			std::to_string(static_cast<unsigned char>(*styles.first)) + " with the machine, " +
			std::to_string(static_cast<unsigned char>(*styles.second)) + " by steps");
	}
	const std::size_t call = FirstDifference(machine.calls, steps.calls);
	if (call < machine.calls.size() || call < steps.calls.size()) {
		Fail(where + "call " + std::to_string(call) + " is " + Describe(machine.calls, call) + " with the machine, " +
			Describe(steps.calls, call) + " by steps");
	}
	if (machine.lineProgress != steps.lineProgress)
		Fail(where + "line progress differs");
	return 0;
}
