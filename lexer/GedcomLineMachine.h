// The line machine: the line rules folded at compile time into one
// transition per state and character class, so that a line is styled by one
// table lookup per character. Built from GedcomLineRules::Step alone.
#pragma once

#include "GedcomLineRules.h"

#include <cstdint>

namespace GedcomLineMachine {

using namespace GedcomLineRules;

// Whether the step at ch depends on the character after it ("@" after a
// tag and inside an escape).
constexpr bool LooksAhead(LineState state, int ch) noexcept {
	const StepOutcome first = Step(state, ch, classExample[0]);
	for (int next : classExample) {
		if (!(Step(state, ch, next) == first))
			return true;
	}
	return false;
}

// A step that looks ahead cannot give its character a style by itself: the
// machine defers it. A deferred state holds the state before the deferred
// character and that character's class; the transition out of it, on the
// next character, styles the deferred one. Every transition therefore gives
// the style of the character before the one that it reads.
constexpr int stateLimit = 32;

struct MachineState {
	LineState line;
	bool deferred;
	unsigned char deferredClass;
};

struct Transition {
	unsigned char next;
	char previousStyle;
};

struct LineMachine {
	MachineState states[stateLimit];
	int stateCount;
	Transition transitions[stateLimit][16];
};

constexpr int lineStartState = 0;

constexpr int FindOrAdd(LineMachine &machine, const MachineState &state) noexcept {
	for (int i = 0; i < machine.stateCount; i++) {
		const MachineState &known = machine.states[i];
		if (known.line == state.line && known.deferred == state.deferred && known.deferredClass == state.deferredClass)
			return i;
	}
	machine.states[machine.stateCount] = state;
	return machine.stateCount++;
}

// The state after a character of charClass from a state that defers nothing.
constexpr MachineState StateAfter(LineState state, int charClass) noexcept {
	const int ch = classExample[charClass];
	if (LooksAhead(state, ch))
		return {state, true, static_cast<unsigned char>(charClass)};
	return {After(state, Step(state, ch, 0)), false, 0};
}

constexpr LineMachine MakeLineMachine() noexcept {
	LineMachine machine {};
	machine.stateCount = 0;
	FindOrAdd(machine, {lineStart, false, 0});
	for (int i = 0; i < machine.stateCount; i++) {
		const MachineState from = machine.states[i];
		for (int charClass = 0; charClass < charClassCount; charClass++) {
			MachineState to {};
			char previousStyle = 0;
			if (!from.deferred) {
				to = StateAfter(from.line, charClass);
				previousStyle = static_cast<char>(from.line.style);
			} else {
				// The deferred character's step, now that its next one is known.
				const StepOutcome step = Step(from.line, classExample[from.deferredClass], classExample[charClass]);
				previousStyle = static_cast<char>(step.style);
				if (step.pair)
					to = {After(from.line, step), false, 0};
				else
					to = StateAfter(After(from.line, step), charClass);
			}
			machine.transitions[i][charClass] = {static_cast<unsigned char>(FindOrAdd(machine, to)), previousStyle};
		}
	}
	return machine;
}

constexpr LineMachine lineMachine = MakeLineMachine();

// A deferred state is entered only from one that defers nothing, so a line
// left at a character whose transition would defer can always go back to the
// per-character steps in the state before it.
constexpr bool DeferredFollowsResolved() noexcept {
	for (int i = 0; i < lineMachine.stateCount; i++) {
		for (int charClass = 0; charClass < charClassCount; charClass++) {
			if (lineMachine.states[i].deferred && lineMachine.states[lineMachine.transitions[i][charClass].next].deferred)
				return false;
		}
	}
	return true;
}

// What the walk relies on: a CR or LF leaves every state in DEFAULT or
// INVALID (so each line begins at lineStart), a step at a line's first
// character commits, and only DEFAULT passes characters over.
constexpr bool LineEndsAndPassesHold() noexcept {
	for (int i = 0; i < lineMachine.stateCount; i++) {
		const LineState state = lineMachine.states[i].line;
		for (int ch : classExample) {
			for (int next : classExample) {
				const StepOutcome step = Step(state, ch, next);
				if (!step.commits && (state.style != GedcomStyle::Default || step.style != GedcomStyle::Default))
					return false;
				if (!Step(lineStart, ch, next).commits)
					return false;
				const int style = After(state, step).style;
				if (IsLineEndChar(ch) && !step.pair && style != GedcomStyle::Default && style != GedcomStyle::Invalid)
					return false;
			}
		}
	}
	return true;
}

static_assert(lineMachine.stateCount < stateLimit, "the line machine has room for its states");
static_assert(DeferredFollowsResolved(), "no deferred state leads to another");
static_assert(LineEndsAndPassesHold(), "line ends leave DEFAULT or INVALID; only DEFAULT passes over");

// The classes of the bytes, and after them the one class of every value
// beyond a byte, so that a character's class is one lookup.
struct CharClassTable {
	unsigned char classes[257];
};

constexpr CharClassTable MakeCharClasses() noexcept {
	CharClassTable table {};
	for (int ch = 0; ch < 256; ch++)
		table.classes[ch] = ClassOf(ch);
	table.classes[256] = BeyondAsciiClass;
	return table;
}

constexpr CharClassTable charClasses = MakeCharClasses();

// Negative values and values beyond a byte are beyond ASCII.
inline unsigned char ClassIndex(int ch) noexcept {
	const unsigned int value = static_cast<unsigned int>(ch);
	return charClasses.classes[value < 256 ? value : 256];
}

// The class of the first character of a pair as the offset of its column
// in a row of the pair machine, indexed as charClasses.
struct FirstColumnTable {
	unsigned char columns[257];
};

constexpr FirstColumnTable MakeFirstColumns() noexcept {
	FirstColumnTable table {};
	for (int ch = 0; ch < 257; ch++)
		table.columns[ch] = static_cast<unsigned char>(charClasses.classes[ch] * charClassCount);
	return table;
}

constexpr FirstColumnTable firstColumns = MakeFirstColumns();

// The column of the pair machine for the characters first and second.
inline int PairColumn(int first, int second) noexcept {
	const unsigned int value = static_cast<unsigned int>(first);
	return firstColumns.columns[value < 256 ? value : 256] + ClassIndex(second);
}

// Two transitions at once, for a pair of classes: halves the chain of
// lookups that each depend on the one before, which bounds a line's time.
// The next state is kept as the offset of its row.
struct PairTransition {
	std::uint16_t nextRow;
	char previousStyles[2];	// of the character before the pair and of its first
};

constexpr int pairRowLength = charClassCount * charClassCount;

struct PairMachine {
	PairTransition transitions[stateLimit * pairRowLength];
};

constexpr PairMachine MakePairMachine() noexcept {
	PairMachine machine {};
	for (int state = 0; state < lineMachine.stateCount; state++) {
		for (int first = 0; first < charClassCount; first++) {
			const Transition one = lineMachine.transitions[state][first];
			for (int second = 0; second < charClassCount; second++) {
				const Transition two = lineMachine.transitions[one.next][second];
				machine.transitions[state * pairRowLength + first * charClassCount + second] = {
					static_cast<std::uint16_t>(two.next * pairRowLength), {one.previousStyle, two.previousStyle}};
			}
		}
	}
	return machine;
}

constexpr PairMachine pairMachine = MakePairMachine();

// The state the line machine leaves a line in whose first byte is ch.
constexpr int StateAfterFirst(int ch) noexcept {
	return lineMachine.transitions[lineStartState][charClasses.classes[ch]].next;
}

// A line of nothing but its line-end byte (a blank line, or a lone CR): the
// byte's style when the line after it can go on from there as well, else
// noBlankLineStyle.
constexpr int noBlankLineStyle = -1;

struct BlankLineTable {
	signed char styles[256];
};

constexpr BlankLineTable MakeBlankLines() noexcept {
	BlankLineTable table {};
	for (int ch = 0; ch < 256; ch++) {
		const MachineState &after = lineMachine.states[StateAfterFirst(ch)];
		const int style = after.line.style;
		const bool goesOn = !after.deferred && (style == GedcomStyle::Default || style == GedcomStyle::Invalid);
		table.styles[ch] = static_cast<signed char>(goesOn ? style : noBlankLineStyle);
	}
	return table;
}

constexpr BlankLineTable blankLines = MakeBlankLines();

// For the per-character steps, one bit per class: the classes whose step
// keeps a state as it is whatever the next character (runs), and those that
// pair with a character of their own class and keep it (pairRuns, "@@"
// inside an escape). The scan forwards over a run of such characters at once.
struct Runs {
	std::uint16_t runs;
	std::uint16_t pairRuns;
};

struct RunTable {
	Runs classes[GedcomStyle::Count][lineProgressCount][2];
};

constexpr Runs RunsOf(LineState state) noexcept {
	Runs runs {0, 0};
	for (int charClass = 0; charClass < charClassCount; charClass++) {
		const int ch = classExample[charClass];
		bool keeps = true;
		for (int next : classExample) {
			const StepOutcome step = Step(state, ch, next);
			keeps = keeps && step.commits && !step.pair && After(state, step) == state;
		}
		const StepOutcome pair = Step(state, ch, ch);
		const std::uint16_t bit = static_cast<std::uint16_t>(1u << charClass);
		if (keeps)
			runs.runs = static_cast<std::uint16_t>(runs.runs | bit);
		if (pair.pair && pair.commits && After(state, pair) == state)
			runs.pairRuns = static_cast<std::uint16_t>(runs.pairRuns | bit);
	}
	return runs;
}

// Filled for the states that the rules reach, which are the machine's.
constexpr RunTable MakeRunTable() noexcept {
	RunTable table {};
	for (int i = 0; i < lineMachine.stateCount; i++) {
		const LineState state = lineMachine.states[i].line;
		table.classes[state.style][state.progress][state.counted] = RunsOf(state);
	}
	return table;
}

constexpr RunTable runTable = MakeRunTable();

}
