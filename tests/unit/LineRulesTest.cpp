// The line machine and the per-character steps read a character by its
// class, and the machine is built by trying one example of each class. That
// is sound only if every character of a class behaves as its example, as the
// current character and as the next one, in every line state.
#include "GedcomLineMachine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <vector>

namespace {

using namespace GedcomLineRules;

// Every byte, and character values of UTF-8 and double-byte documents
// beyond them, negative ones included.
std::vector<int> Characters() {
	std::vector<int> characters;
	for (int ch = 0; ch < 256; ch++)
		characters.push_back(ch);
	for (const int ch : {-1, -128, INT_MIN, 0x100, 0x17F, 0x3000, 0x82A0, 0xDC80, 0xDCFF, 0xFFFD, 0x10FFFF, INT_MAX})
		characters.push_back(ch);
	return characters;
}

std::vector<LineState> AllLineStates() {
	std::vector<LineState> states;
	for (int style = 0; style < GedcomStyle::Count; style++) {
		for (int progress = 0; progress < lineProgressCount; progress++) {
			for (const bool counted : {false, true})
				states.push_back({style, progress, counted});
		}
	}
	return states;
}

const char *Name(int ch) {
	static char name[16];
	std::snprintf(name, sizeof(name), "0x%X", static_cast<unsigned int>(ch));
	return name;
}

TEST(LineRules, TheClassTableAgreesWithTheClasses) {
	for (const int ch : Characters())
		EXPECT_EQ(GedcomLineMachine::ClassIndex(ch), ClassOf(ch)) << Name(ch);
	for (int charClass = 0; charClass < charClassCount; charClass++)
		EXPECT_EQ(ClassOf(classExample[charClass]), charClass);
}

// As the current character, against every next character, in every state
// that the line machine can reach.
TEST(LineRules, EveryCharacterStepsAsItsClassExampleInEveryReachableState) {
	const std::vector<int> characters = Characters();
	for (int i = 0; i < GedcomLineMachine::lineMachine.stateCount; i++) {
		const LineState state = GedcomLineMachine::lineMachine.states[i].line;
		for (const int ch : characters) {
			for (const int next : characters) {
				const StepOutcome step = Step(state, ch, next);
				const StepOutcome example = Step(state, classExample[ClassOf(ch)], classExample[ClassOf(next)]);
				if (!(step == example)) {
					ADD_FAILURE() << "state " << state.style << "/" << state.progress << "/" << state.counted << ": "
								  << Name(ch) << " before " << Name(next) << " steps unlike its class examples";
					return;
				}
			}
		}
	}
}

// Every state the rules can name, with the next character taken by class.
TEST(LineRules, EveryCharacterStepsAsItsClassExampleInEveryState) {
	for (const LineState state : AllLineStates()) {
		for (const int ch : Characters()) {
			for (const int next : classExample) {
				EXPECT_TRUE(Step(state, ch, next) == Step(state, classExample[ClassOf(ch)], next))
					<< "state " << state.style << "/" << state.progress << "/" << state.counted << ": " << Name(ch);
			}
		}
	}
}

// The line machine's start is the rules' line start, and a line that begins
// in DEFAULT or INVALID begins there.
TEST(LineRules, LinesBeginAfresh) {
	EXPECT_TRUE(GedcomLineMachine::lineMachine.states[GedcomLineMachine::lineStartState].line == lineStart);
	EXPECT_TRUE(AtLineStart({GedcomStyle::Invalid, LineInvalid, false}) == lineStart);
	EXPECT_TRUE(AtLineStart({GedcomStyle::Default, AfterPointer, false}) == lineStart);
	const LineState inValue {GedcomStyle::Value, InValue, false};
	EXPECT_TRUE(AtLineStart(inValue) == inValue);
}

}
