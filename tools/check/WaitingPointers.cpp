// The log of pointers that wait for their record: written as they come,
// swept now and then for those whose record has come, read at the end.
#include "CrossReferences.h"

#include "PointerLog.h"

#include <algorithm>
#include <iterator>

using namespace PointerLog;

namespace {

// An entry's column, with a low bit that tells whether an expectation
// follows: a pointer that expects nothing costs no byte for it.
template <typename Output>
void PutEnd(Output &out, uint64_t column, uint64_t expectation) {
	PutVarint(out, column << 1 | (expectation != 0 ? 1 : 0));
	if (expectation != 0) {
		PutVarint(out, expectation);
	}
}

template <typename Input>
uint64_t GetEnd(Input &in, uint64_t *expectation) noexcept {
	const uint64_t coded = GetVarint(in);
	*expectation = (coded & 1) != 0 ? GetVarint(in) : 0;
	return coded >> 1;
}

}

// A waiting pointer: its name number and line as differences from the
// entry before, its column and what it expects.
void CrossReferences::Log(uint64_t number, long long line, long long column, uint64_t expectation) {
	auto out = std::back_inserter(waiting);
	PutVarint(out, Zigzag(number - lastNumber));
	PutVarint(out, Zigzag(static_cast<uint64_t>(line) - lastLine));
	PutEnd(out, static_cast<uint64_t>(column), expectation);
	lastNumber = number;
	lastLine = static_cast<uint64_t>(line);
	waitingCount++;
	// Pointers ahead of their record are common (a family before its
	// FAM record); drop those whose record has come since, now and then.
	if (waitingCount >= resolvedCheckAt) {
		DropResolved();
		resolvedCheckAt = std::max(firstResolvedCheck, waitingCount * 2);
	}
}

// Rewrites the log in place. The writer never overtakes the reader: an
// entry kept after dropped ones takes the sum of their differences and its
// own, which needs at most one byte more than the largest of them, while
// each dropped entry gave up at least three.
void CrossReferences::DropResolved() {
	auto in = waiting.cbegin();
	auto out = waiting.begin();
	uint64_t number = 0;
	uint64_t line = 0;
	uint64_t keptNumber = 0;
	uint64_t keptLine = 0;
	size_t kept = 0;
	while (in != waiting.cend()) {
		number += Unzigzag(GetVarint(in));
		line += Unzigzag(GetVarint(in));
		uint64_t expectation = 0;
		const uint64_t column = GetEnd(in, &expectation);
		if (IsDefined(number) && !Mistyped(ExpectedOf(expectation), WaitedType(number))) {
			continue;
		}
		PutVarint(out, Zigzag(number - keptNumber));
		PutVarint(out, Zigzag(line - keptLine));
		PutEnd(out, column, expectation);
		keptNumber = number;
		keptLine = line;
		kept++;
	}
	waiting.erase(out, waiting.end());
	waitingCount = kept;
	lastNumber = keptNumber;
	lastLine = keptLine;
}

void CrossReferences::VisitDangling(const std::function<bool(const Pointer &)> &visit) const {
	uint64_t number = 0;
	uint64_t line = 0;
	for (auto in = waiting.cbegin(); in != waiting.cend();) {
		number += Unzigzag(GetVarint(in));
		line += Unzigzag(GetVarint(in));
		uint64_t expectation = 0;
		const uint64_t column = GetEnd(in, &expectation);
		const bool defined = IsDefined(number);
		const unsigned char actual = defined ? WaitedType(number) : 0;
		if (defined ? !Mistyped(ExpectedOf(expectation), actual) : IsTypeOnly(expectation)) {
			continue;
		}
		const Pointer pointer {static_cast<uint32_t>(number), static_cast<long long>(line),
			static_cast<long long>(column), ExpectedOf(expectation), TagOfExpectation(expectation), defined, actual};
		if (!visit(pointer)) {
			return;
		}
	}
}
