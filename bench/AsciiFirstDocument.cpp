#include "AsciiFirstDocument.h"

AsciiFirstDocument::AsciiFirstDocument(FastDocument &document_) noexcept :
	document(document_), text(reinterpret_cast<const unsigned char *>(document_.Text().data())),
	length(document_.Text().size()) {
}

int SCI_METHOD AsciiFirstDocument::Version() const {
	return document.Version();
}

void SCI_METHOD AsciiFirstDocument::SetErrorStatus(int status) {
	document.SetErrorStatus(status);
}

Sci_Position SCI_METHOD AsciiFirstDocument::Length() const {
	return document.Length();
}

void SCI_METHOD AsciiFirstDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	document.GetCharRange(buffer, position, lengthRetrieve);
}

char SCI_METHOD AsciiFirstDocument::StyleAt(Sci_Position position) const {
	return document.StyleAt(position);
}

Sci_Position SCI_METHOD AsciiFirstDocument::LineFromPosition(Sci_Position position) const {
	return document.LineFromPosition(position);
}

Sci_Position SCI_METHOD AsciiFirstDocument::LineStart(Sci_Position line) const {
	return document.LineStart(line);
}

int SCI_METHOD AsciiFirstDocument::GetLevel(Sci_Position line) const {
	return document.GetLevel(line);
}

int SCI_METHOD AsciiFirstDocument::SetLevel(Sci_Position line, int level) {
	return document.SetLevel(line, level);
}

int SCI_METHOD AsciiFirstDocument::GetLineState(Sci_Position line) const {
	return document.GetLineState(line);
}

int SCI_METHOD AsciiFirstDocument::SetLineState(Sci_Position line, int state) {
	return document.SetLineState(line, state);
}

void SCI_METHOD AsciiFirstDocument::StartStyling(Sci_Position position) {
	document.StartStyling(position);
}

bool SCI_METHOD AsciiFirstDocument::SetStyleFor(Sci_Position lengthStyle, char style) {
	return document.SetStyleFor(lengthStyle, style);
}

bool SCI_METHOD AsciiFirstDocument::SetStyles(Sci_Position lengthStyle, const char *styles) {
	return document.SetStyles(lengthStyle, styles);
}

void SCI_METHOD AsciiFirstDocument::DecorationSetCurrentIndicator(int indicator) {
	document.DecorationSetCurrentIndicator(indicator);
}

void SCI_METHOD AsciiFirstDocument::DecorationFillRange(Sci_Position position, int value, Sci_Position fillLength) {
	document.DecorationFillRange(position, value, fillLength);
}

void SCI_METHOD AsciiFirstDocument::ChangeLexerState(Sci_Position start, Sci_Position end) {
	document.ChangeLexerState(start, end);
}

int SCI_METHOD AsciiFirstDocument::CodePage() const {
	return document.CodePage();
}

bool SCI_METHOD AsciiFirstDocument::IsDBCSLeadByte(char ch) const {
	return document.IsDBCSLeadByte(ch);
}

const char *SCI_METHOD AsciiFirstDocument::BufferPointer() {
	return document.BufferPointer();
}

int SCI_METHOD AsciiFirstDocument::GetLineIndentation(Sci_Position line) {
	return document.GetLineIndentation(line);
}

Sci_Position SCI_METHOD AsciiFirstDocument::LineEnd(Sci_Position line) const {
	return document.LineEnd(line);
}

Sci_Position SCI_METHOD AsciiFirstDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	return document.GetRelativePosition(positionStart, characterOffset);
}

int SCI_METHOD AsciiFirstDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	// One unsigned comparison rejects negative positions as well.
	if (static_cast<std::size_t>(position) < length && text[position] < 0x80) {
		if (pWidth)
			*pWidth = 1;
		return text[position];
	}
	return document.GetCharacterAndWidth(position, pWidth);
}
