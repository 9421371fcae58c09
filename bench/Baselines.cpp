/*
 * Runs bare loops over an IDocument from its first byte to its last and hands back styles, fold
 * levels or a character sum. The styling and folding loops copy the text in blocks to a stack
 * buffer, while the character walks step by the width that each call reports. The two
 * AskingLineStarts functions do the same work as their plain twins and add a LineStart call at
 * line ends, so the pairs can be compared. Progress is kept in locals, so no function depends on
 * another having run.
 */
#include "Baselines.h"

#include <array>

namespace Baselines {

namespace {

constexpr Sci_Position readBlock = 4000;
constexpr Sci_Position styleBlock = 3999;
constexpr int plainLevel = 0x400;

// A plausible style per byte: digits, letters, "@", separators, the rest.
constexpr std::array<char, 256> MakeStyleTable() noexcept {
	std::array<char, 256> table {};
	for (int ch = 0; ch < 256; ch++) {
		char style = 6;
		if (ch >= '0' && ch <= '9')
			style = 1;
		else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_')
			style = 2;
		else if (ch == '@')
			style = 3;
		else if (ch == ' ' || ch == '\r' || ch == '\n')
			style = 0;
		else if (ch < 0x20)
			style = 5;
		table[static_cast<std::size_t>(ch)] = style;
	}
	return table;
}

// Built at compile time, so no measured run pays for filling it.
constexpr std::array<char, 256> styleTable = MakeStyleTable();

}

void ReadClassifyStyle(IDocument &document) noexcept {
	const Sci_Position length = document.Length();
	char text[readBlock];
	char styles[styleBlock];
	Sci_Position styleCount = 0;
	// SetStyles continues from the styling position, so that must be back at 0 before the first
	// block.
	document.StartStyling(0);
	for (Sci_Position position = 0; position < length; position += readBlock) {
		const Sci_Position blockLength = length - position < readBlock ? length - position : readBlock;
		document.GetCharRange(text, position, blockLength);
		Sci_Position i = 0;
		while (i < blockLength) {
			// A run ends where the style buffer is full or the text block is used up, so the inner
			// loop needs no test per byte. The first block gives runs of 3999 and 1; the second
			// then has room for 3998 and leaves 2 over.
			Sci_Position run = styleBlock - styleCount;
			if (run > blockLength - i)
				run = blockLength - i;
			for (Sci_Position k = 0; k < run; k++)
				styles[styleCount + k] = styleTable[static_cast<unsigned char>(text[i + k])];
			styleCount += run;
			i += run;
			if (styleCount == styleBlock) {
				document.SetStyles(styleCount, styles);
				styleCount = 0;
			}
		}
	}
	// Sends what the last full buffer left over; an empty document leaves nothing.
	if (styleCount > 0)
		document.SetStyles(styleCount, styles);
}

void ReadClassifyStyleAskingLineStarts(IDocument &document) noexcept {
	const Sci_Position length = document.Length();
	char text[readBlock];
	char styles[styleBlock];
	Sci_Position styleCount = 0;
	Sci_Position line = 0;
	// The last byte of the current line, as the document's line starts give it.
	Sci_Position lineEndByte = document.LineStart(1) - 1;
	document.StartStyling(0);
	for (Sci_Position position = 0; position < length; position += readBlock) {
		const Sci_Position blockLength = length - position < readBlock ? length - position : readBlock;
		document.GetCharRange(text, position, blockLength);
		for (Sci_Position i = 0; i < blockLength; i++) {
			styles[styleCount++] = styleTable[static_cast<unsigned char>(text[i])];
			if (position + i == lineEndByte) {
				line++;
				lineEndByte = document.LineStart(line + 1) - 1;
			}
			if (styleCount == styleBlock) {
				document.SetStyles(styleCount, styles);
				styleCount = 0;
			}
		}
	}
	if (styleCount > 0)
		document.SetStyles(styleCount, styles);
}

long long CharacterWalk(IDocument &document) noexcept {
	const Sci_Position length = document.Length();
	long long sum = 0;
	Sci_Position position = 0;
	while (position < length) {
		Sci_Position width = 1;
		sum += document.GetCharacterAndWidth(position, &width);
		position += width;
	}
	return sum;
}

void LineEndsSetLevel(IDocument &document) noexcept {
	const Sci_Position length = document.Length();
	char text[readBlock];
	Sci_Position line = 0;
	// A CR ends its line only when no LF follows, which may be in the next block.
	bool pendingCr = false;
	for (Sci_Position position = 0; position < length; position += readBlock) {
		const Sci_Position blockLength = length - position < readBlock ? length - position : readBlock;
		document.GetCharRange(text, position, blockLength);
		for (Sci_Position i = 0; i < blockLength; i++) {
			const char ch = text[i];
			// CR CR LF sets two levels: the second CR settles the first, and the LF settles the
			// second.
			if (pendingCr && ch != '\n')
				document.SetLevel(line++, plainLevel);
			if (ch == '\n')
				document.SetLevel(line++, plainLevel);
			pendingCr = ch == '\r';
		}
	}
	// A CR as the very last byte has no following byte to settle it.
	if (pendingCr)
		document.SetLevel(line, plainLevel);
}

long long CharacterWalkAskingLineStarts(IDocument &document) noexcept {
	const Sci_Position length = document.Length();
	long long sum = 0;
	Sci_Position line = 0;
	Sci_Position nextLineStart = document.LineStart(1);
	Sci_Position position = 0;
	while (position < length) {
		Sci_Position width = 1;
		sum += document.GetCharacterAndWidth(position, &width);
		position += width;
		// Tested after the step, when position is already on the next character.
		if (position >= nextLineStart) {
			line++;
			nextLineStart = document.LineStart(line + 1);
		}
	}
	return sum;
}

}
