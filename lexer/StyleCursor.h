// Walks a range of the document character by character for the scanner,
// tracking line starts and ends, and commits styles through the window.
#pragma once

#include "DocumentWindow.h"

class StyleCursor {
public:
	static constexpr int outsideDocumentChar = 0;
	static constexpr int afterRangeChar = ' ';

	StyleCursor(Sci_PositionU start, Sci_Position length, int initialStyle, DocumentWindow &window_) noexcept :
		window(window_),
		multiByteDocument(window_.encodingKind != EncodingKind::EightBit ? &window_.document : nullptr),
		documentLength(window_.documentLength) {
		const Sci_PositionU rangeEnd = start + static_cast<Sci_PositionU>(length);
		const Sci_PositionU lengthU = static_cast<Sci_PositionU>(documentLength);
		// A range that reaches the end gets one extra position, the end itself.
		endPosition = rangeEnd < lengthU ? rangeEnd : lengthU + 1;
		IDocument &document = window.document;
		lastLine = document.LineFromPosition(documentLength);
		currentPosition = start;
		currentLine = document.LineFromPosition(static_cast<Sci_Position>(start));
		nextLineStart = document.LineStart(currentLine + 1);
		startsLine = document.LineStart(currentLine) == static_cast<Sci_Position>(start);
		endsLine = false;
		currentChar = 0;
		currentWidth = 0;
		nextChar = 0;
		nextWidth = 1;
		currentStyle = initialStyle;
		window.BeginStyling(static_cast<Sci_Position>(start));
		// With currentWidth 0 the first read is the start character itself.
		ReadNext();
		currentChar = nextChar;
		currentWidth = nextWidth;
		ReadNext();
	}

	StyleCursor(const StyleCursor &) = delete;
	StyleCursor &operator=(const StyleCursor &) = delete;

	void Advance() noexcept {
		if (currentPosition >= endPosition) {
			startsLine = false;
			endsLine = true;
			currentChar = afterRangeChar;
			nextChar = afterRangeChar;
			return;
		}
		startsLine = endsLine;
		if (startsLine) {
			currentLine++;
			nextLineStart = window.document.LineStart(currentLine + 1);
		}
		currentChar = nextChar;
		currentPosition += static_cast<Sci_PositionU>(currentWidth);
		currentWidth = nextWidth;
		ReadNext();
	}

	// Styles everything before the current character, then makes newStyle current.
	void SwitchStyle(int newStyle) noexcept {
		window.StyleTo(LastCommittablePosition(), static_cast<char>(currentStyle));
		currentStyle = newStyle;
	}

	// After a step that has committed and set the style at the current
	// character: forwards over each following character for which inRun
	// holds, as steps that keep the style would, with the same styles and
	// the same document calls in the same order. It stops on the last
	// character of the run, which the scan's own Advance then leaves, and
	// answers how many characters it moved on.
	template <typename InRun>
	Sci_Position ForwardWhile(InRun inRun) noexcept {
		if (multiByteDocument)
			return ForwardOverCharacters(inRun);
		return ForwardOverBytes(inRun);
	}

	// Moves an 8-bit cursor forward within the current line and the read
	// window to position, as Advance would, for a caller that has styled
	// the characters in between itself.
	void MoveWithinLine(Sci_Position position) noexcept {
		const unsigned char *bytes = reinterpret_cast<const unsigned char *>(window.readBuffer);
		startsLine = false;
		endsLine = position >= LineEndPosition();
		currentPosition = static_cast<Sci_PositionU>(position);
		currentChar = bytes[position - window.windowStart];
		nextChar = bytes[position + 1 - window.windowStart];
	}

	// The first position at which endsLine holds on the current line.
	Sci_Position LineEndPosition() const noexcept {
		return currentLine < lastLine ? nextLineStart - 1 : nextLineStart;
	}

	// The closing step of a styling pass: commits the last run and flushes.
	void Complete() noexcept {
		window.StyleTo(LastCommittablePosition(), static_cast<char>(currentStyle));
		window.FlushStyles();
	}

	DocumentWindow &window;
	IDocument *multiByteDocument;
	Sci_Position documentLength;
	Sci_PositionU endPosition;
	Sci_Position lastLine;
	Sci_PositionU currentPosition;
	Sci_Position currentLine;
	Sci_Position nextLineStart;
	bool startsLine;
	bool endsLine;
	int currentStyle;
	int currentChar;
	Sci_Position currentWidth;
	int nextChar;
	Sci_Position nextWidth;

private:
	void ReadNext() noexcept {
		const Sci_Position q = static_cast<Sci_Position>(currentPosition + static_cast<Sci_PositionU>(currentWidth));
		if (multiByteDocument)
			nextChar = multiByteDocument->GetCharacterAndWidth(q, &nextWidth);
		else
			nextChar = window.CharAt(q, outsideDocumentChar);
		endsLine = static_cast<Sci_Position>(currentPosition) >= LineEndPosition();
	}

	// A step within a run is one that Advance would make without asking the
	// window for a new block: the character being left does not end its line,
	// the character reached is inside the range, and (for bytes) the read
	// after it stays inside the window. Such steps commit one position each.
	template <typename InRun>
	Sci_Position ForwardOverBytes(InRun inRun) noexcept {
		const Sci_Position from = static_cast<Sci_Position>(currentPosition);
		const Sci_Position lineEnd = LineEndPosition();
		Sci_Position last = lineEnd;
		if (last > window.windowEnd - 2)
			last = window.windowEnd - 2;
		if (last > static_cast<Sci_Position>(endPosition) - 1)
			last = static_cast<Sci_Position>(endPosition) - 1;
		if (from < 0 || from + 1 < window.windowStart || from >= last)
			return 0;
		const unsigned char *bytes = reinterpret_cast<const unsigned char *>(window.readBuffer);
		const Sci_Position offset = window.windowStart;
		Sci_Position position = from;
		while (position < last && inRun(static_cast<int>(bytes[position + 1 - offset])))
			position++;
		const Sci_Position steps = position - from;
		if (steps > 0) {
			window.StyleEach(steps, static_cast<char>(currentStyle));
			startsLine = false;
			endsLine = position >= lineEnd;
			currentPosition = static_cast<Sci_PositionU>(position);
			currentChar = bytes[position - offset];
			nextChar = bytes[position + 1 - offset];
		}
		return steps;
	}

	template <typename InRun>
	Sci_Position ForwardOverCharacters(InRun inRun) noexcept {
		const Sci_Position lineEnd = LineEndPosition();
		const Sci_Position end = static_cast<Sci_Position>(endPosition);
		const char style = static_cast<char>(currentStyle);
		const Sci_Position from = static_cast<Sci_Position>(currentPosition);
		if (from < 0)
			return 0;
		// When the rest of the line fits into the style buffer, no commit
		// within the run can flush it, so the run's styles are appended once
		// at its end instead of one character at a time.
		const bool room = window.HasRoomFor(lineEnd + 1 - from);
		Sci_Position steps = 0;
		while (true) {
			const Sci_Position position = static_cast<Sci_Position>(currentPosition);
			const Sci_Position stepTo = position + currentWidth;
			if (position >= lineEnd || stepTo >= end || !inRun(nextChar))
				break;
			currentChar = nextChar;
			currentPosition = static_cast<Sci_PositionU>(stepTo);
			currentWidth = nextWidth;
			nextChar = multiByteDocument->GetCharacterAndWidth(stepTo + currentWidth, &nextWidth);
			if (!room)
				window.StyleTo(stepTo - 1, style);
			steps++;
		}
		if (steps > 0) {
			const Sci_Position position = static_cast<Sci_Position>(currentPosition);
			if (room)
				window.StyleTo(position - 1, style);
			startsLine = false;
			endsLine = position >= lineEnd;
		}
		return steps;
	}

	// Once the cursor has walked past the end, one more step back keeps the
	// styles inside the document.
	// The subtraction is unsigned so that a start beyond every position wraps
	// instead of overflowing; the window refuses what lands outside.
	Sci_Position LastCommittablePosition() const noexcept {
		const Sci_PositionU stepBack = currentPosition > static_cast<Sci_PositionU>(documentLength) ? 2 : 1;
		return static_cast<Sci_Position>(currentPosition - stepBack);
	}
};
