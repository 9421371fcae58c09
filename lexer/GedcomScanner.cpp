// Lex: styles each GEDCOM line field by field in one forward pass. From the
// first character that breaks the line's shape, the rest of the line is
// INVALID; every line is scanned afresh.
#include "GedcomLineLexer.h"

#include "GedcomCharacterClasses.h"
#include "GedcomStyles.h"
#include "StyleCursor.h"

using namespace GedcomCharacterClasses;

namespace {

class GedcomScanner {
public:
	GedcomScanner(StyleCursor &cursor_, int &lineProgress_) noexcept :
		sc(cursor_), lineProgress(lineProgress_) {
	}

	void Run() noexcept {
		lineProgress = ExpectLevel;
		ResetCounters();
		while (sc.currentPosition < sc.endPosition) {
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
			// A doubled "@" counts once and neither closes the escape.
			escapeLength++;
			TakePair(GedcomStyle::Escape);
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
