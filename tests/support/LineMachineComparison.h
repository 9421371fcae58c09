// Lex of one range with the line machine and by the per-character steps
// alone, for the test and the fuzz target that compare the two. Only for
// code built against the engine with the test switch.
#pragma once

#include "GedcomLineLexer.h"
#include "TestDocument.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LineMachineComparison {

// What the host sees of one Lex.
struct Outcome {
	std::string styles;
	std::vector<TestDocument::Call> calls;
	int lineProgress;
};

inline Outcome LexOnce(const std::string &text, int codePage, Sci_PositionU start, Sci_Position length,
	bool withLineMachine) {
	TestDocument document(text, codePage);
	document.FillStyles('\x7f');
	document.ClearCalls();
	lexWithLineMachine = withLineMachine;
	GedcomLineLexer lexer;
	lexer.Lex(start, length, 0, &document);
	lexWithLineMachine = true;
	return {document.Styles(), document.Calls(), lexer.LineProgressCode()};
}

// The index of the first call that differs, or the shorter length.
inline std::size_t FirstDifference(const std::vector<TestDocument::Call> &a, const std::vector<TestDocument::Call> &b) {
	const std::size_t common = std::min(a.size(), b.size());
	for (std::size_t i = 0; i < common; i++) {
		if (a[i].operation != b[i].operation || a[i].args != b[i].args || a[i].bytes != b[i].bytes ||
			a[i].result != b[i].result)
			return i;
	}
	return common;
}

// The call at index, or "none" past the end.
inline std::string Describe(const std::vector<TestDocument::Call> &calls, std::size_t index) {
	if (index >= calls.size())
		return "none";
	std::string text = calls[index].operation;
	for (const std::int64_t arg : calls[index].args)
		text += " " + std::to_string(arg);
	return text + " -> " + std::to_string(calls[index].result);
}

}
