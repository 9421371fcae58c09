// Where a line's shape stands, found by stepping the line rules that the
// lexer is built from, and the shortest line start that brings a lexer to
// the same place: the stand-in line put in front of a piece of a line that
// is longer than a window. Both come from GedcomLineRules::Step alone.
#pragma once

#include "GedcomLineMachine.h"
#include "GedcomLineRules.h"

#include <array>
#include <cstddef>

namespace LineShape {

using GedcomLineRules::BreakReason;
using GedcomLineRules::LineState;

constexpr size_t notBroken = static_cast<size_t>(-1);

// How far a walk over a line got: the state after it, and where and why
// the line broke, when it did; the walk stops at the break.
struct Walk {
	LineState state;
	size_t breakAt = notBroken;
	BreakReason reason = BreakReason::None;
	// Where the next step would begin: one past the text when the last
	// byte's step took the character after it too.
	size_t end = 0;
};

// Steps the rules over text[0..length) from state, one byte a step: a byte
// of a multi-byte character is "beyond ASCII" as the character is, and every
// rule treats such characters alike, so the state and the place of a break
// come out as in the lexer's walk by characters. after is the character that
// the step of the last byte sees next.
constexpr Walk WalkLine(LineState state, const char *text, size_t length, int after) noexcept {
	Walk walk {state};
	size_t position = 0;
	while (position < length) {
		const int ch = static_cast<unsigned char>(text[position]);
		const int next = position + 1 < length ? static_cast<unsigned char>(text[position + 1]) : after;
		const GedcomLineRules::StepOutcome step = GedcomLineRules::Step(walk.state, ch, next);
		walk.state = GedcomLineRules::After(walk.state, step);
		if (step.reason != BreakReason::None) {
			walk.breakAt = position;
			walk.reason = step.reason;
			walk.end = position + 1;
			return walk;
		}
		position += step.pair ? 2 : 1;
	}
	walk.end = position;
	return walk;
}

// Every state has a number, for the stand-in table.
constexpr size_t stateCount = static_cast<size_t>(GedcomStyle::Count) * lineProgressCount * 2;

constexpr size_t StateNumber(LineState state) noexcept {
	return (static_cast<size_t>(state.style) * lineProgressCount + static_cast<size_t>(state.progress)) * 2 +
		(state.counted ? 1 : 0);
}

// The longest stand-in that the search below looks for.
constexpr size_t standInLimit = 8;

struct StandIn {
	char text[standInLimit + 1] = {};
	size_t length = 0;
	bool found = false;
};

using StandInTable = std::array<StandIn, stateCount>;

// The shortest line start for each state that one can reach, found breadth
// first from the line start. Each step of the search appends one character
// that is no "@", after up to two "@": a stand-in then never ends in "@",
// whose step looks at the character after it, so the lexer reaches the
// same state whatever the piece behind the stand-in begins with. Only the
// classes' examples are tried, and no line end, since a stand-in is one line.
constexpr StandInTable FindStandIns() noexcept {
	using namespace GedcomLineRules;
	StandInTable table {};
	table[StateNumber(lineStart)].found = true;
	std::array<size_t, stateCount> queue {};
	size_t head = 0;
	size_t tail = 0;
	queue[tail++] = StateNumber(lineStart);
	while (head < tail) {
		const StandIn from = table[queue[head++]];
		for (size_t ats = 0; ats <= 2; ats++) {
			for (const int example : classExample) {
				if (example == '@' || ClassOf(example) == LineEndClass || from.length + ats + 1 > standInLimit)
					continue;
				StandIn to = from;
				for (size_t at = 0; at < ats; at++)
					to.text[to.length++] = '@';
				to.text[to.length++] = static_cast<char>(example);
				const Walk walk = WalkLine(lineStart, to.text, to.length, 0);
				StandIn &slot = table[StateNumber(walk.state)];
				if (walk.breakAt != notBroken || slot.found)
					continue;
				to.found = true;
				slot = to;
				queue[tail++] = StateNumber(walk.state);
			}
		}
	}
	return table;
}

inline constexpr StandInTable standIns = FindStandIns();

constexpr size_t LongestStandIn() noexcept {
	size_t longest = 0;
	for (const StandIn &standIn : standIns)
		longest = standIn.length > longest ? standIn.length : longest;
	return longest;
}

// Room for the longest stand-in in front of a window.
constexpr size_t standInRoom = LongestStandIn();

// A stand-in brings the lexer to exactly its state whatever the piece
// behind it begins with: the step of its last character does not look ahead.
constexpr bool StandInsIgnoreWhatFollows() noexcept {
	for (const StandIn &standIn : standIns) {
		if (!standIn.found)
			continue;
		const LineState state = WalkLine(GedcomLineRules::lineStart, standIn.text, standIn.length, 0).state;
		for (const int after : GedcomLineRules::classExample) {
			if (!(WalkLine(GedcomLineRules::lineStart, standIn.text, standIn.length, after).state == state))
				return false;
		}
	}
	return true;
}

static_assert(StandInsIgnoreWhatFollows(), "a stand-in's state does not depend on what follows it");
static_assert(standIns[StateNumber(GedcomLineRules::lineStart)].length == 0, "a line start needs no stand-in");

// The stand-in that brings a lexer to state, or null where none is known:
// the state after a break, or one that no text without a final "@" reaches.
constexpr const StandIn *StandInFor(LineState state) noexcept {
	const StandIn &standIn = standIns[StateNumber(state)];
	return standIn.found && state.progress != LineInvalid ? &standIn : nullptr;
}

// Whether the step of a character of each class looks at the character
// after it, in each state that the line machine reaches, so that a cut's
// walk asks one table entry a byte instead of stepping every class.
struct LookAheadTable {
	bool steps[stateCount][GedcomLineRules::charClassCount];
};

constexpr LookAheadTable FindLookAheads() noexcept {
	LookAheadTable table {};
	const GedcomLineMachine::LineMachine &machine = GedcomLineMachine::lineMachine;
	for (int index = 0; index < machine.stateCount; index++) {
		const LineState line = machine.states[index].line;
		for (int charClass = 0; charClass < GedcomLineRules::charClassCount; charClass++)
			table.steps[StateNumber(line)][charClass] =
				GedcomLineMachine::LooksAhead(line, GedcomLineRules::classExample[charClass]);
	}
	return table;
}

inline constexpr LookAheadTable lookAheads = FindLookAheads();

// A cut of a line's text and where the line's shape stands there.
struct Cut {
	size_t length = 0;
	LineState state = GedcomLineRules::lineStart;
};

// The longest cut of text[0..length), a line's text from where its shape
// stood at state, after which the lexer stands where the rules say whatever
// follows, and that accept(cut) takes; a cut of length 0 where there is
// none. A cut must lie at the end of a step, and that step must not have
// looked at the character after it: an "@" after a tag or in an escape
// does, and the second character of a pair belongs to the step of the
// first. The state there must have a stand-in, for the next piece, or the
// line have broken.
template <typename Accept>
Cut LastCut(LineState state, const char *text, size_t length, Accept accept) noexcept {
	Cut best;
	size_t position = 0;
	while (position < length) {
		const int ch = static_cast<unsigned char>(text[position]);
		const bool looksAhead = lookAheads.steps[StateNumber(state)][GedcomLineMachine::ClassIndex(ch)];
		if (position + 1 == length && looksAhead)
			break;
		const int next = position + 1 < length ? static_cast<unsigned char>(text[position + 1]) : 0;
		const GedcomLineRules::StepOutcome step = GedcomLineRules::Step(state, ch, next);
		// A step that read the character after its own without taking it.
		const bool lookedPast = looksAhead && !step.pair;
		state = GedcomLineRules::After(state, step);
		position += step.pair ? 2 : 1;
		const bool followed = state.progress == LineInvalid || StandInFor(state);
		if (position <= length && !lookedPast && followed && accept(position))
			best = {position, state};
	}
	return best;
}

}
