/*
 * Holds a text with its styles, fold levels and line states, so that a lexer can work on it
 * through the document interface without an editor. Reset indexes the line starts and sizes the
 * other arrays to match: one style per byte, one level and one state per line. StartStyling sets a
 * position that SetStyleFor and SetStyles then advance through TakeStyleRun, so styling calls
 * depend on their order. Styles and levels aimed outside the text are dropped and counted in
 * strayWrites instead of failing.
 */
#include "MemoryDocument.h"

#include "Utf8Text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int documentVersion = 2;
constexpr int tabWidth = 8;
// Added to a stray byte of 0x80 to 0xFF this gives 0xDD00 to 0xDD7F, inside the surrogate range
// that well-formed UTF-8 never encodes.
constexpr int invalidUtf8Base = 0xDC80;

}

MemoryDocument::MemoryDocument(const std::string &text_, int codePage_) {
	Reset(text_.c_str(), static_cast<Sci_Position>(text_.size()), codePage_);
}

// Keeps the pointer and copies nothing: the caller's buffer must outlive the document or last
// until the next Reset.
void MemoryDocument::Reset(const char *text_, Sci_Position length_, int codePage_) {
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
		// CR LF counts once, at its LF. "a\r\nb\rc" gives the starts 0, 3 and 5; a text that ends
		// in a line end gets a last empty line, and an empty text has one line.
		if (ch == '\n' || (ch == '\r' && (position + 1 >= length || text[position + 1] != '\n'))) {
			lineStarts.push_back(position + 1);
		}
	}
	levels.assign(lineStarts.size(), foldLevelBase);
	lineStates.assign(lineStarts.size(), 0);
}

bool MemoryDocument::ValidLine(Sci_Position line) const noexcept {
	return line >= 0 && line < LineCount();
}

int SCI_METHOD MemoryDocument::Version() const {
	return documentVersion;
}

void SCI_METHOD MemoryDocument::SetErrorStatus(int status) {
	errorStatus = status;
}

Sci_Position SCI_METHOD MemoryDocument::Length() const {
	return length;
}

// Subtracting on the right side keeps a huge position from overflowing a sum. With length 10, a
// request for 3 bytes at 8 fails, as 8 > 7.
void SCI_METHOD MemoryDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	// Like the editor, a request that reaches outside the text copies nothing.
	if (!buffer || lengthRetrieve <= 0 || position < 0 || position > length - lengthRetrieve) {
		return;
	}
	std::memcpy(buffer, text + position, static_cast<size_t>(lengthRetrieve));
}

char SCI_METHOD MemoryDocument::StyleAt(Sci_Position position) const {
	return position >= 0 && position < length ? styles[static_cast<size_t>(position)] : 0;
}

Sci_Position SCI_METHOD MemoryDocument::LineFromPosition(Sci_Position position) const {
	if (position <= 0) {
		return 0;
	}
	const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
	return static_cast<Sci_Position>(after - lineStarts.begin()) - 1;
}

Sci_Position SCI_METHOD MemoryDocument::LineStart(Sci_Position line) const {
	if (line <= 0) {
		return 0;
	}
	if (line >= LineCount()) {
		return length;
	}
	return lineStarts[static_cast<size_t>(line)];
}

int SCI_METHOD MemoryDocument::GetLevel(Sci_Position line) const {
	return ValidLine(line) ? levels[static_cast<size_t>(line)] : foldLevelBase;
}

int SCI_METHOD MemoryDocument::SetLevel(Sci_Position line, int level) {
	if (!ValidLine(line)) {
		strayWrites++;
		return 0;
	}
	// Stores the new level and answers the one it replaces.
	return std::exchange(levels[static_cast<size_t>(line)], level);
}

int SCI_METHOD MemoryDocument::GetLineState(Sci_Position line) const {
	return ValidLine(line) ? lineStates[static_cast<size_t>(line)] : 0;
}

int SCI_METHOD MemoryDocument::SetLineState(Sci_Position line, int state) {
	if (!ValidLine(line)) {
		return 0;
	}
	return std::exchange(lineStates[static_cast<size_t>(line)], state);
}

void SCI_METHOD MemoryDocument::StartStyling(Sci_Position position) {
	stylingPosition = position;
}

// Clips a run to the text but moves the styling position by the full length, so later runs keep
// their places. With length 10, a run of 5 from 8 gives first 8, count 2 and 3 stray writes; one
// from -2 gives first 0, count 3, skipped 2 and 2 stray writes.
MemoryDocument::StyleRun MemoryDocument::TakeStyleRun(Sci_Position runLength) noexcept {
	const Sci_Position start = stylingPosition;
	const Sci_Position end = start + std::max<Sci_Position>(runLength, 0);
	stylingPosition = end;
	StyleRun run;
	run.first = std::clamp<Sci_Position>(start, 0, length);
	const Sci_Position last = std::clamp<Sci_Position>(end, run.first, length);
	run.count = last - run.first;
	run.skipped = run.first - start;
	strayWrites += (end - start) - run.count;
	return run;
}

bool SCI_METHOD MemoryDocument::SetStyleFor(Sci_Position runLength, char style) {
	const StyleRun run = TakeStyleRun(runLength);
	if (run.count > 0) {
		std::memset(styles.data() + run.first, style, static_cast<size_t>(run.count));
	}
	return true;
}

bool SCI_METHOD MemoryDocument::SetStyles(Sci_Position runLength, const char *runStyles) {
	// Refused before TakeStyleRun, so the styling position stays put.
	if (!runStyles) {
		return false;
	}
	const StyleRun run = TakeStyleRun(runLength);
	if (run.count > 0) {
		// Styles for positions before the text are skipped, so the rest still match their bytes.
		std::memcpy(styles.data() + run.first, runStyles + run.skipped, static_cast<size_t>(run.count));
	}
	return true;
}

void SCI_METHOD MemoryDocument::DecorationSetCurrentIndicator(int) {
}

void SCI_METHOD MemoryDocument::DecorationFillRange(Sci_Position, int, Sci_Position) {
}

void SCI_METHOD MemoryDocument::ChangeLexerState(Sci_Position, Sci_Position) {
}

int SCI_METHOD MemoryDocument::CodePage() const {
	return codePage;
}

bool SCI_METHOD MemoryDocument::IsDBCSLeadByte(char) const {
	// Only 8-bit and UTF-8 documents are held here; neither has lead bytes.
	return false;
}

const char *SCI_METHOD MemoryDocument::BufferPointer() {
	return text;
}

int SCI_METHOD MemoryDocument::GetLineIndentation(Sci_Position line) {
	if (!ValidLine(line)) {
		return 0;
	}
	int indentation = 0;
	for (Sci_Position position = LineStart(line); position < length; position++) {
		if (text[position] == ' ') {
			indentation++;
		} else if (text[position] == '\t') {
			// Moves to the next multiple of 8: from column 3 to 8, from 8 to 16.
			indentation = (indentation / tabWidth + 1) * tabWidth;
		} else {
			break;
		}
	}
	return indentation;
}

Sci_Position SCI_METHOD MemoryDocument::LineEnd(Sci_Position line) const {
	if (line < 0) {
		return 0;
	}
	if (line >= LineCount() - 1) {
		return length;
	}
	Sci_Position end = LineStart(line + 1);
	// LF is taken off before CR, so CR LF loses both and a lone CR or LF just itself.
	if (end > 0 && text[end - 1] == '\n') {
		end--;
	}
	if (end > 0 && text[end - 1] == '\r') {
		end--;
	}
	return end;
}

Sci_Position SCI_METHOD MemoryDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	if (codePage != utf8CodePage) {
		const Sci_Position position = positionStart + characterOffset;
		return (position < 0 || position > length) ? -1 : position;
	}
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
		// Tries starts 2 to 4 bytes back and accepts one whose character ends exactly at position.
		// After C3 A9 at position 2, the start 0 has width 2 and is taken.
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
int SCI_METHOD MemoryDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	int character = 0;
	Sci_Position width = 1;
	if (position >= 0 && position < length) {
		const auto lead = static_cast<unsigned char>(text[position]);
		character = lead;
		if (codePage == utf8CodePage && lead >= 0x80) {
			const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text) + position;
			const int sequenceWidth = Utf8Text::SequenceWidth(bytes, static_cast<size_t>(length - position), &character);
			// A malformed sequence counts as one byte, so a walk through the text goes on at the
			// next byte.
			if (sequenceWidth == 0) {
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
