#include "MemoryDocument.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int documentVersion = 2;
constexpr int tabWidth = 8;
constexpr int invalidUtf8Base = 0xDC80;

constexpr bool IsTrailByte(unsigned char ch) noexcept {
	return ch >= 0x80 && ch < 0xC0;
}

// Width of the UTF-8 sequence at bytes[0..available), or 0 when it is not one
// the editor accepts: overlong forms, surrogates, values above U+10FFFF and
// the non-characters U+FFFE and U+FFFF (and their counterparts in the upper
// planes) count as invalid, as they do there.
int Utf8SequenceWidth(const unsigned char *bytes, Sci_Position available, int *value) noexcept {
	const unsigned char lead = bytes[0];
	int width = 0;
	if (lead >= 0xC2 && lead <= 0xDF) {
		width = 2;
	} else if (lead >= 0xE0 && lead <= 0xEF) {
		width = 3;
	} else if (lead >= 0xF0 && lead <= 0xF4) {
		width = 4;
	} else {
		return 0;
	}
	if (available < width) {
		return 0;
	}
	for (int i = 1; i < width; i++) {
		if (!IsTrailByte(bytes[i])) {
			return 0;
		}
	}
	int code = lead & (0x7F >> width);
	for (int i = 1; i < width; i++) {
		code = (code << 6) | (bytes[i] & 0x3F);
	}
	const bool overlong = (width == 3 && code < 0x800) || (width == 4 && code < 0x10000);
	const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
	const bool nonCharacter = (code & 0xFFFE) == 0xFFFE;
	if (overlong || surrogate || code > 0x10FFFF || nonCharacter) {
		return 0;
	}
	*value = code;
	return width;
}

}

MemoryDocument::MemoryDocument(std::string text_, int codePage_) :
	text(std::move(text_)), codePage(codePage_), styles(text.size(), 0) {
	lineStarts.push_back(0);
	const Sci_Position length = Length();
	for (Sci_Position position = 0; position < length; position++) {
		const char ch = text[position];
		const bool lineEnd = ch == '\n' || (ch == '\r' && (position + 1 >= length || text[position + 1] != '\n'));
		if (lineEnd) {
			lineStarts.push_back(position + 1);
		}
	}
	levels.assign(lineStarts.size(), foldLevelBase);
	lineStates.assign(lineStarts.size(), 0);
}

bool MemoryDocument::ValidLine(Sci_Position line) const noexcept {
	return line >= 0 && line < LineCount();
}

unsigned char MemoryDocument::ByteAt(Sci_Position position) const noexcept {
	if (position < 0 || position >= Length()) {
		return 0;
	}
	return static_cast<unsigned char>(text[position]);
}

void MemoryDocument::StoreStyle(Sci_Position position, char style) noexcept {
	if (position >= 0 && position < Length()) {
		styles[position] = style;
	} else {
		strayWrites++;
	}
}

int SCI_METHOD MemoryDocument::Version() const {
	return documentVersion;
}

void SCI_METHOD MemoryDocument::SetErrorStatus(int status) {
	errorStatus = status;
}

Sci_Position SCI_METHOD MemoryDocument::Length() const {
	return static_cast<Sci_Position>(text.size());
}

void SCI_METHOD MemoryDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	// Like the editor, a request that reaches outside the text copies nothing.
	if (lengthRetrieve <= 0 || position < 0 || position + lengthRetrieve > Length()) {
		return;
	}
	std::memcpy(buffer, text.data() + position, static_cast<size_t>(lengthRetrieve));
}

char SCI_METHOD MemoryDocument::StyleAt(Sci_Position position) const {
	if (position < 0 || position >= Length()) {
		return 0;
	}
	return styles[position];
}

Sci_Position SCI_METHOD MemoryDocument::LineFromPosition(Sci_Position position) const {
	if (position <= 0) {
		return 0;
	}
	const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
	return static_cast<Sci_Position>(after - lineStarts.begin()) - 1;
}

Sci_Position SCI_METHOD MemoryDocument::LineStart(Sci_Position line) const {
	if (line < 0) {
		return 0;
	}
	if (line >= LineCount()) {
		return Length();
	}
	return lineStarts[line];
}

int SCI_METHOD MemoryDocument::GetLevel(Sci_Position line) const {
	return ValidLine(line) ? levels[line] : foldLevelBase;
}

int SCI_METHOD MemoryDocument::SetLevel(Sci_Position line, int level) {
	if (!ValidLine(line)) {
		strayWrites++;
		return 0;
	}
	return std::exchange(levels[line], level);
}

int SCI_METHOD MemoryDocument::GetLineState(Sci_Position line) const {
	return ValidLine(line) ? lineStates[line] : 0;
}

int SCI_METHOD MemoryDocument::SetLineState(Sci_Position line, int state) {
	if (!ValidLine(line)) {
		return 0;
	}
	return std::exchange(lineStates[line], state);
}

void SCI_METHOD MemoryDocument::StartStyling(Sci_Position position) {
	stylingPosition = position;
}

bool SCI_METHOD MemoryDocument::SetStyleFor(Sci_Position length, char style) {
	for (Sci_Position i = 0; i < length; i++) {
		StoreStyle(stylingPosition++, style);
	}
	return true;
}

bool SCI_METHOD MemoryDocument::SetStyles(Sci_Position length, const char *styles_) {
	for (Sci_Position i = 0; i < length; i++) {
		StoreStyle(stylingPosition++, styles_[i]);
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
	return text.c_str();
}

int SCI_METHOD MemoryDocument::GetLineIndentation(Sci_Position line) {
	int indent = 0;
	for (Sci_Position position = LineStart(line); position < Length(); position++) {
		const char ch = text[position];
		if (ch == ' ') {
			indent++;
		} else if (ch == '\t') {
			indent = (indent / tabWidth + 1) * tabWidth;
		} else {
			break;
		}
	}
	return indent;
}

Sci_Position SCI_METHOD MemoryDocument::LineEnd(Sci_Position line) const {
	if (line < 0) {
		return 0;
	}
	if (line >= LineCount() - 1) {
		return LineStart(line + 1);
	}
	Sci_Position position = LineStart(line + 1);
	if (position >= 2 && text[position - 1] == '\n' && text[position - 2] == '\r') {
		return position - 2;
	}
	return position - 1;
}

Sci_Position SCI_METHOD MemoryDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	if (codePage != utf8CodePage) {
		const Sci_Position position = positionStart + characterOffset;
		return (position < 0 || position > Length()) ? -1 : position;
	}
	Sci_Position position = positionStart;
	for (; characterOffset > 0; characterOffset--) {
		if (position >= Length()) {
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
		// Step back over a whole character when the bytes before form one that
		// ends here, else over a single byte.
		Sci_Position previous = position - 1;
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

int SCI_METHOD MemoryDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	const unsigned char lead = ByteAt(position);
	int character = lead;
	Sci_Position width = 1;
	if (codePage == utf8CodePage && lead >= 0x80) {
		const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text.data()) + position;
		const int sequenceWidth = Utf8SequenceWidth(bytes, Length() - position, &character);
		if (sequenceWidth == 0) {
			character = invalidUtf8Base + lead;
		} else {
			width = sequenceWidth;
		}
	}
	if (pWidth) {
		*pWidth = width;
	}
	return character;
}
