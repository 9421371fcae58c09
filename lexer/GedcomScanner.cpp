// Lex: styles each GEDCOM line field by field in one forward pass. From the
// first character that breaks the line's shape, the rest of the line is
// INVALID; every line is scanned afresh.
#include "GedcomLineLexer.h"

#include "GedcomCharacterClasses.h"
#include "GedcomStyles.h"
#include "StyleCursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace GedcomCharacterClasses;

namespace {

// The scanner's rows once more, as a function of a line state and a
// character alone, for the line machine below. A line state is what the
// tables read: the current style, lineProgress, and whether the counter of
// the open field has reached 1 (no row asks more of a counter).
struct LineState {
	int style;
	int progress;
	bool counted;
};

constexpr bool operator==(LineState a, LineState b) noexcept {
	return a.style == b.style && a.progress == b.progress && a.counted == b.counted;
}

// Where a row leaves the line, and whether it took the next character with
// the current one (the two-character steps).
struct RowOutcome {
	LineState state;
	bool pair;
};

constexpr RowOutcome Took(int style, int progress, bool counted = false) noexcept {
	return {{style, progress, counted}, false};
}

constexpr RowOutcome TookPair(int style, int progress, bool counted) noexcept {
	return {{style, progress, counted}, true};
}

constexpr RowOutcome Broken() noexcept {
	return Took(GedcomStyle::Invalid, LineInvalid);
}

// The DEFAULT step within a line (its line-start reset is the machine's
// start state).
constexpr RowOutcome DefaultRows(int progress, int ch, int next) noexcept {
	if (progress == ExpectLevel && IsDigit(ch))
		return Took(GedcomStyle::Level, InLevel);
	if (progress == AfterEscape)
		return Took(IsLineEndChar(ch) ? GedcomStyle::Default : GedcomStyle::Value, InValue);
	if (IsSeparator(ch))
		return Took(GedcomStyle::Default, progress);
	switch (progress) {
	case ExpectLevel:
		return Broken();
	case AfterLevel:
		if (IsDigitOrLetter(ch))
			return Took(GedcomStyle::Tag, InTag);
		if (ch == '_')
			return Took(GedcomStyle::UserTag, InUserTag);
		if (ch == '@')
			return Took(GedcomStyle::Id, InXref);
		return Broken();
	case AfterXref:
		if (IsDigitOrLetter(ch))
			return Took(GedcomStyle::Tag, InTag);
		if (ch == '_')
			return Took(GedcomStyle::UserTag, InUserTag);
		return Took(GedcomStyle::Default, AfterXref);	// skipped
	case AfterTag:
		if (ch == '@') {
			if (next == '#')
				return TookPair(GedcomStyle::Escape, InEscape, false);
			if (next == '@')
				return Took(GedcomStyle::Value, InValue);
			return Took(GedcomStyle::Pointer, InPointer);
		}
		if (IsForbiddenControl(ch))
			return Broken();
		return Took(GedcomStyle::Value, InValue);
	default:
		return Took(GedcomStyle::Default, progress);	// skipped
	}
}

constexpr RowOutcome HandedOn(int progress, int ch, int next) noexcept {
	return DefaultRows(progress, ch, next);
}

// The handler of the state's style, as the step functions of the scanner
// apply it to a character that does not begin a line.
constexpr RowOutcome ApplyRows(LineState state, int ch, int next) noexcept {
	const int progress = state.progress;
	switch (state.style) {
	case GedcomStyle::Level:
		if (IsDigit(ch))
			return Took(GedcomStyle::Level, InLevel);
		if (IsSeparator(ch))
			return HandedOn(AfterLevel, ch, next);
		return Broken();
	case GedcomStyle::Tag:
	case GedcomStyle::UserTag:
		if (IsTagChar(ch))
			return Took(state.style, progress);
		if (IsSeparator(ch))
			return HandedOn(AfterTag, ch, next);
		return Broken();
	case GedcomStyle::Id:
		if (progress == AfterXref)
			return IsSeparator(ch) ? HandedOn(AfterXref, ch, next) : Broken();
		if (ch == '@' && state.counted)
			return Took(GedcomStyle::Id, AfterXref);
		if (IsIdChar(ch))
			return Took(GedcomStyle::Id, InXref, true);
		return Broken();
	case GedcomStyle::Pointer:
		if (progress == AfterPointer) {
			if (IsLineEndChar(ch))
				return HandedOn(AfterPointer, ch, next);
			return ch == ' ' ? Took(GedcomStyle::Pointer, AfterPointer) : Broken();
		}
		if (ch == '@' && state.counted)
			return Took(GedcomStyle::Pointer, AfterPointer);
		if (IsPointerChar(ch))
			return Took(GedcomStyle::Pointer, InPointer, true);
		return Broken();
	case GedcomStyle::Invalid:
		return IsLineEndChar(ch) ? HandedOn(LineInvalid, ch, next) : Took(GedcomStyle::Invalid, LineInvalid);
	case GedcomStyle::Value:
		if (IsLineEndChar(ch))
			return HandedOn(InValue, ch, next);
		return IsForbiddenControl(ch) ? Broken() : Took(GedcomStyle::Value, InValue);
	case GedcomStyle::Escape:
		if (progress == AfterEscape)
			return HandedOn(AfterEscape, ch, next);
		if (ch == '@')
			return next == '@' ? TookPair(GedcomStyle::Escape, InEscape, true) : Took(GedcomStyle::Escape, AfterEscape);
		if (IsTagChar(ch) || (state.counted && IsIdChar(ch)))
			return Took(GedcomStyle::Escape, InEscape, true);
		return Broken();
	default:
		return DefaultRows(progress, ch, next);
	}
}

// Characters that every row treats alike, and one of each to try the rows on.
enum CharClass : unsigned char {
	DigitClass,
	LetterClass,
	UnderscoreClass,
	AtClass,
	HashClass,
	OtherIdClass,	// an identifier character not named above, space excepted
	ColonOrBangClass,	// pointer characters that are no identifier characters
	SpaceClass,
	LineEndClass,
	TabClass,
	ForbiddenControlClass,
	BeyondAsciiClass,
	charClassCount
};

constexpr int classExample[charClassCount] = {'0', 'A', '_', '@', '#', '$', '!', ' ', '\n', tab, 1, 0x80};

constexpr CharClass ClassOf(int ch) noexcept {
	if (IsDigit(ch))
		return DigitClass;
	if (IsLetter(ch))
		return LetterClass;
	if (ch == '_')
		return UnderscoreClass;
	if (ch == '@')
		return AtClass;
	if (ch == '#')
		return HashClass;
	if (ch == ' ')
		return SpaceClass;
	if (IsIdChar(ch))
		return OtherIdClass;
	if (IsPointerChar(ch))
		return ColonOrBangClass;
	if (IsLineEndChar(ch))
		return LineEndClass;
	if (ch == tab)
		return TabClass;
	if (IsForbiddenControl(ch))
		return ForbiddenControlClass;
	return BeyondAsciiClass;
}

struct CharClassTable {
	unsigned char classes[256];
};

constexpr CharClassTable MakeCharClasses() noexcept {
	CharClassTable table {};
	for (int ch = 0; ch < 256; ch++)
		table.classes[ch] = ClassOf(ch);
	return table;
}

constexpr CharClassTable charClasses = MakeCharClasses();

// Negative values and values beyond a byte are beyond ASCII.
inline unsigned char ClassIndex(int ch) noexcept {
	const unsigned int value = static_cast<unsigned int>(ch);
	return value < 256 ? charClasses.classes[value] : static_cast<unsigned char>(BeyondAsciiClass);
}

// The line machine: the rows above folded into one transition per line
// state and character class, so that a line is styled by one table lookup
// per character. A row that looks at the next character ("@" after a tag
// and inside an escape) cannot be settled by its own character: such a
// character leads to a waiting state, and the transition out of it, on the
// next character, gives the waiting character its style. Every transition
// therefore yields the style of the character before the one it reads.
constexpr int machineStateLimit = 32;

struct MachineState {
	LineState line;
	bool waiting;	// line is the state before the waiting character
	unsigned char waitingClass;
};

struct Transition {
	unsigned char next;
	char previousStyle;
};

struct LineMachine {
	MachineState states[machineStateLimit];
	int stateCount;
	Transition transitions[machineStateLimit][16];
};

constexpr int lineStartState = 0;

constexpr LineState Canonical(LineState state) noexcept {
	if (state.progress != InXref && state.progress != InPointer && state.progress != InEscape)
		state.counted = false;
	return state;
}

constexpr int FindOrAdd(LineMachine &machine, const MachineState &state) noexcept {
	for (int i = 0; i < machine.stateCount; i++) {
		const MachineState &known = machine.states[i];
		if (known.line == state.line && known.waiting == state.waiting &&
			known.waitingClass == state.waitingClass)
			return i;
	}
	machine.states[machine.stateCount] = state;
	return machine.stateCount++;
}

// Whether the rows at ch depend on the character after it.
constexpr bool LooksAhead(LineState state, int ch) noexcept {
	const RowOutcome first = ApplyRows(state, ch, classExample[0]);
	for (int next : classExample) {
		const RowOutcome other = ApplyRows(state, ch, next);
		if (!(other.state == first.state) || other.pair != first.pair)
			return true;
	}
	return false;
}

// The state after ch from a settled state.
constexpr MachineState After(LineState state, int charClass) noexcept {
	const int ch = classExample[charClass];
	if (LooksAhead(state, ch))
		return {state, true, static_cast<unsigned char>(charClass)};
	return {Canonical(ApplyRows(state, ch, 0).state), false, 0};
}

constexpr LineMachine MakeLineMachine() noexcept {
	LineMachine machine {};
	machine.stateCount = 0;
	FindOrAdd(machine, {{GedcomStyle::Default, ExpectLevel, false}, false, 0});
	for (int i = 0; i < machine.stateCount; i++) {
		const MachineState from = machine.states[i];
		for (int charClass = 0; charClass < charClassCount; charClass++) {
			MachineState to {};
			char previousStyle = 0;
			if (!from.waiting) {
				to = After(from.line, charClass);
				previousStyle = static_cast<char>(from.line.style);
			} else {
				// The waiting character settles now that its next one is known.
				const RowOutcome settled = ApplyRows(from.line, classExample[from.waitingClass], classExample[charClass]);
				previousStyle = static_cast<char>(settled.state.style);
				if (settled.pair)
					to = {Canonical(settled.state), false, 0};
				else
					to = After(Canonical(settled.state), charClass);
			}
			machine.transitions[i][charClass] = {static_cast<unsigned char>(FindOrAdd(machine, to)), previousStyle};
		}
	}
	return machine;
}

constexpr LineMachine lineMachine = MakeLineMachine();

// A waiting state is entered only from a settled one, so a line left at a
// character whose transition would wait can always be handed back to the
// tables in the state before it.
constexpr bool WaitingFollowsSettled() noexcept {
	for (int i = 0; i < lineMachine.stateCount; i++) {
		for (int charClass = 0; charClass < charClassCount; charClass++) {
			if (lineMachine.states[i].waiting && lineMachine.states[lineMachine.transitions[i][charClass].next].waiting)
				return false;
		}
	}
	return true;
}

static_assert(lineMachine.stateCount < machineStateLimit, "the line machine has room for its states");
static_assert(WaitingFollowsSettled(), "no waiting state leads to another");

// Two transitions at once, for a pair of classes: halves the chain of
// lookups that each depend on the one before, which bounds a line's time.
// The next state is kept as the offset of its row.
struct PairTransition {
	std::uint16_t nextRow;
	char previousStyles[2];	// of the character before the pair and of its first
};

constexpr int pairRowLength = charClassCount * charClassCount;

struct PairMachine {
	PairTransition transitions[machineStateLimit * pairRowLength];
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
		const bool goesOn = !after.waiting && (style == GedcomStyle::Default || style == GedcomStyle::Invalid);
		table.styles[ch] = static_cast<signed char>(goesOn ? style : noBlankLineStyle);
	}
	return table;
}

constexpr BlankLineTable blankLines = MakeBlankLines();

class GedcomScanner {
public:
	GedcomScanner(StyleCursor &cursor_, int &lineProgress_) noexcept :
		sc(cursor_), lineProgress(lineProgress_) {
	}

	void Run() noexcept {
		lineProgress = ExpectLevel;
		ResetCounters();
		while (sc.currentPosition < sc.endPosition) {
			// A line that begins here meets the DEFAULT step, also from INVALID.
			if (!(sc.startsLine && (sc.currentStyle == GedcomStyle::Default || sc.currentStyle == GedcomStyle::Invalid) &&
				TakeLine()))
				Step();
			sc.Advance();
		}
		sc.Complete();
	}

private:
	StyleCursor &sc;
	int &lineProgress;
	int xrefLength = 0;
	int pointerLength = 0;
	int escapeLength = 0;

	// The handler of the current style, for the current character.
	void Step() noexcept {
		switch (sc.currentStyle) {
		case GedcomStyle::Default:
			DefaultStep();
			break;
		case GedcomStyle::Level:
			LevelStep();
			break;
		case GedcomStyle::Tag:
		case GedcomStyle::UserTag:
			TagStep();
			break;
		case GedcomStyle::Id:
			IdStep();
			break;
		case GedcomStyle::Pointer:
			PointerStep();
			break;
		case GedcomStyle::Invalid:
			InvalidStep();
			break;
		case GedcomStyle::Value:
			ValueStep();
			break;
		case GedcomStyle::Escape:
			EscapeStep();
			break;
		default:
			// Not reached: the scan takes only the styles above.
			DefaultStep();
			break;
		}
	}

	void ResetCounters() noexcept {
		xrefLength = 0;
		pointerLength = 0;
		escapeLength = 0;
	}

	void Take(int style) noexcept {
		sc.SwitchStyle(style);
	}

	void Take(int style, LineProgress progress) noexcept {
		sc.SwitchStyle(style);
		lineProgress = progress;
	}

	void BreakLine() noexcept {
		Take(GedcomStyle::Invalid, LineInvalid);
	}

	// Leaves the field: DEFAULT from here, and the DEFAULT step looks at the
	// same character again.
	void HandOn() noexcept {
		sc.SwitchStyle(GedcomStyle::Default);
		DefaultStep();
	}

	void HandOn(LineProgress progress) noexcept {
		sc.SwitchStyle(GedcomStyle::Default);
		lineProgress = progress;
		DefaultStep();
	}

	// Takes style at the current character, moves to the next one and takes
	// it again, so the first of the pair is committed and the second is
	// never examined by itself.
	void TakePair(int style) noexcept {
		Take(style);
		sc.Advance();
		Take(style);
	}

	// Styles the line that begins at the current character with the line
	// machine (in an 8-bit document also the lines after it, while they lie
	// inside the read window), when the whole line lies inside the range and
	// its styles fit into the window's buffer: then no commit within the line can flush,
	// so writing the styles straight into the buffer gives the document the
	// same blocks, and the cursor asks the document for the same characters
	// in the same order, as the tables one character at a time. The line's
	// last character is left current, as if its step had just run, and the
	// answer is true. The answer is false when that step is still to run:
	// the line was not taken at all, or its last character waits for the
	// next one, and the scanner is left in the state before it.
	bool TakeLine() noexcept {
		if (sc.currentLine >= sc.lastLine)
			return false;
		const Sci_Position start = static_cast<Sci_Position>(sc.currentPosition);
		const Sci_Position last = sc.nextLineStart - 1;	// the line-end byte
		DocumentWindow &window = sc.window;
		if (start < 0 || last < start || last >= static_cast<Sci_Position>(sc.endPosition))
			return false;
		if (!sc.multiByteDocument && (start < window.windowStart || last + 1 >= window.windowEnd))
			return false;
		// What the first take of the line commits.
		window.StyleTo(start - 1, static_cast<char>(sc.currentStyle));
		if (!window.HasRoomFor(last + 1 - start))
			return false;
		bool settled = true;
		const int state = sc.multiByteDocument ? TakeCharacters(start, last, window.BufferedStylesEnd(), settled)
											   : TakeLinesOfBytes(start, last, settled);
		window.StyledInPlace(static_cast<Sci_Position>(sc.currentPosition));
		const LineState &line = lineMachine.states[state].line;
		sc.currentStyle = line.style;
		lineProgress = line.progress;
		xrefLength = line.progress == InXref && line.counted ? 1 : 0;
		pointerLength = line.progress == InPointer && line.counted ? 1 : 0;
		escapeLength = line.progress == InEscape && line.counted ? 1 : 0;
		return settled;
	}

	// TakeLine for an 8-bit document: the line from start to its line-end
	// byte last and, while they fit as well, the lines after it. Within the
	// read window and the style buffer every position has its fixed place in
	// both, so the loop follows positions alone and the window's count and
	// the cursor's line are stored once at the end: the styles written
	// through a char pointer, and the call for each line's start, would
	// otherwise make the compiler store and reload them at every line.
	[[gnu::noinline]] int TakeLinesOfBytes(Sci_Position start, Sci_Position last, bool &settled) noexcept {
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
				if (TakeBlankLines(blank, document, text + (start - textBase), styles + (start + styleBase), lineEnd - start,
						lastLine)) {
					start = blank.start;
					line = blank.line;
					nextLineStart = blank.nextLineStart;
					last = nextLineStart - 1;
					state = StateAfterFirst(text[start - 1 - textBase]);
				}
			}
			if (last < start || last + 1 >= lineEnd) {
				StoreLinesTaken(start, styleBase, line, nextLineStart);
				LeaveLineToTables(start, last, settled);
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
				if (lineMachine.states[transition.next].waiting)
					settled = false;
				else
					state = transition.next;
			}
			// On into the next line, as Advance and the DEFAULT step there
			// would go, while that line fits as well.
			const int lineEndStyle = lineMachine.states[state].line.style;
			if (!settled || last + 2 >= readEnd || line + 1 >= lastLine ||
				(lineEndStyle != GedcomStyle::Default && lineEndStyle != GedcomStyle::Invalid)) {
				StoreLinesTaken(start, styleBase, line, nextLineStart);
				sc.MoveWithinLine(last);
				return state;
			}
			// The next line's first take commits the line-end byte, and the
			// room asked for this line means that it does not flush.
			lineStyles[lastOffset] = static_cast<char>(lineEndStyle);
			line++;
			nextLineStart = document.LineStart(line + 1);
			start = last + 1;
			last = nextLineStart - 1;
		}
	}

	// Leaves the line from start to last to the tables, from the DEFAULT step
	// at its first character, in the state that the line before ended in.
	void LeaveLineToTables(Sci_Position start, Sci_Position last, bool &settled) noexcept {
		sc.currentPosition = static_cast<Sci_PositionU>(start);
		sc.currentChar = static_cast<unsigned char>(sc.window.readBuffer[start - sc.window.windowStart]);
		sc.nextChar = static_cast<unsigned char>(sc.window.readBuffer[start + 1 - sc.window.windowStart]);
		sc.startsLine = true;
		sc.endsLine = start >= last;
		settled = false;
	}

	// Where TakeBlankLines starts and stops: the first position of a line,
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
	// TakeLinesOfBytes so that a document of blank lines (or of lone CRs)
	// runs through a loop of its own.
	static bool TakeBlankLines(BlankLines &blank, IDocument &document, const unsigned char *text, char *styles,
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

	// Hands the progress of TakeLinesOfBytes to the window and the cursor:
	// the styles are buffered up to the line that begins at lineStart.
	void StoreLinesTaken(Sci_Position lineStart, Sci_Position styleBase, Sci_Position line, Sci_Position nextLineStart) noexcept {
		sc.window.styleCount = lineStart + styleBase;
		sc.window.segmentStart = lineStart;
		sc.currentLine = line;
		sc.nextLineStart = nextLineStart;
	}

	// Gives style to the width bytes of one character: as one word, which
	// the room asked of the buffer allows.
	static void StyleCharacter(char *styles, Sci_Position width, char style) noexcept {
		if (width <= 8) {
			const std::uint64_t word = 0x0101010101010101ULL * static_cast<unsigned char>(style);
			std::memcpy(styles, &word, sizeof(word));
		} else {
			std::memset(styles, style, static_cast<std::size_t>(width));
		}
	}

	// TakeLine for a document whose characters are asked of it one at a
	// time, as Advance asks for them. The cursor is followed in locals,
	// which the styles written through a char pointer would otherwise make
	// the compiler reload at every character; the loop keeps no more of
	// them than fit the registers that the call for each character leaves.
	[[gnu::noinline]] int TakeCharacters(Sci_Position start, Sci_Position last, char *styles, bool &settled) noexcept {
		IDocument &document = *sc.multiByteDocument;
		Sci_Position position = start;
		Sci_Position width = sc.currentWidth;
		int ch = sc.currentChar;
		int next = sc.nextChar;
		Sci_Position nextWidth = sc.nextWidth;
		int state = lineStartState;
		// The styles and the width of the character before this one.
		char *previousStyles = styles;
		Sci_Position previousWidth = 0;
		// The line's last character is the one that reaches last. A width
		// below 1, which no document reports, also ends the walk there and
		// leaves the rest of the line to the tables.
		while (static_cast<Sci_PositionU>(last - position) >= static_cast<Sci_PositionU>(width)) {
			const Transition transition = lineMachine.transitions[state][ClassIndex(ch)];
			state = transition.next;
			StyleCharacter(previousStyles, previousWidth, transition.previousStyle);
			previousStyles += previousWidth;
			previousWidth = width;
			ch = next;
			position += width;
			width = nextWidth;
			next = document.GetCharacterAndWidth(position + width, &nextWidth);
		}
		// The last character, which may wait for the one after it.
		const Transition transition = lineMachine.transitions[state][ClassIndex(ch)];
		if (lineMachine.states[transition.next].waiting)
			settled = false;
		else
			state = transition.next;
		StyleCharacter(previousStyles, previousWidth, transition.previousStyle);
		if (position > start) {
			sc.startsLine = false;
			sc.endsLine = position >= last;
			sc.currentPosition = static_cast<Sci_PositionU>(position);
			sc.currentChar = ch;
			sc.currentWidth = width;
			sc.nextChar = next;
			sc.nextWidth = nextWidth;
		}
		return state;
	}

	void DefaultStep() noexcept {
		const int ch = sc.currentChar;
		if (sc.startsLine) {
			lineProgress = ExpectLevel;
			ResetCounters();
		}
		if (lineProgress == ExpectLevel && IsDigit(ch)) {
			Take(GedcomStyle::Level, InLevel);
			return;
		}
		if (lineProgress == AfterEscape) {
			// The first character after an escape is value text, whatever it is.
			Take(IsLineEndChar(ch) ? GedcomStyle::Default : GedcomStyle::Value, InValue);
			return;
		}
		if (IsSeparator(ch)) {
			Take(GedcomStyle::Default);
			return;
		}
		switch (lineProgress) {
		case ExpectLevel:
			BreakLine();
			break;
		case AfterLevel:
			if (IsDigitOrLetter(ch)) {
				Take(GedcomStyle::Tag, InTag);
			} else if (ch == '_') {
				Take(GedcomStyle::UserTag, InUserTag);
			} else if (ch == '@') {
				xrefLength = 0;
				Take(GedcomStyle::Id, InXref);
			} else {
				BreakLine();
			}
			break;
		case AfterXref:
			// Characters that cannot begin a tag are skipped here, not invalid.
			if (IsDigitOrLetter(ch))
				Take(GedcomStyle::Tag, InTag);
			else if (ch == '_')
				Take(GedcomStyle::UserTag, InUserTag);
			break;
		case AfterTag:
			if (ch == '@') {
				if (sc.nextChar == '#') {
					TakePair(GedcomStyle::Escape);
					lineProgress = InEscape;
				} else if (sc.nextChar == '@') {
					Take(GedcomStyle::Value, InValue);
				} else {
					pointerLength = 0;
					Take(GedcomStyle::Pointer, InPointer);
				}
			} else if (IsForbiddenControl(ch)) {
				BreakLine();
			} else {
				Take(GedcomStyle::Value, InValue);
			}
			break;
		default:
			// A field handed on at a line end: skipped until the next line.
			break;
		}
	}

	void LevelStep() noexcept {
		const int ch = sc.currentChar;
		if (IsDigit(ch))
			sc.TakeRun(GedcomStyle::Level, [](int c) { return IsDigit(c); });
		else if (IsSeparator(ch))
			HandOn(AfterLevel);
		else
			BreakLine();
	}

	// TAG and USER_TAG act alike.
	void TagStep() noexcept {
		const int ch = sc.currentChar;
		if (IsTagChar(ch))
			sc.TakeRun(sc.currentStyle, [](int c) { return IsTagChar(c); });
		else if (IsSeparator(ch))
			HandOn(AfterTag);
		else
			BreakLine();
	}

	void IdStep() noexcept {
		const int ch = sc.currentChar;
		if (lineProgress == AfterXref) {
			if (IsSeparator(ch))
				HandOn();
			else
				BreakLine();
		} else if (ch == '@' && xrefLength >= 1) {
			Take(GedcomStyle::Id, AfterXref);
		} else if (IsIdChar(ch)) {
			xrefLength += 1 + static_cast<int>(sc.TakeRun(GedcomStyle::Id, [](int c) { return IsIdChar(c); }));
		} else {
			BreakLine();
		}
	}

	void PointerStep() noexcept {
		const int ch = sc.currentChar;
		if (lineProgress == AfterPointer) {
			if (IsLineEndChar(ch))
				HandOn();
			else if (ch == ' ')
				Take(GedcomStyle::Pointer);
			else
				BreakLine();
		} else if (ch == '@' && pointerLength >= 1) {
			Take(GedcomStyle::Pointer, AfterPointer);
		} else if (IsPointerChar(ch)) {
			pointerLength += 1 + static_cast<int>(sc.TakeRun(GedcomStyle::Pointer, [](int c) { return IsPointerChar(c); }));
		} else {
			BreakLine();
		}
	}

	void InvalidStep() noexcept {
		if (IsLineEndChar(sc.currentChar) || sc.startsLine)
			HandOn();
		else
			sc.TakeRun(GedcomStyle::Invalid, [](int c) { return !IsLineEndChar(c); });
	}

	void ValueStep() noexcept {
		const int ch = sc.currentChar;
		if (IsLineEndChar(ch))
			HandOn();
		else if (IsForbiddenControl(ch))
			BreakLine();
		else
			sc.TakeRun(GedcomStyle::Value, [](int c) { return !IsLineEndChar(c) && !IsForbiddenControl(c); });
	}

	void EscapeStep() noexcept {
		const int ch = sc.currentChar;
		if (lineProgress == AfterEscape) {
			HandOn();
		} else if (ch == '@' && sc.nextChar == '@') {
			// A doubled "@" counts once and neither closes the escape. Every
			// character of a run of them is taken with ESCAPE one by one, so
			// the run is taken at once and then sorted into its pairs.
			const Sci_Position ats = 1 + sc.TakeRun(GedcomStyle::Escape, [](int c) { return c == '@'; });
			escapeLength += static_cast<int>(ats / 2);
			if (ats % 2 != 0) {
				if (sc.nextChar == '@') {
					// The run stopped inside a pair: its second "@" as the pair's own step.
					escapeLength++;
					sc.Advance();
					Take(GedcomStyle::Escape);
				} else {
					// The odd "@" left over is the closing one.
					lineProgress = AfterEscape;
				}
			}
		} else if (ch == '@') {
			Take(GedcomStyle::Escape, AfterEscape);
		} else if (escapeLength == 0) {
			if (IsTagChar(ch)) {
				// From the second character on, identifier characters go on.
				escapeLength = 1 + static_cast<int>(sc.TakeRun(GedcomStyle::Escape, [](int c) { return IsIdChar(c); }));
			} else {
				BreakLine();
			}
		} else if (IsIdChar(ch)) {
			escapeLength += 1 + static_cast<int>(sc.TakeRun(GedcomStyle::Escape, [](int c) { return IsIdChar(c); }));
		} else {
			BreakLine();
		}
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
