/*
 * Answers a lexer's document calls from arrays in memory and records misuse. The constructor finds
 * the line starts once and gives each line the base level; text and line starts do not change
 * afterwards. StartStyling sets the position at which SetStyleFor and SetStyles write and which
 * they move forward, so it has to come first. Bad ranges go into a short list of violations, and
 * unexpected operations are noted by name. Both records are mutable because const methods write to
 * them.
 */
#include "StrictDocument.h"

#include <algorithm>
#include <cstring>

namespace {

std::string Number(long long value) {
	return std::to_string(value);
}

// Width of a valid UTF-8 sequence at the start of `bytes`, or 0.
int Utf8Width(const unsigned char *bytes, size_t available, int &value) {
	// The first byte is read without a check, so the caller must pass at least one available byte.
	const unsigned char lead = bytes[0];
	if (lead < 0x80) {
		value = lead;
		return 1;
	}
	int width = 0;
	int minimum = 0;
	// 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would pass
	// 0x10FFFF, so neither is accepted.
	if (lead >= 0xC2 && lead <= 0xDF) {
		width = 2;
		value = lead & 0x1F;
		minimum = 0x80;
	} else if (lead >= 0xE0 && lead <= 0xEF) {
		width = 3;
		value = lead & 0x0F;
		minimum = 0x800;
	} else if (lead >= 0xF0 && lead <= 0xF4) {
		width = 4;
		value = lead & 0x07;
		minimum = 0x10000;
	} else {
		return 0;
	}
	if (available < static_cast<size_t>(width))
		return 0;
	for (int i = 1; i < width; ++i) {
		if ((bytes[i] & 0xC0) != 0x80)
			return 0;
		// Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 and then to
		// 0x20AC.
		value = (value << 6) | (bytes[i] & 0x3F);
	}
	// Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates, and the last two code
	// points of each plane, such as 0xFFFE and 0x1FFFF.
	if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) || (value & 0xFFFE) == 0xFFFE)
		return 0;
	return width;
}

}

StrictDocument::StrictDocument(std::string documentText, int documentCodePage)
	: text(std::move(documentText)), codePage(documentCodePage) {
	lineStarts.push_back(0);
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	for (Sci_Position i = 0; i < length; ++i) {
		// The CR of a CR LF pair is passed over so that only the LF ends the line: "a\r\nb" has
		// line starts 0 and 3, not an extra one at 2.
		if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n')
			continue;
		if (text[i] == '\r' || text[i] == '\n')
			lineStarts.push_back(i + 1);
	}
	levels.assign(lineStarts.size(), baseLevel);
	ResetStyles();
}

void StrictDocument::ResetStyles() {
	styles.assign(text.size(), unstyled);
}

void StrictDocument::Violation(const std::string &what) const {
	// Only the first five are kept, so a lexer that errs in a loop cannot flood the report.
	if (violations.size() < 5)
		violations.push_back(what);
}

void StrictDocument::Other(const char *operation) const {
	otherCalls.insert(operation);
}

int SCI_METHOD StrictDocument::Version() const {
	Other("Version");
	return 2;
}

void SCI_METHOD StrictDocument::SetErrorStatus(int) {
	Other("SetErrorStatus");
}

Sci_Position SCI_METHOD StrictDocument::Length() const {
	return static_cast<Sci_Position>(text.size());
}

void SCI_METHOD StrictDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	// A refused request leaves the buffer as it was. A range that ends exactly at the document's
	// end is accepted.
	if (!buffer || position < 0 || lengthRetrieve < 0 || position + lengthRetrieve > Length()) {
		Violation("GetCharRange(" + Number(position) + ", " + Number(lengthRetrieve) + ") outside the document of " + Number(Length()));
		return;
	}
	std::memcpy(buffer, text.data() + position, static_cast<size_t>(lengthRetrieve));
}

char SCI_METHOD StrictDocument::StyleAt(Sci_Position position) const {
	Other("StyleAt");
	return position >= 0 && position < Length() ? styles[position] : 0;
}

Sci_Position SCI_METHOD StrictDocument::LineFromPosition(Sci_Position position) const {
	if (position < 0 || position > Length()) {
		Violation("LineFromPosition(" + Number(position) + ") outside the document of " + Number(Length()));
		// After recording the violation, the position is clamped so that the search still gives an
		// existing line.
		position = std::clamp<Sci_Position>(position, 0, Length());
	}
	const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
	return static_cast<Sci_Position>(after - lineStarts.begin()) - 1;
}

Sci_Position SCI_METHOD StrictDocument::LineStart(Sci_Position line) const {
	if (line < 0) {
		Violation("LineStart(" + Number(line) + ")");
		return 0;
	}
	// A line past the last one is no violation here, unlike in GetLevel and SetLevel; it gives the
	// document's end.
	if (line >= LineCount())
		return Length();
	return lineStarts[line];
}

int SCI_METHOD StrictDocument::GetLevel(Sci_Position line) const {
	if (line < 0 || line >= LineCount()) {
		Violation("GetLevel(" + Number(line) + ") of " + Number(LineCount()) + " lines");
		return baseLevel;
	}
	return levels[line];
}

int SCI_METHOD StrictDocument::SetLevel(Sci_Position line, int level) {
	if (line < 0 || line >= LineCount()) {
		Violation("SetLevel(" + Number(line) + ") of " + Number(LineCount()) + " lines");
		return 0;
	}
	const int previous = levels[line];
	levels[line] = level;
	return previous;
}

int SCI_METHOD StrictDocument::GetLineState(Sci_Position) const {
	Other("GetLineState");
	return 0;
}

int SCI_METHOD StrictDocument::SetLineState(Sci_Position, int) {
	Other("SetLineState");
	return 0;
}

void SCI_METHOD StrictDocument::StartStyling(Sci_Position position) {
	if (position < 0 || position > Length())
		Violation("StartStyling(" + Number(position) + ") outside the document of " + Number(Length()));
	// A bad position is kept as well, so the next SetStyleFor or SetStyles is refused and recorded
	// too.
	stylingPosition = position;
}

bool SCI_METHOD StrictDocument::SetStyleFor(Sci_Position length, char style) {
	// The styling position begins at -1, so styling without a StartStyling before it is caught
	// here.
	if (stylingPosition < 0 || length < 0 || stylingPosition + length > Length()) {
		Violation("SetStyleFor(" + Number(length) + ") at " + Number(stylingPosition) + " past the document of " + Number(Length()));
		return false;
	}
	std::fill_n(styles.begin() + stylingPosition, length, style);
	// Moves on so that the next call styles the run right after this one. A refused call does not
	// move it.
	stylingPosition += length;
	return true;
}

bool SCI_METHOD StrictDocument::SetStyles(Sci_Position length, const char *newStyles) {
	if (!newStyles || stylingPosition < 0 || length < 0 || stylingPosition + length > Length()) {
		Violation("SetStyles(" + Number(length) + ") at " + Number(stylingPosition) + " past the document of " + Number(Length()));
		return false;
	}
	std::copy_n(newStyles, length, styles.begin() + stylingPosition);
	stylingPosition += length;
	return true;
}

void SCI_METHOD StrictDocument::DecorationSetCurrentIndicator(int) {
	Other("DecorationSetCurrentIndicator");
}

void SCI_METHOD StrictDocument::DecorationFillRange(Sci_Position, int, Sci_Position) {
	Other("DecorationFillRange");
}

void SCI_METHOD StrictDocument::ChangeLexerState(Sci_Position, Sci_Position) {
	Other("ChangeLexerState");
}

int SCI_METHOD StrictDocument::CodePage() const {
	return codePage;
}

bool SCI_METHOD StrictDocument::IsDBCSLeadByte(char) const {
	Other("IsDBCSLeadByte");
	return false;
}

const char *SCI_METHOD StrictDocument::BufferPointer() {
	Other("BufferPointer");
	return text.c_str();
}

int SCI_METHOD StrictDocument::GetLineIndentation(Sci_Position) {
	Other("GetLineIndentation");
	return 0;
}

Sci_Position SCI_METHOD StrictDocument::LineEnd(Sci_Position line) const {
	Other("LineEnd");
	return LineStart(line + 1);
}

Sci_Position SCI_METHOD StrictDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	Other("GetRelativePosition");
	return positionStart + characterOffset;
}

int SCI_METHOD StrictDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	Sci_Position width = 1;
	int value = 0;
	// A position at or past the end is no violation: it gives character 0 with width 1.
	if (position < 0) {
		Violation("GetCharacterAndWidth(" + Number(position) + ")");
	} else if (position < Length()) {
		const auto *bytes = reinterpret_cast<const unsigned char *>(text.data()) + position;
		const size_t available = text.size() - static_cast<size_t>(position);
		// 65001 is the UTF-8 code page; with any other one each byte counts as a character.
		if (codePage == 65001) {
			const int sequence = Utf8Width(bytes, available, value);
			// A byte that starts no valid sequence is given alone, with width 1, as 0xDC80 plus
			// its value. 0xFF becomes 0xDD7F, a surrogate that no valid sequence can yield. This
			// also replaces what Utf8Width may have left in value.
			if (sequence == 0)
				value = 0xDC80 + bytes[0];
			else
				width = sequence;
		} else {
			value = bytes[0];
		}
	}
	if (pWidth)
		*pWidth = width;
	return value;
}
