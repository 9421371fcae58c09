#include "FastDocument.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int utf8CodePage = 65001;

// The editor reports an invalid UTF-8 byte as this value plus the byte.
constexpr int invalidUtf8Base = 0xDC80;

constexpr bool IsContinuation(unsigned char ch) noexcept {
	return ch >= 0x80 && ch <= 0xBF;
}

}

FastDocument::FastDocument(std::string text_, int codePage_) :
	text(std::move(text_)), codePage(codePage_) {
	lineStarts.push_back(0);
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	for (Sci_Position p = 0; p < length; p++) {
		const char ch = text[static_cast<size_t>(p)];
		if (ch == '\n' || (ch == '\r' && (p + 1 >= length || text[static_cast<size_t>(p + 1)] != '\n')))
			lineStarts.push_back(p + 1);
	}
	styles.assign(text.size(), 0);
	levels.assign(lineStarts.size(), defaultLevel);
	lineStates.assign(lineStarts.size(), 0);
}

void FastDocument::Reset() noexcept {
	std::fill(styles.begin(), styles.end(), 0);
	std::fill(levels.begin(), levels.end(), defaultLevel);
	stylingPosition = 0;
}

int SCI_METHOD FastDocument::Version() const {
	return 2;
}

void SCI_METHOD FastDocument::SetErrorStatus(int) {
}

Sci_Position SCI_METHOD FastDocument::Length() const {
	return static_cast<Sci_Position>(text.size());
}

void SCI_METHOD FastDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	// Like the editor: the part outside the text reads as zero bytes.
	const Sci_Position length = Length();
	for (Sci_Position i = 0; i < lengthRetrieve; i++) {
		const Sci_Position p = position + i;
		if (p >= 0 && p < length) {
			const Sci_Position inside = std::min(lengthRetrieve - i, length - p);
			std::memcpy(buffer + i, text.data() + p, static_cast<size_t>(inside));
			i += inside - 1;
		} else {
			buffer[i] = 0;
		}
	}
}

char SCI_METHOD FastDocument::StyleAt(Sci_Position position) const {
	if (position < 0 || position >= Length())
		return 0;
	return styles[static_cast<size_t>(position)];
}

Sci_Position SCI_METHOD FastDocument::LineFromPosition(Sci_Position position) const {
	if (position <= 0)
		return 0;
	const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
	return static_cast<Sci_Position>(after - lineStarts.begin()) - 1;
}

Sci_Position SCI_METHOD FastDocument::LineStart(Sci_Position line) const {
	if (line <= 0)
		return 0;
	if (line >= LineCount())
		return Length();
	return lineStarts[static_cast<size_t>(line)];
}

int SCI_METHOD FastDocument::GetLevel(Sci_Position line) const {
	if (line < 0 || line >= LineCount())
		return defaultLevel;
	return levels[static_cast<size_t>(line)];
}

int SCI_METHOD FastDocument::SetLevel(Sci_Position line, int level) {
	if (line < 0 || line >= LineCount())
		return defaultLevel;
	return std::exchange(levels[static_cast<size_t>(line)], level);
}

int SCI_METHOD FastDocument::GetLineState(Sci_Position line) const {
	if (line < 0 || line >= LineCount())
		return 0;
	return lineStates[static_cast<size_t>(line)];
}

int SCI_METHOD FastDocument::SetLineState(Sci_Position line, int state) {
	if (line < 0 || line >= LineCount())
		return 0;
	return std::exchange(lineStates[static_cast<size_t>(line)], state);
}

void SCI_METHOD FastDocument::StartStyling(Sci_Position position) {
	stylingPosition = position;
}

bool SCI_METHOD FastDocument::SetStyleFor(Sci_Position length, char style) {
	if (length < 0 || stylingPosition < 0 || stylingPosition + length > Length())
		return false;
	std::memset(styles.data() + stylingPosition, style, static_cast<size_t>(length));
	stylingPosition += length;
	return true;
}

bool SCI_METHOD FastDocument::SetStyles(Sci_Position length, const char *styleBytes) {
	if (length < 0 || stylingPosition < 0 || stylingPosition + length > Length())
		return false;
	std::memcpy(styles.data() + stylingPosition, styleBytes, static_cast<size_t>(length));
	stylingPosition += length;
	return true;
}

void SCI_METHOD FastDocument::DecorationSetCurrentIndicator(int) {
}

void SCI_METHOD FastDocument::DecorationFillRange(Sci_Position, int, Sci_Position) {
}

void SCI_METHOD FastDocument::ChangeLexerState(Sci_Position, Sci_Position) {
}

int SCI_METHOD FastDocument::CodePage() const {
	return codePage;
}

bool SCI_METHOD FastDocument::IsDBCSLeadByte(char ch) const {
	return IsLeadByte(static_cast<unsigned char>(ch));
}

const char *SCI_METHOD FastDocument::BufferPointer() {
	return text.c_str();
}

int SCI_METHOD FastDocument::GetLineIndentation(Sci_Position) {
	return 0;
}

Sci_Position SCI_METHOD FastDocument::LineEnd(Sci_Position line) const {
	const Sci_Position next = LineStart(line + 1);
	if (line + 1 >= LineCount())
		return next;
	Sci_Position end = next;
	if (end > 0 && text[static_cast<size_t>(end - 1)] == '\n')
		end--;
	if (end > 0 && text[static_cast<size_t>(end - 1)] == '\r')
		end--;
	return end;
}

Sci_Position SCI_METHOD FastDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	Sci_Position position = positionStart;
	for (; characterOffset > 0 && position < Length(); characterOffset--) {
		Sci_Position width = 1;
		GetCharacterAndWidth(position, &width);
		position += width;
	}
	return characterOffset > 0 ? -1 : position;
}

int SCI_METHOD FastDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	Sci_Position width = 1;
	int character = 0;
	if (position >= 0 && position < Length()) {
		const unsigned char lead = static_cast<unsigned char>(text[static_cast<size_t>(position)]);
		if (lead < 0x80)
			character = lead;
		else if (codePage == utf8CodePage)
			character = Utf8CharacterAndWidth(position, width);
		else if (codePage != 0)
			character = DoubleByteCharacterAndWidth(position, width);
		else
			character = static_cast<unsigned char>(text[static_cast<size_t>(position)]);
	}
	if (pWidth)
		*pWidth = width;
	return character;
}

// Decodes one well-formed sequence (no overlong forms, no surrogates, nothing
// above U+10FFFF); any other byte stands alone.
int FastDocument::Utf8CharacterAndWidth(Sci_Position position, Sci_Position &width) const noexcept {
	const unsigned char *s = reinterpret_cast<const unsigned char *>(text.data()) + position;
	const Sci_Position available = Length() - position;
	const unsigned char lead = s[0];
	width = 1;
	if (lead < 0x80)
		return lead;
	int needed = 0;
	unsigned char secondLow = 0x80;
	unsigned char secondHigh = 0xBF;
	int value = 0;
	if (lead >= 0xC2 && lead <= 0xDF) {
		needed = 1;
		value = lead & 0x1F;
	} else if (lead >= 0xE0 && lead <= 0xEF) {
		needed = 2;
		value = lead & 0x0F;
		if (lead == 0xE0)
			secondLow = 0xA0;
		else if (lead == 0xED)
			secondHigh = 0x9F;
	} else if (lead >= 0xF0 && lead <= 0xF4) {
		needed = 3;
		value = lead & 0x07;
		if (lead == 0xF0)
			secondLow = 0x90;
		else if (lead == 0xF4)
			secondHigh = 0x8F;
	} else {
		return invalidUtf8Base + lead;
	}
	if (available <= needed || s[1] < secondLow || s[1] > secondHigh)
		return invalidUtf8Base + lead;
	for (int i = 1; i <= needed; i++) {
		if (!IsContinuation(s[i]))
			return invalidUtf8Base + lead;
		value = (value << 6) | (s[i] & 0x3F);
	}
	width = needed + 1;
	return value;
}

int FastDocument::DoubleByteCharacterAndWidth(Sci_Position position, Sci_Position &width) const noexcept {
	const unsigned char lead = static_cast<unsigned char>(text[static_cast<size_t>(position)]);
	width = 1;
	if (IsLeadByte(lead) && position + 1 < Length()) {
		const unsigned char trail = static_cast<unsigned char>(text[static_cast<size_t>(position + 1)]);
		if (trail >= 0x40 && trail != 0x7F && trail <= 0xFC) {
			width = 2;
			return (lead << 8) | trail;
		}
	}
	return lead;
}

bool FastDocument::IsLeadByte(unsigned char ch) const noexcept {
	switch (codePage) {
	case 932:
		return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC);
	case 936:
	case 949:
	case 950:
		return ch >= 0x81 && ch <= 0xFE;
	case 1361:
		return (ch >= 0x84 && ch <= 0xD3) || (ch >= 0xD8 && ch <= 0xDE) || (ch >= 0xE0 && ch <= 0xF9);
	default:
		return false;
	}
}
