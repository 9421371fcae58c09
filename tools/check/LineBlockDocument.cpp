/*
 * Answers a lexer's questions about one block of text in the caller's buffer and keeps the styles
 * it writes back. Reset comes first for each block: it scans the text once for line starts, which
 * the line queries then share, and zeroes the styles. Styling works as a cursor: StartStyling
 * places it, and SetStyleFor and SetStyles write through ClampedRun and move it on. Fold levels,
 * line states and indicators are accepted and dropped.
 */
#include "LineBlockDocument.h"

#include "Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int documentVersion = 2;
constexpr int tabWidth = 8;
// Falls among the surrogates, which well-formed UTF-8 never encodes, so the value given to a bad
// byte cannot equal that of a real character.
constexpr int invalidUtf8Base = 0xDC80;

}

void LineBlockDocument::Reset(const char *text_, Sci_Position length_, int codePage_) {
	text = text_;
	length = length_;
	codePage = codePage_;
	stylingPosition = 0;
	strayWrites = 0;
	styles.assign(static_cast<size_t>(length), 0);
	lineStarts.clear();
	lineStarts.push_back(0);
	for (Sci_Position position = 0; position < length; position++) {
		const char ch = text[position];
		// Bytes above CR are by far the most common and need one test.
		if (static_cast<unsigned char>(ch) > '\r') {
			continue;
		}
		// The CR of a CRLF is passed over, so that the pair ends one line, at its LF. "a\r\nb\n"
		// gives the starts 0, 3 and 5, the last equal to length. A CR that is the block's last
		// byte ends a line too.
		if (ch == '\n' || (ch == '\r' && (position + 1 >= length || text[position + 1] != '\n'))) {
			lineStarts.push_back(position + 1);
		}
	}
}

int SCI_METHOD LineBlockDocument::Version() const {
	return documentVersion;
}

void SCI_METHOD LineBlockDocument::SetErrorStatus(int status) {
	errorStatus = status;
}

Sci_Position SCI_METHOD LineBlockDocument::Length() const {
	return length;
}

// Bytes outside the block read as 0, as in the editor's document.
void SCI_METHOD LineBlockDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	if (!buffer || lengthRetrieve <= 0) {
		return;
	}
	std::memset(buffer, 0, static_cast<size_t>(lengthRetrieve));
	// A range that begins before the block keeps its offset in the buffer: position -2 with 5
	// bytes wanted leaves two zeros, then copies text[0..3) to buffer + 2.
	const Sci_Position first = std::max<Sci_Position>(position, 0);
	const Sci_Position last = std::min(position + lengthRetrieve, length);
	if (first < last) {
		std::memcpy(buffer + (first - position), text + first, static_cast<size_t>(last - first));
	}
}

char SCI_METHOD LineBlockDocument::StyleAt(Sci_Position position) const {
	return position >= 0 && position < length ? styles[static_cast<size_t>(position)] : 0;
}

Sci_Position SCI_METHOD LineBlockDocument::LineFromPosition(Sci_Position position) const {
	if (position <= 0) {
		return 0;
	}
	// Finds the last line that starts at or before position: with starts 0, 3 and 5, position 3
	// stops at index 2 and answers 1. A position past the end gives the last line.
	const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
	return static_cast<Sci_Position>(after - lineStarts.begin()) - 1;
}

Sci_Position SCI_METHOD LineBlockDocument::LineStart(Sci_Position line) const {
	if (line <= 0) {
		return 0;
	}
	if (line >= LineCount()) {
		return length;
	}
	return lineStarts[static_cast<size_t>(line)];
}

// The checker never folds, so levels are the editor's default and not stored.
int SCI_METHOD LineBlockDocument::GetLevel(Sci_Position) const {
	return foldLevelBase;
}

int SCI_METHOD LineBlockDocument::SetLevel(Sci_Position, int) {
	return foldLevelBase;
}

int SCI_METHOD LineBlockDocument::GetLineState(Sci_Position) const {
	return 0;
}

int SCI_METHOD LineBlockDocument::SetLineState(Sci_Position, int) {
	return 0;
}

void SCI_METHOD LineBlockDocument::StartStyling(Sci_Position position) {
	stylingPosition = position;
}

// How many of length styles from the styling position land inside the
// block; the rest are counted as stray.
Sci_Position LineBlockDocument::ClampedRun(Sci_Position runLength) noexcept {
	if (runLength <= 0) {
		return 0;
	}
	if (stylingPosition < 0 || stylingPosition >= length) {
		strayWrites += runLength;
		return 0;
	}
	// With length 10 and the styling position at 8, a run of 5 has 2 styles inside and 3 stray.
	const Sci_Position inside = std::min(runLength, length - stylingPosition);
	strayWrites += runLength - inside;
	return inside;
}

bool SCI_METHOD LineBlockDocument::SetStyleFor(Sci_Position runLength, char style) {
	const Sci_Position inside = ClampedRun(runLength);
	if (inside > 0) {
		std::memset(styles.data() + stylingPosition, style, static_cast<size_t>(inside));
	}
	// Moves on by the whole run, not just the part written, so that the next run keeps its place
	// relative to this one.
	stylingPosition += std::max<Sci_Position>(runLength, 0);
	return true;
}

bool SCI_METHOD LineBlockDocument::SetStyles(Sci_Position runLength, const char *runStyles) {
	if (!runStyles) {
		return false;
	}
	const Sci_Position inside = ClampedRun(runLength);
	if (inside > 0) {
		std::memcpy(styles.data() + stylingPosition, runStyles, static_cast<size_t>(inside));
	}
	stylingPosition += std::max<Sci_Position>(runLength, 0);
	return true;
}

void SCI_METHOD LineBlockDocument::DecorationSetCurrentIndicator(int) {
}

void SCI_METHOD LineBlockDocument::DecorationFillRange(Sci_Position, int, Sci_Position) {
}

void SCI_METHOD LineBlockDocument::ChangeLexerState(Sci_Position, Sci_Position) {
}

int SCI_METHOD LineBlockDocument::CodePage() const {
	return codePage;
}

// Only UTF-8 and 8-bit blocks are made, and neither has lead bytes.
bool SCI_METHOD LineBlockDocument::IsDBCSLeadByte(char) const {
	return false;
}

const char *SCI_METHOD LineBlockDocument::BufferPointer() {
	return text;
}

int SCI_METHOD LineBlockDocument::GetLineIndentation(Sci_Position line) {
	if (line < 0 || line >= LineCount()) {
		return 0;
	}
	int indentation = 0;
	for (Sci_Position position = LineStart(line); position < length; position++) {
		if (text[position] == ' ') {
			indentation++;
		} else if (text[position] == '\t') {
			// A tab goes on to the next multiple of tabWidth: from 3 to 8, and from 8 to 16.
			indentation = (indentation / tabWidth + 1) * tabWidth;
		} else {
			break;
		}
	}
	return indentation;
}

Sci_Position SCI_METHOD LineBlockDocument::LineEnd(Sci_Position line) const {
	if (line < 0) {
		return 0;
	}
	if (line >= LineCount() - 1) {
		return length;
	}
	// Works back from the next line's start, taking off an LF and then a CR, so one path serves
	// LF, CR and CRLF.
	Sci_Position end = LineStart(line + 1);
	if (end > 0 && text[end - 1] == '\n') {
		end--;
	}
	if (end > 0 && text[end - 1] == '\r') {
		end--;
	}
	return end;
}

Sci_Position SCI_METHOD LineBlockDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	Sci_Position position = positionStart;
	for (; characterOffset > 0; characterOffset--) {
		if (position >= length) {
			return -1;
		}
		Sci_Position width = 1;
		GetCharacterAndWidth(position, &width);
		position += width;
	}
	for (; characterOffset < 0; characterOffset++) {
		if (position <= 0) {
			return -1;
		}
		// Step back over a whole character when the bytes before form one
		// that ends here, else over a single byte.
		Sci_Position previous = position - 1;
		// A width equal to back means that the character starting there ends exactly at position:
		// with C3 A9 at 0 and 1, position 2 steps back to 0. In 8-bit text every width is 1, so
		// nothing matches and the step is one byte.
		for (Sci_Position back = 2; back <= 4 && position - back >= 0; back++) {
			Sci_Position width = 1;
			GetCharacterAndWidth(position - back, &width);
			if (width == back) {
				previous = position - back;
				break;
			}
		}
		position = previous;
	}
	return position;
}

// At and past the end the answer is 0 with width 1, as in the editor.
int SCI_METHOD LineBlockDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	int character = 0;
	Sci_Position width = 1;
	if (position >= 0 && position < length) {
		const auto lead = static_cast<unsigned char>(text[position]);
		character = lead;
		if (codePage == utf8CodePage && lead >= 0x80) {
			const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text) + position;
			const int sequenceWidth = Utf8Text::SequenceWidth(bytes, static_cast<size_t>(length - position), &character);
			if (sequenceWidth == 0) {
				// The width stays 1, so a caller goes on at the very next byte; a lone 0xE9
				// answers 0xDD69.
				character = invalidUtf8Base + lead;
			} else {
				width = sequenceWidth;
			}
		}
	}
	if (pWidth) {
		*pWidth = width;
	}
	return character;
}
