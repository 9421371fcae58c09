// A window of document text and a buffer of styles for one Lex or Fold call,
// so that the document is read and styled in blocks instead of per byte.
#pragma once

#include <cstring>

#include "IDocument.h"

enum class EncodingKind : int {
	EightBit = 0,
	Utf8 = 1,
	DoubleByte = 2,
};

constexpr EncodingKind EncodingKindOf(int codePage) noexcept {
	switch (codePage) {
	case 65001:
		return EncodingKind::Utf8;
	case 932:
	case 936:
	case 949:
	case 950:
	case 1361:
		return EncodingKind::DoubleByte;
	default:
		return EncodingKind::EightBit;
	}
}

class DocumentWindow {
public:
	static constexpr Sci_Position readWindowSize = 4000;
	static constexpr Sci_Position lookBehind = 500;
	static constexpr Sci_Position styleBufferSize = 4000;

	explicit DocumentWindow(IDocument &document_) noexcept :
		document(document_),
		windowStart(0x7FFFFFFF),
		windowEnd(0),
		encodingKind(EncodingKindOf(document_.CodePage())),
		documentLength(document_.Length()),
		styleCount(0),
		segmentStart(0) {
		readBuffer[0] = 0;
		styleBuffer[0] = 0;
	}

	DocumentWindow(const DocumentWindow &) = delete;
	DocumentWindow &operator=(const DocumentWindow &) = delete;

	// The byte at position, 0 to 255, or the fallback outside the document.
	int CharAt(Sci_Position position, int fallback) noexcept {
		if (position < windowStart || position >= windowEnd) {
			Refill(position);
			if (position < windowStart || position >= windowEnd)
				return fallback;
		}
		return static_cast<unsigned char>(readBuffer[position - windowStart]);
	}

	// Reads the block around position, 500 bytes behind it and the rest
	// ahead, kept inside the document.
	void Refill(Sci_Position position) noexcept {
		// Positions outside the document give the same block as the nearest
		// end; clamping first keeps the arithmetic free of overflow.
		if (position < 0)
			position = 0;
		else if (position > documentLength)
			position = documentLength;
		windowStart = position - lookBehind;
		if (windowStart > documentLength - readWindowSize)
			windowStart = documentLength - readWindowSize;
		if (windowStart < 0)
			windowStart = 0;
		windowEnd = windowStart + readWindowSize;
		if (windowEnd > documentLength)
			windowEnd = documentLength;
		document.GetCharRange(readBuffer, windowStart, windowEnd - windowStart);
		readBuffer[windowEnd - windowStart] = 0;
	}

	void BeginStyling(Sci_Position position) noexcept {
		document.StartStyling(position);
		segmentStart = position;
	}

	// Gives style to every position from segmentStart through position.
	// Nothing at or past the document's end is ever styled.
	void StyleTo(Sci_Position position, char style) noexcept {
		if (position < segmentStart || position >= documentLength)
			return;
		const Sci_Position runLength = position - segmentStart + 1;
		if (styleCount + runLength >= styleBufferSize)
			FlushStyles();
		if (styleCount + runLength >= styleBufferSize) {
			// Only reached with an empty buffer, so styles stay in order.
			document.SetStyleFor(runLength, style);
		} else if (runLength == 1) {
			// Most runs are one character: the scanner commits each character
			// as it moves past it, and a call to memset would cost more.
			styleBuffer[styleCount] = style;
			styleCount++;
		} else {
			std::memset(styleBuffer + styleCount, style, static_cast<size_t>(runLength));
			styleCount += runLength;
		}
		segmentStart = position + 1;
	}

	// Gives style to the next count positions from segmentStart, handing the
	// same blocks to the document as count calls of StyleTo one position at
	// a time would: the buffer fills up to 3999 and is flushed when one more
	// style arrives.
	void StyleEach(Sci_Position count, char style) noexcept {
		while (count > 0) {
			if (styleCount + 1 >= styleBufferSize)
				FlushStyles();
			const Sci_Position room = styleBufferSize - 1 - styleCount;
			const Sci_Position run = count < room ? count : room;
			std::memset(styleBuffer + styleCount, style, static_cast<size_t>(run));
			styleCount += run;
			segmentStart += run;
			count -= run;
		}
	}

	// Whether count more positions can be styled one at a time without
	// filling the buffer, with a few bytes to spare.
	bool HasRoomFor(Sci_Position count) const noexcept {
		return styleCount + count + 7 < styleBufferSize;
	}

	// The same as a position: HasRoomFor(count) holds exactly when
	// segmentStart + count < RoomEnd().
	Sci_Position RoomEnd() const noexcept {
		return segmentStart + styleBufferSize - 7 - styleCount;
	}

	// Where the style of segmentStart goes in the buffer, for a caller that
	// has made sure with HasRoomFor that nothing needs flushing.
	char *BufferedStylesEnd() noexcept {
		return styleBuffer + styleCount;
	}

	// The positions from segmentStart up to position have had their styles
	// written at BufferedStylesEnd.
	void StyledInPlace(Sci_Position position) noexcept {
		styleCount += position - segmentStart;
		segmentStart = position;
	}

	void FlushStyles() noexcept {
		if (styleCount > 0) {
			document.SetStyles(styleCount, styleBuffer);
			styleCount = 0;
		}
	}

	IDocument &document;
	char readBuffer[readWindowSize + 1];
	Sci_Position windowStart;
	Sci_Position windowEnd;
	EncodingKind encodingKind;
	Sci_Position documentLength;
	char styleBuffer[styleBufferSize];
	long long styleCount;
	Sci_Position segmentStart;
};
