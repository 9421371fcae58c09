// A payload and the verdict it must get: where it stops fitting (fits for
// none) and a few words that what was expected there must hold.
#pragma once

#include "PayloadGrammar.h"

#include <cstddef>
#include <string_view>

constexpr long fits = -1;

struct GrammarCase {
	Grammar grammar;
	std::string_view payload;
	long at;
	std::string_view expected;
};

struct GrammarCaseTable {
	const char *name;
	const GrammarCase *cases;
	size_t count;
};

template <size_t count>
constexpr GrammarCaseTable TableOf(const char *name, const GrammarCase (&cases)[count]) noexcept {
	return {name, cases, count};
}

// Every table, for the checks that hold for any payload.
extern const GrammarCaseTable grammarCaseTables[];
extern const size_t grammarCaseTableCount;
