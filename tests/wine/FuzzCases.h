// Cases built from fuzz-corpus inputs, the same on every platform: each case
// turns one input into a document (cut, repeated, with other line ends, in
// some code page) and a sequence of Lex and Fold calls, all drawn from a
// generator seeded by the input's bytes and the case number. Run against the
// Linux lexer library and against the Windows DLL, a case must leave the same
// styles and levels behind.
#pragma once

#include "ILexer5.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzCases {

// A few thousand cases in all: many per input for a small corpus, at least
// one for each input of a large one.
constexpr unsigned targetCases = 4000;
constexpr unsigned maximumCasesPerInput = 64;
constexpr unsigned CasesPerInput(std::size_t inputs) {
	const std::size_t share = inputs == 0 ? 0 : targetCases / inputs;
	return share < 1 ? 1 : share > maximumCasesPerInput ? maximumCasesPerInput : static_cast<unsigned>(share);
}

struct Result {
	// FNV-1a over the final styles, the levels and the violation count.
	std::uint64_t digest = 0;
	std::uint64_t violations = 0;
	std::uint64_t length = 0;
};

Result Run(ILexer5 *lexer, const std::string &input, unsigned caseNumber);

// "DIGEST VIOLATIONS LENGTH", the form both sides write and compare.
std::string Format(const Result &result);

}
