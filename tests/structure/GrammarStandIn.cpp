// Stands in for the payload grammars (tools/structure/grammar) in a tree
// that does not have them yet: integers and times as their grammars have
// them, everything else taken as it is. Built only where the real target
// is missing.
#include "PayloadGrammar.h"

namespace {

bool Digits(std::string_view text, size_t from, size_t to) noexcept {
	if (from >= to || to > text.size()) {
		return false;
	}
	for (size_t i = from; i < to; i++) {
		if (text[i] < '0' || text[i] > '9') {
			return false;
		}
	}
	return true;
}

GrammarVerdict Fails(size_t at, const char *expected) noexcept {
	return {false, at, expected};
}

}

GrammarVerdict CheckGrammar(Grammar grammar, std::string_view payload) noexcept {
	switch (grammar) {
	case Grammar::Integer:
		for (size_t i = 0; i < payload.size(); i++) {
			if (payload[i] < '0' || payload[i] > '9') {
				return Fails(i, "a digit");
			}
		}
		return payload.empty() ? Fails(0, "a digit") : GrammarVerdict{};
	case Grammar::Time:
	case Grammar::Time551: {
		const size_t colon = payload.find(':');
		if (colon == std::string_view::npos || !Digits(payload, 0, colon) || colon > 2) {
			return Fails(0, "hours");
		}
		if (!Digits(payload, colon + 1, colon + 3)) {
			return Fails(colon + 1, "two digits of minutes");
		}
		return GrammarVerdict{};
	}
	default:
		return GrammarVerdict{};
	}
}

const char *GrammarName(Grammar grammar) noexcept {
	switch (grammar) {
	case Grammar::Integer:
		return "a number";
	case Grammar::Time:
	case Grammar::Time551:
		return "a time";
	default:
		return "text of its grammar";
	}
}
