// Lex: styles each GEDCOM line field by field in one forward pass. From the
// first character that breaks the line's shape, the rest of the line is
// INVALID; every line is scanned afresh.
#include "GedcomLineLexer.h"

#include "GedcomCharacterClasses.h"
#include "GedcomStyles.h"
#include "StyleCursor.h"

using namespace GedcomCharacterClasses;

namespace {

// The classes above for every byte value, one bit each, so that the
// common-line step tests a byte with one lookup.
enum ByteClass : unsigned char {
	DigitByte = 1,
	TagByte = 2,
	IdByte = 4,
	PointerByte = 8,
	ForbiddenControlByte = 16,
};

struct ByteClassTable {
	unsigned char classes[256];
};

constexpr ByteClassTable MakeByteClasses() noexcept {
	ByteClassTable table {};
	for (int ch = 0; ch < 256; ch++) {
		table.classes[ch] = static_cast<unsigned char>((IsDigit(ch) ? DigitByte : 0) | (IsTagChar(ch) ? TagByte : 0) |
			(IsIdChar(ch) ? IdByte : 0) | (IsPointerChar(ch) ? PointerByte : 0) |
			(IsForbiddenControl(ch) ? ForbiddenControlByte : 0));
	}
	return table;
}

constexpr ByteClassTable byteClasses = MakeByteClasses();

constexpr bool Is(unsigned char byte, ByteClass byteClass) noexcept {
	return (byteClasses.classes[byte] & byteClass) != 0;
}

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

	// The shape of nearly every line of a real export: level, spaces, an
	// optional cross-reference id and spaces, a tag, and optionally spaces
	// and a pointer or value text that is not an escape, then the line end.
	// When such a line lies wholly inside the range and the read window of
	// an 8-bit document, it is styled here in one step, at its first
	// character, with exactly the styles that the tables give it one
	// character at a time. Every one of its characters would be committed by
	// its own switch, so the styles go to the window in the same blocks, and
	// the document is asked for nothing within the line either way. The
	// cursor is left on the line-end byte, as if its step had just run. Any
	// other line answers false before anything is styled.
	bool TakeCommonLine() noexcept {
		if (sc.multiByteDocument || sc.currentLine >= sc.lastLine)
			return false;
		const DocumentWindow &window = sc.window;
		const Sci_Position start = static_cast<Sci_Position>(sc.currentPosition);
		const Sci_Position lineEnd = sc.nextLineStart - 1;	// the line-end byte
		if (start < window.windowStart || lineEnd + 1 >= window.windowEnd ||
			lineEnd >= static_cast<Sci_Position>(sc.endPosition))
			return false;
		const unsigned char *line = reinterpret_cast<const unsigned char *>(window.readBuffer) + (start - window.windowStart);
		const Sci_Position length = lineEnd - start + 1;
		Sci_Position contentEnd = length - 1;
		if (line[contentEnd] == '\n' && contentEnd > 0 && line[contentEnd - 1] == '\r')
			contentEnd--;
		const auto spacesFrom = [line, contentEnd](Sci_Position i) {
			while (i < contentEnd && line[i] == ' ')
				i++;
			return i;
		};

		// Where each field ends; the field is empty when it ends where it starts.
		Sci_Position i = 0;
		while (i < contentEnd && Is(line[i], DigitByte))
			i++;
		const Sci_Position levelEnd = i;
		if (levelEnd < contentEnd && line[levelEnd] != ' ')
			return false;	// "0HEAD": the level is broken
		i = spacesFrom(levelEnd);
		Sci_Position xrefStart = i;
		Sci_Position xrefEnd = i;
		if (i < contentEnd && line[i] == '@') {
			i++;
			while (i < contentEnd && Is(line[i], IdByte))
				i++;
			if (i == xrefStart + 1 || i >= contentEnd || line[i] != '@')
				return false;	// no identifier characters, or no closing "@"
			xrefEnd = ++i;
			if (i < contentEnd && line[i] != ' ')
				return false;
			i = spacesFrom(i);
		}
		const Sci_Position tagStart = i;
		if (i < contentEnd) {
			if (!Is(line[i], TagByte))
				return false;	// skipped or broken: left to the tables
			while (i < contentEnd && Is(line[i], TagByte))
				i++;
			if (i < contentEnd && line[i] != ' ')
				return false;
		}
		const Sci_Position tagEnd = i;
		i = spacesFrom(tagEnd);
		const Sci_Position valueStart = i;
		int valueStyle = GedcomStyle::Value;
		Sci_Position pointerEnd = valueStart;
		if (valueStart < contentEnd) {
			const unsigned char first = line[valueStart];
			const unsigned char second = valueStart + 1 < length ? line[valueStart + 1] : 0;
			if (Is(first, ForbiddenControlByte) || (first == '@' && second == '#'))
				return false;	// an escape, or a line broken at its value
			if (first == '@' && second != '@') {
				valueStyle = GedcomStyle::Pointer;
				i = valueStart + 1;
				while (i < contentEnd && Is(line[i], PointerByte))
					i++;
				if (i == valueStart + 1 || i >= contentEnd || line[i] != '@')
					return false;
				pointerEnd = ++i;
				if (spacesFrom(pointerEnd) != contentEnd)
					return false;	// only spaces may follow a pointer
			} else {
				for (i = valueStart; i < contentEnd; i++) {
					if (Is(line[i], ForbiddenControlByte))
						return false;
				}
			}
		}

		// The line fits the shape: style it field by field.
		Take(GedcomStyle::Level, InLevel);
		const char tagStyle = static_cast<char>(line[tagStart] == '_' ? GedcomStyle::UserTag : GedcomStyle::Tag);
		// The line end's bytes but the last are committed here, the last by
		// the step that leaves it.
		const DocumentWindow::StyleSpan spans[] = {
			{levelEnd, GedcomStyle::Level},
			{xrefStart - levelEnd, GedcomStyle::Default},
			{xrefEnd - xrefStart, GedcomStyle::Id},
			{tagStart - xrefEnd, GedcomStyle::Default},
			{tagEnd - tagStart, tagStyle},
			{valueStart - tagEnd, GedcomStyle::Default},
			{contentEnd - valueStart, static_cast<char>(valueStyle)},
			{length - 1 - contentEnd, GedcomStyle::Default},
		};
		DocumentWindow &styles = sc.window;
		if (styles.HasRoomFor(length)) {
			styles.AppendStyles(spans, sizeof(spans) / sizeof(spans[0]));
		} else {
			for (const DocumentWindow::StyleSpan &span : spans)
				styles.StyleEach(span.count, span.style);
		}
		if (valueStart < contentEnd)
			lineProgress = valueStyle == GedcomStyle::Pointer ? AfterPointer : InValue;
		else if (tagEnd > tagStart)
			lineProgress = AfterTag;
		else if (xrefEnd > xrefStart)
			lineProgress = AfterXref;
		else
			lineProgress = AfterLevel;
		sc.currentStyle = GedcomStyle::Default;
		sc.MoveWithinLine(lineEnd);
		return true;
	}

	// Blank lines, and the LF of a CR LF: every line-end character that
	// follows meets the DEFAULT step as a separator, so it is taken here
	// after the same Advance, without a round through the scanner's loop.
	void TakeFollowingLineEnds() noexcept {
		while (true) {
			// Inside the window of an 8-bit document, in one go.
			if (sc.TakeLineEndBytes()) {
				lineProgress = ExpectLevel;
				ResetCounters();
			}
			if (sc.currentPosition + static_cast<Sci_PositionU>(sc.currentWidth) >= sc.endPosition ||
				!IsLineEndChar(sc.nextChar) || lineProgress == AfterEscape)
				break;
			sc.Advance();
			if (sc.startsLine) {
				lineProgress = ExpectLevel;
				ResetCounters();
			}
			Take(GedcomStyle::Default);
		}
	}

	void DefaultStep() noexcept {
		const int ch = sc.currentChar;
		if (sc.startsLine) {
			lineProgress = ExpectLevel;
			ResetCounters();
		}
		if (lineProgress == ExpectLevel && IsDigit(ch)) {
			if (sc.startsLine && TakeCommonLine())
				return;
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
			if (IsLineEndChar(ch))
				TakeFollowingLineEnds();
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
