// The line machine over a document whose characters are asked of it one
// at a time, as the cursor's Advance asks for them.
#include "MachineOverCharacters.h"

#include "GedcomLineMachine.h"
#include "GedcomStyles.h"

#include <cstdint>
#include <cstring>

using namespace GedcomLineMachine;

namespace {

// Gives style to the width bytes of one character: as one word, which
// the room asked of the buffer allows.
void StyleCharacter(char *styles, Sci_Position width, char style) noexcept {
	if (width <= 8) {
		const std::uint64_t word = 0x0101010101010101ULL * static_cast<unsigned char>(style);
		std::memcpy(styles, &word, sizeof(word));
	} else {
		std::memset(styles, style, static_cast<std::size_t>(width));
	}
}

}

// The cursor is followed in locals, which the styles written through a
// char pointer would otherwise make the compiler reload at every
// character; the loop keeps no more of them than fit the registers that
// the call for each character leaves. The window learns how far the
// styles reach once, at the end.
int MachineOverCharacters(StyleCursor &sc, Sci_Position start, Sci_Position last, char *styles, MachineEnd &end) noexcept {
	IDocument &document = *sc.multiByteDocument;
	DocumentWindow &window = sc.window;
	// The room that LexLineByMachine would ask for the next line.
	const char *const roomEnd = window.styleBuffer + DocumentWindow::styleBufferSize - 7;
	const Sci_Position endPosition = static_cast<Sci_Position>(sc.endPosition);
	const Sci_Position lastLine = sc.lastLine;
	Sci_Position line = sc.currentLine;
	Sci_Position nextLineStart = sc.nextLineStart;
	Sci_Position lineStart = start;
	Sci_Position position = start;
	Sci_Position width = sc.currentWidth;
	int ch = sc.currentChar;
	int next = sc.nextChar;
	Sci_Position nextWidth = sc.nextWidth;
	// The styles and the width of the character before this one.
	char *previousStyles = styles;
	Sci_Position previousWidth = 0;
	int state = lineStartState;
	while (true) {
		// The line's last character is the one that reaches last. A width
		// below 1, which no document reports, also ends the walk there and
		// leaves the rest of the line to the steps.
		while (static_cast<Sci_PositionU>(last - position) >= static_cast<Sci_PositionU>(width)) {
			const Transition transition = lineMachine.transitions[state][ClassIndex(ch)];
			state = transition.next;
			StyleCharacter(previousStyles, previousWidth, transition.previousStyle);
			previousStyles += previousWidth;
			previousWidth = width;
			if (width == 1) {
				// A run of one-byte characters, the common case, goes by twos
				// through the pair machine, which halves the lookups that wait
				// on each other. The characters are asked for as one at a
				// time would ask: each one when the walk reaches the one
				// before it. Here ch is stepped and next is at position + 1.
				int row = state * pairRowLength;
				while (nextWidth == 1 && last - position > 1) {
					// Onto next, which is one byte wide and not the last.
					position++;
					const int second = document.GetCharacterAndWidth(position + 1, &nextWidth);
					if (nextWidth != 1 || last - position <= 1) {
						const Transition single = lineMachine.transitions[row / pairRowLength][ClassIndex(next)];
						row = single.next * pairRowLength;
						*previousStyles = single.previousStyle;
						previousStyles++;
						next = second;
						break;
					}
					// So is second: both at once.
					const PairTransition pair =
						pairMachine.transitions[row + PairColumn(next, second)];
					row = pair.nextRow;
					std::memcpy(previousStyles, pair.previousStyles, 2);
					previousStyles += 2;
					position++;
					next = document.GetCharacterAndWidth(position + 1, &nextWidth);
				}
				state = row / pairRowLength;
			}
			ch = next;
			position += width;
			width = nextWidth;
			next = document.GetCharacterAndWidth(position + width, &nextWidth);
		}
		// The last character, which may be deferred to the one after it.
		const Transition transition = lineMachine.transitions[state][ClassIndex(ch)];
		StyleCharacter(previousStyles, previousWidth, transition.previousStyle);
		previousStyles += previousWidth;
		if (lineMachine.states[transition.next].deferred) {
			end = MachineEnd::StepDue;
			break;
		}
		state = transition.next;
		end = MachineEnd::OnLastCharacter;
		if (position != last || width != 1)
			break;
		// On to the next line as Advance goes, then, while that line fits
		// as well, on through it as LexLineByMachine would.
		const Sci_Position lineEnd = position;
		line++;
		nextLineStart = document.LineStart(line + 1);
		ch = next;
		position++;
		width = nextWidth;
		next = document.GetCharacterAndWidth(position + width, &nextWidth);
		lineStart = position;
		const Sci_Position nextLast = nextLineStart - 1;
		if (position >= endPosition || line >= lastLine || nextLast < position || nextLast >= endPosition ||
			previousStyles + 1 + (nextLast + 1 - position) >= roomEnd) {
			// The line end's style is left to the next line's first step.
			window.StyledInPlace(lineEnd);
			end = MachineEnd::OnNextLine;
			break;
		}
		// What the next line's first step commits: the line end, which the
		// room asked for this line keeps from flushing.
		*previousStyles = static_cast<char>(lineMachine.states[state].line.style);
		previousStyles++;
		previousWidth = 0;
		state = lineStartState;
		last = nextLast;
	}
	if (end != MachineEnd::OnNextLine)
		window.StyledInPlace(position);
	sc.currentLine = line;
	sc.nextLineStart = nextLineStart;
	sc.currentPosition = static_cast<Sci_PositionU>(position);
	sc.currentChar = ch;
	sc.currentWidth = width;
	sc.nextChar = next;
	sc.nextWidth = nextWidth;
	sc.startsLine = position == lineStart;
	sc.endsLine = position >= sc.LineEndPosition();
	return state;
}
