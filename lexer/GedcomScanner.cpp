// Lex: styles each GEDCOM line field by field in one forward pass, by the
// rules of GedcomLineRules.h. Two ways apply them: the step, one character at
// a time through the cursor; and the line machine, which styles a whole line
// and the lines after it by table lookups while they lie in the range and
// their styles fit the window's buffer. Both give the same styles and make
// the same document calls in the same order.
#include "GedcomLineLexer.h"

#include "GedcomLineMachine.h"
#include "GedcomStyles.h"
#include "MachineOverCharacters.h"
#include "StyleCursor.h"

#include <algorithm>
#include <cstring>

using namespace GedcomLineMachine;

#ifdef KINTRELLIS_LINE_MACHINE_SWITCH
bool lexWithLineMachine = true;
#endif

namespace {

#ifndef KINTRELLIS_LINE_MACHINE_SWITCH
constexpr bool lexWithLineMachine = true;
#endif

class GedcomScanner {
public:
	GedcomScanner(StyleCursor &cursor_, int &lineProgress_) noexcept :
		sc(cursor_), lineProgress(lineProgress_) {
	}

	void Run() noexcept {
		lineProgress = ExpectLevel;
		counted = false;
		while (sc.currentPosition < sc.endPosition) {
			MachineEnd end = MachineEnd::StepDue;
			if (lexWithLineMachine && sc.startsLine &&
				(sc.currentStyle == GedcomStyle::Default || sc.currentStyle == GedcomStyle::Invalid))
				end = LexLineByMachine();
			if (end == MachineEnd::OnNextLine)
				continue;
			if (end == MachineEnd::StepDue)
				Step();
			sc.Advance();
		}
		sc.Complete();
	}

private:
	StyleCursor &sc;
	int &lineProgress;
	bool counted = false;	// of the open id, pointer or escape (LineState::counted)

	// The step at the current character: the rules' outcome applied to the
	// cursor, and then the characters after it that keep the state. Out of
	// line, so that Lex itself holds no jump table of the rules' switches
	// (the 32-bit build's check of the calling convention follows Lex's
	// jumps, and cannot follow an indirect one).
	[[gnu::noinline]] void Step() noexcept {
		while (true) {
			LineState state {sc.currentStyle, lineProgress, counted};
			if (sc.startsLine)
				state = AtLineStart(state);
			const StepOutcome step = GedcomLineRules::Step(state, sc.currentChar, sc.nextChar);
			if (step.commits)
				sc.SwitchStyle(step.style);
			if (step.pair) {
				sc.Advance();
				sc.SwitchStyle(step.style);
			}
			const LineState after = After(state, step);
			lineProgress = after.progress;
			counted = after.counted;
			if (!step.commits)
				return;
			// The styles and codes come from the rules alone, so they index the table.
			const Runs runs = runTable.classes[after.style][after.progress][after.counted];
			const unsigned int pairClass = ClassIndex(sc.currentChar);
			if (step.pair && ((runs.pairRuns >> pairClass) & 1) != 0) {
				// The characters of a run of such pairs go by twos; when an odd
				// one is left, it is the first of a step of its own.
				const Sci_Position forwarded =
					sc.ForwardWhile([pairClass](int c) { return ClassIndex(c) == pairClass; });
				if (forwarded % 2 != 0)
					continue;
			} else if (runs.runs != 0) {
				sc.ForwardWhile([runs](int c) { return ((runs.runs >> ClassIndex(c)) & 1) != 0; });
			}
			return;
		}
	}

	// Styles the line that begins at the current character with the line
	// machine, and the lines after it while they fit as well (in an 8-bit
	// document, while they lie inside the read window), when the whole line
	// lies inside the range and its styles fit into the window's buffer:
	// then no commit within the line can flush, so writing the styles
	// straight into the buffer gives the document the same blocks, and the
	// cursor asks the document for the same characters in the same order,
	// as the steps one character at a time. The 8-bit walk leaves the last
	// line's last character current, as if its step had just run; the
	// multi-byte one may also have moved on past it, as Advance would.
	// StepDue is the answer when a step is still to run: the machine did not
	// start, or the line's last character was deferred; the scan is then
	// left in the state before it.
	MachineEnd LexLineByMachine() noexcept {
		if (sc.currentLine >= sc.lastLine)
			return MachineEnd::StepDue;
		const Sci_Position start = static_cast<Sci_Position>(sc.currentPosition);
		const Sci_Position last = sc.nextLineStart - 1;	// the line-end byte
		DocumentWindow &window = sc.window;
		if (start < 0 || last < start || last >= static_cast<Sci_Position>(sc.endPosition))
			return MachineEnd::StepDue;
		if (!sc.multiByteDocument && (start < window.windowStart || last + 1 >= window.windowEnd))
			return MachineEnd::StepDue;
		// What the line's first step commits.
		window.StyleTo(start - 1, static_cast<char>(sc.currentStyle));
		if (!window.HasRoomFor(last + 1 - start))
			return MachineEnd::StepDue;
		MachineEnd end = MachineEnd::OnLastCharacter;
		int state = lineStartState;
		if (sc.multiByteDocument) {
			state = MachineOverCharacters(sc, start, last, window.BufferedStylesEnd(), end);
		} else {
			state = MachineOverBytes(start, last, end);
			window.StyledInPlace(static_cast<Sci_Position>(sc.currentPosition));
		}
		const LineState &line = lineMachine.states[state].line;
		sc.currentStyle = line.style;
		lineProgress = line.progress;
		counted = line.counted;
		return end;
	}

	// LexLineByMachine for an 8-bit document: the line from start to its
	// line-end byte last and, while they fit as well, the lines after it.
	// Within the read window and the style buffer every position has its
	// fixed place in both, so the loop follows positions alone and the
	// window's count and the cursor's line are stored once at the end: the
	// styles written through a char pointer, and the call for each line's
	// start, would otherwise make the compiler store and reload them at every
	// line.
	[[gnu::noinline]] int MachineOverBytes(Sci_Position start, Sci_Position last, MachineEnd &end) noexcept {
		DocumentWindow &window = sc.window;
		IDocument &document = window.document;
		const unsigned char *const text = reinterpret_cast<const unsigned char *>(window.readBuffer);
		const Sci_Position textBase = window.windowStart;
		char *const styles = window.styleBuffer;
		const Sci_Position styleBase = window.styleCount - start;	// styles[position + styleBase]
		// A line goes on into the next one while its line end and the byte
		// after it lie inside the range and the window (readEnd), and the next
		// line fits the style buffer as well (lineEnd).
		const Sci_Position readEnd = std::min(static_cast<Sci_Position>(sc.endPosition) + 1, window.windowEnd);
		const Sci_Position lineEnd = std::min(readEnd, window.RoomEnd());
		const Sci_Position lastLine = sc.lastLine;
		Sci_Position line = sc.currentLine;
		Sci_Position nextLineStart = sc.nextLineStart;
		int state = lineStartState;	// the state the line before ended in
		while (true) {
			// The first line is known to fit; every other one is checked
			// after the blank lines before it.
			if (last == start) {
				BlankLines blank {start, line, nextLineStart};
				if (StyleBlankLines(blank, document, text + (start - textBase), styles + (start + styleBase), lineEnd - start,
						lastLine)) {
					start = blank.start;
					line = blank.line;
					nextLineStart = blank.nextLineStart;
					last = nextLineStart - 1;
					state = StateAfterFirst(text[start - 1 - textBase]);
				}
			}
			if (last < start || last + 1 >= lineEnd) {
				StoreMachineProgress(start, styleBase, line, nextLineStart);
				LeaveLineToSteps(start, last, end);
				return state;
			}
			const unsigned char *const bytes = text + (start - textBase);
			char *const lineStyles = styles + (start + styleBase);
			const Sci_Position lastOffset = last - start;
			state = StateAfterFirst(bytes[0]);
			Sci_Position i = 1;
			if (i + 1 < lastOffset) {
				int row = state * pairRowLength;
				for (; i + 1 < lastOffset; i += 2) {
					const int pair = charClasses.classes[bytes[i]] * charClassCount + charClasses.classes[bytes[i + 1]];
					const PairTransition transition = pairMachine.transitions[row + pair];
					std::memcpy(lineStyles + i - 1, transition.previousStyles, 2);
					row = transition.nextRow;
				}
				state = row / pairRowLength;
			}
			for (; i < lastOffset; i++) {
				const Transition transition = lineMachine.transitions[state][charClasses.classes[bytes[i]]];
				lineStyles[i - 1] = transition.previousStyle;
				state = transition.next;
			}
			if (lastOffset > 0) {
				const Transition transition = lineMachine.transitions[state][charClasses.classes[bytes[lastOffset]]];
				lineStyles[lastOffset - 1] = transition.previousStyle;
				if (lineMachine.states[transition.next].deferred)
					end = MachineEnd::StepDue;
				else
					state = transition.next;
			}
			// On into the next line, as Advance and the step there would go,
			// while that line fits as well.
			const int lineEndStyle = lineMachine.states[state].line.style;
			if (end == MachineEnd::StepDue || last + 2 >= readEnd || line + 1 >= lastLine ||
				(lineEndStyle != GedcomStyle::Default && lineEndStyle != GedcomStyle::Invalid)) {
				StoreMachineProgress(start, styleBase, line, nextLineStart);
				sc.MoveWithinLine(last);
				return state;
			}
			// The next line's first step commits the line-end byte, and the
			// room asked for this line means that it does not flush.
			lineStyles[lastOffset] = static_cast<char>(lineEndStyle);
			line++;
			nextLineStart = document.LineStart(line + 1);
			start = last + 1;
			last = nextLineStart - 1;
		}
	}

	// Leaves the line from start to last to the steps, from its first
	// character, in the state that the line before ended in.
	void LeaveLineToSteps(Sci_Position start, Sci_Position last, MachineEnd &end) noexcept {
		sc.currentPosition = static_cast<Sci_PositionU>(start);
		sc.currentChar = static_cast<unsigned char>(sc.window.readBuffer[start - sc.window.windowStart]);
		sc.nextChar = static_cast<unsigned char>(sc.window.readBuffer[start + 1 - sc.window.windowStart]);
		sc.startsLine = true;
		sc.endsLine = start >= last;
		end = MachineEnd::StepDue;
	}

	// Where StyleBlankLines starts and stops: the first position of a line,
	// the line and the start of the line after it.
	struct BlankLines {
		Sci_Position start;
		Sci_Position line;
		Sci_Position nextLineStart;
	};

	// Blank lines by one lookup each, from the one at blank.start, while
	// the line after each fits as well: that is, while its line end and the
	// byte after it lie before lineEnd, which is counted from blank.start
	// like the text and the styles. Answers whether it styled any; blank
	// then holds the first line that it left. Kept apart from the lines of
	// MachineOverBytes so that a document of blank lines (or of lone CRs)
	// runs through a loop of its own.
	static bool StyleBlankLines(BlankLines &blank, IDocument &document, const unsigned char *text, char *styles,
		Sci_Position lineEnd, Sci_Position lastLine) noexcept {
		const Sci_Position first = blank.start;
		Sci_Position line = blank.line;
		Sci_Position offset = 0;	// of the line's start from first
		Sci_Position nextLineStart = blank.nextLineStart;
		while (nextLineStart - first == offset + 1 && offset + 2 < lineEnd && line + 1 < lastLine) {
			const int style = blankLines.styles[text[offset]];
			if (style == noBlankLineStyle)
				break;
			styles[offset] = static_cast<char>(style);
			line++;
			nextLineStart = document.LineStart(line + 1);
			offset++;
		}
		if (offset == 0)
			return false;
		blank = {first + offset, line, nextLineStart};
		return true;
	}

	// Gives the progress of MachineOverBytes to the window and the cursor:
	// the styles are buffered up to the line that begins at lineStart.
	void StoreMachineProgress(Sci_Position lineStart, Sci_Position styleBase, Sci_Position line,
		Sci_Position nextLineStart) noexcept {
		sc.window.styleCount = lineStart + styleBase;
		sc.window.segmentStart = lineStart;
		sc.currentLine = line;
		sc.nextLineStart = nextLineStart;
	}
};

}

void SCI_METHOD GedcomLineLexer::Lex(Sci_PositionU startPos, Sci_Position lengthDoc, int, IDocument *pAccess) noexcept {
	if (!pAccess)
		return;
	// The scan always begins in DEFAULT, whatever style the host passes.
	DocumentWindow window(*pAccess);
	StyleCursor cursor(startPos, lengthDoc, GedcomStyle::Default, window);
	GedcomScanner(cursor, lineProgress).Run();
}
