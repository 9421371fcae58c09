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
		const Sci_Position position = static_cast<Sci_Position>(currentPosition);
		if (currentLine < lastLine)
			endsLine = position >= nextLineStart - 1;
		else
			endsLine = position >= nextLineStart;
	}

	// Once the cursor has walked past the end, one more step back keeps the
	// styles inside the document.
	Sci_Position LastCommittablePosition() const noexcept {
		if (currentPosition > static_cast<Sci_PositionU>(documentLength))
			return static_cast<Sci_Position>(currentPosition) - 2;
		return static_cast<Sci_Position>(currentPosition) - 1;
	}
};
