// The rules of a GEDCOM line, in one place: the character classes, where the
// scan stands in a line's shape (LineProgress), and what one step of the scan
// does with a character. Lex, the line machine built from these rules at
// compile time, and the checker's messages all derive from Step below; a rule
// is changed here and nowhere else.
//
// The shape of a line: optional separators, the level (digits), spaces, an
// optional cross-reference id "@...@" and spaces, the tag, and optionally
// spaces and a value: a pointer "@...@" followed only by spaces, an escape
// "@#...@" followed by value text, or value text. At the first character
// that does not fit, the line breaks: the rest of it up to its line end is
// INVALID. Every line is scanned afresh.
#pragma once

#include "GedcomStyles.h"

#include <cstdint>

// Where the scan stands within the current line; the lexer object keeps it
// as lineProgress.
enum LineProgress : int {
	ExpectLevel = 0,	// start of a line, or of a Lex call
	InLevel = 1,
	AfterLevel = 2,		// the level ended at a separator
	InXref = 3,			// after the id's opening "@"
	AfterXref = 4,		// the id's closing "@" has been read
	InTag = 5,
	InUserTag = 6,		// a tag that began with "_"
	AfterTag = 7,		// the tag ended at a separator: the value is expected
	InEscape = 8,		// after the escape's opening "@#"
	AfterEscape = 9,	// the escape's closing "@" has been read
	InPointer = 10,		// after the pointer's opening "@"
	AfterPointer = 11,	// the pointer's closing "@" has been read
	InValue = 12,
	LineInvalid = 13,	// the line has broken its shape
	lineProgressCount = 14
};

namespace GedcomLineRules {

// Character classes: defined on ASCII values only, whatever the code page or
// locale. Negative values and values of 0x7F and above are "beyond ASCII".

// 1 for the identifier characters 0x20 to 0x7E, indexed by character - 0x20:
// all but "!", ":" and "@". Space is one.
constexpr unsigned char idCharTable[95] = {
	1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // space ! " # $ % & ' ( ) * + , - . /
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, // 0-9 : ; < = > ?
	0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // @ A-O
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // P-Z [ \ ] ^ _
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // ` a-o
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,    // p-z { | } ~
};

// 1 for the forbidden controls 0x00 to 0x1F: all but TAB, LF and CR.
constexpr unsigned char controlCharTable[32] = {
	1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, // NUL .. SI; TAB, LF, CR are 0
	1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Bits 10 (LF), 13 (CR) and 32 (space).
constexpr std::uint64_t separatorMask = (1ULL << '\n') | (1ULL << '\r') | (1ULL << ' ');

constexpr int tab = '\t';

constexpr bool IsDigit(int ch) noexcept {
	return ch >= '0' && ch <= '9';
}

constexpr bool IsLetter(int ch) noexcept {
	return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

constexpr bool IsDigitOrLetter(int ch) noexcept {
	return IsDigit(ch) || IsLetter(ch);
}

constexpr bool IsTagChar(int ch) noexcept {
	return IsDigitOrLetter(ch) || ch == '_';
}

constexpr bool IsSeparator(int ch) noexcept {
	return ch >= 0 && ch <= 32 && ((separatorMask >> ch) & 1) != 0;
}

constexpr bool IsLineEndChar(int ch) noexcept {
	return ch == '\r' || ch == '\n';
}

constexpr bool IsIdChar(int ch) noexcept {
	return ch >= 0x20 && ch <= 0x7E && idCharTable[ch - 0x20] != 0;
}

// An identifier character, ":" or "!": every printable ASCII character but "@".
constexpr bool IsPointerChar(int ch) noexcept {
	return IsIdChar(ch) || ch == ':' || ch == '!';
}

constexpr bool IsForbiddenControl(int ch) noexcept {
	return ch >= 0 && ch < 0x20 && controlCharTable[ch] != 0;
}

// The line state: what a step reads besides the characters. "counted" says
// whether the open id, pointer or escape has read a character yet, which is
// all that the rules ask of its length; outside those fields it is false.
struct LineState {
	int style;
	int progress;
	bool counted;
};

constexpr bool operator==(LineState a, LineState b) noexcept {
	return a.style == b.style && a.progress == b.progress && a.counted == b.counted;
}

// Where every line begins, and every Lex call.
constexpr LineState lineStart {GedcomStyle::Default, ExpectLevel, false};

// Why a step breaks the line, for the checker's messages.
enum class BreakReason : unsigned char {
	None,
	LevelMissing,
	SpaceAfterLevelMissing,
	TagMissing,
	XrefNotClosed,
	XrefEmpty,
	CharacterNotAllowedInXref,
	SpaceAfterXrefMissing,
	SpaceAfterTagMissing,
	CharacterNotAllowedInTag,
	ControlCharacterInValue,
	PointerNotClosed,
	CharacterNotAllowedInPointer,
	LineEndAfterPointerMissing,
	EscapeNotClosed,
	CharacterNotAllowedInEscape,
	Count,	// not a reason: one past the last, for tables indexed by reason
};

// What a step does to the length of the open id, pointer or escape.
enum class Counter : unsigned char {
	Keep,
	Reset,	// the field opens
	Count,	// one more character of it
};

// The outcome of one step at the current character.
struct StepOutcome {
	int style;			// the current style from this character on
	int progress;		// lineProgress after the step
	Counter counter;
	bool commits;		// the run before the character is committed (SwitchStyle);
						// false for a character passed over, which keeps DEFAULT
	bool pair;			// the next character belongs to this step as well
	BreakReason reason;	// why the line breaks here, or None
};

constexpr bool operator==(const StepOutcome &a, const StepOutcome &b) noexcept {
	return a.style == b.style && a.progress == b.progress && a.counter == b.counter && a.commits == b.commits &&
		a.pair == b.pair && a.reason == b.reason;
}

// The words of the rules below.
// SetStyle: commit the run before the character and style it (and what
// follows, until the next step changes the style).
constexpr StepOutcome SetStyle(int style, int progress, Counter counter = Counter::Keep) noexcept {
	return {style, progress, counter, true, false, BreakReason::None};
}

// SetStyleOfPair: SetStyle at the character and again at the next one, which
// is never read by a step of its own.
constexpr StepOutcome SetStyleOfPair(int style, int progress, Counter counter) noexcept {
	return {style, progress, counter, true, true, BreakReason::None};
}

// PassOver: no commit; the character keeps the current style, DEFAULT, until
// a later step commits it.
constexpr StepOutcome PassOver(int progress) noexcept {
	return {GedcomStyle::Default, progress, Counter::Keep, false, false, BreakReason::None};
}

// Break: the line is INVALID from this character to its line end.
constexpr StepOutcome Break(BreakReason reason) noexcept {
	return {GedcomStyle::Invalid, LineInvalid, Counter::Keep, true, false, reason};
}

// The DEFAULT step: the rules while the style is DEFAULT, and after a field
// ends (LeaveField below).
constexpr StepOutcome DefaultStep(int progress, int ch, int next) noexcept {
	using namespace GedcomStyle;
	if (progress == ExpectLevel && IsDigit(ch))
		return SetStyle(Level, InLevel);
	if (progress == AfterEscape)	// the first character after an escape is value text, whatever it is
		return SetStyle(IsLineEndChar(ch) ? Default : Value, InValue);
	if (IsSeparator(ch))
		return SetStyle(Default, progress);
	switch (progress) {
	case ExpectLevel:
		return Break(BreakReason::LevelMissing);
	case AfterLevel:
		if (IsDigitOrLetter(ch))
			return SetStyle(Tag, InTag);
		if (ch == '_')
			return SetStyle(UserTag, InUserTag);
		if (ch == '@')
			return SetStyle(Id, InXref, Counter::Reset);
		return Break(BreakReason::TagMissing);
	case AfterXref:
		if (IsDigitOrLetter(ch))
			return SetStyle(Tag, InTag);
		if (ch == '_')
			return SetStyle(UserTag, InUserTag);
		return PassOver(AfterXref);	// what cannot begin a tag is passed over here, not invalid
	case AfterTag:
		if (ch == '@') {
			if (next == '#')
				return SetStyleOfPair(Escape, InEscape, Counter::Reset);
			if (next == '@')
				return SetStyle(Value, InValue);	// "@@" begins value text
			return SetStyle(Pointer, InPointer, Counter::Reset);
		}
		if (IsForbiddenControl(ch))
			return Break(BreakReason::ControlCharacterInValue);
		return SetStyle(Value, InValue);
	default:
		// A field left at a line end: passed over until the next line.
		return PassOver(progress);
	}
}

// LeaveField: the field ends before the character; the run before it is
// committed and the DEFAULT step reads the same character, from progress.
constexpr StepOutcome LeaveField(int progress, int ch, int next) noexcept {
	StepOutcome outcome = DefaultStep(progress, ch, next);
	outcome.commits = true;
	return outcome;
}

// One step: the rules of the state's style for the current character ch and
// the character after it, next. The first rule that matches applies.
constexpr StepOutcome Step(LineState state, int ch, int next) noexcept {
	using namespace GedcomStyle;
	const int progress = state.progress;
	switch (state.style) {
	case Level:
		if (IsDigit(ch))
			return SetStyle(Level, InLevel);
		if (IsSeparator(ch))
			return LeaveField(AfterLevel, ch, next);
		return Break(BreakReason::SpaceAfterLevelMissing);
	case Tag:
	case UserTag:
		if (IsTagChar(ch))
			return SetStyle(state.style, progress);
		if (IsSeparator(ch))
			return LeaveField(AfterTag, ch, next);
		if (ch == tab || IsForbiddenControl(ch))
			return Break(BreakReason::SpaceAfterTagMissing);
		return Break(BreakReason::CharacterNotAllowedInTag);
	case Id:
		if (progress == AfterXref)
			return IsSeparator(ch) ? LeaveField(AfterXref, ch, next) : Break(BreakReason::SpaceAfterXrefMissing);
		if (ch == '@' && state.counted)
			return SetStyle(Id, AfterXref);	// the closing "@" is ID
		if (IsIdChar(ch))
			return SetStyle(Id, InXref, Counter::Count);
		if (IsLineEndChar(ch))
			return Break(BreakReason::XrefNotClosed);
		return Break(ch == '@' ? BreakReason::XrefEmpty : BreakReason::CharacterNotAllowedInXref);
	case Pointer:
		if (progress == AfterPointer) {
			if (IsLineEndChar(ch))
				return LeaveField(AfterPointer, ch, next);
			if (ch == ' ')
				return SetStyle(Pointer, AfterPointer);	// spaces after a pointer are POINTER
			return Break(BreakReason::LineEndAfterPointerMissing);
		}
		if (ch == '@' && state.counted)
			return SetStyle(Pointer, AfterPointer);
		if (IsPointerChar(ch))
			return SetStyle(Pointer, InPointer, Counter::Count);
		return Break(IsLineEndChar(ch) ? BreakReason::PointerNotClosed : BreakReason::CharacterNotAllowedInPointer);
	case Invalid:
		if (IsLineEndChar(ch))
			return LeaveField(LineInvalid, ch, next);
		return SetStyle(Invalid, LineInvalid);
	case Value:
		if (IsLineEndChar(ch))
			return LeaveField(InValue, ch, next);
		if (IsForbiddenControl(ch))
			return Break(BreakReason::ControlCharacterInValue);
		return SetStyle(Value, InValue);	// "@" has no meaning inside value text
	case Escape:
		if (progress == AfterEscape)
			return LeaveField(AfterEscape, ch, next);
		if (ch == '@' && next == '@')
			return SetStyleOfPair(Escape, InEscape, Counter::Count);	// a doubled "@" counts once
		if (ch == '@')
			return SetStyle(Escape, AfterEscape);	// the closing "@" is ESCAPE
		if (state.counted ? IsIdChar(ch) : IsTagChar(ch))
			return SetStyle(Escape, InEscape, Counter::Count);
		return Break(IsLineEndChar(ch) ? BreakReason::EscapeNotClosed : BreakReason::CharacterNotAllowedInEscape);
	default:
		return DefaultStep(progress, ch, next);
	}
}

// At the first character of a line the DEFAULT step begins afresh, from
// DEFAULT and from INVALID alike. Every rule leaves its field or breaks the
// line at a CR or LF, so no other style reaches a line start.
constexpr LineState AtLineStart(LineState state) noexcept {
	return state.style == GedcomStyle::Default || state.style == GedcomStyle::Invalid ? lineStart : state;
}

// The state after a step.
constexpr LineState After(LineState state, const StepOutcome &step) noexcept {
	bool counted = step.counter == Counter::Count || (step.counter == Counter::Keep && state.counted);
	if (step.progress != InXref && step.progress != InPointer && step.progress != InEscape)
		counted = false;
	return {step.style, step.progress, counted};
}

// Characters that every rule treats alike, and one example of each; the line
// machine reads a character by its class.
enum CharClass : unsigned char {
	DigitClass,
	LetterClass,
	UnderscoreClass,
	AtClass,
	HashClass,
	OtherIdClass,		// an identifier character not named above, space excepted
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

}
