#include "SyntheticDocument.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

SyntheticDocument::SyntheticDocument(const std::string &block, Sci_Position blockCount_, int codePage) :
	blockDocument(block, codePage),
	blockSize(static_cast<Sci_Position>(block.size())),
	blockCount(blockCount_),
	linesPerBlock(0),
	length(blockSize * blockCount_) {
	if (block.empty() || (block.back() != '\n' && block.back() != '\r')) {
		throw std::invalid_argument("the block must end with a line end");
	}
	blockDocument.SetLogging(false);
	// The block's own last line is the empty one after its final line end.
	linesPerBlock = blockDocument.LineCount() - 1;
}

void SyntheticDocument::Violation(std::string message) const {
	violations.push_back(std::move(message));
}

void SyntheticDocument::CaptureStyles(Sci_Position start, Sci_Position count) {
	captureStart = start;
	captured.assign(static_cast<std::size_t>(count), -1);
}

int SyntheticDocument::CapturedStyle(Sci_Position position) const {
	const Sci_Position index = position - captureStart;
	if (index < 0 || index >= static_cast<Sci_Position>(captured.size())) {
		return -1;
	}
	return captured[static_cast<std::size_t>(index)];
}

int SyntheticDocument::StoredLevel(Sci_Position line) const {
	const auto it = levels.find(line);
	return it == levels.end() ? baseLevel : it->second;
}

int SCI_METHOD SyntheticDocument::Version() const {
	return 2;
}

void SCI_METHOD SyntheticDocument::SetErrorStatus(int) {
}

Sci_Position SCI_METHOD SyntheticDocument::Length() const {
	return length;
}

void SCI_METHOD SyntheticDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	if (!buffer || lengthRetrieve < 0 || position < 0 || position > length || lengthRetrieve > length - position) {
		Violation("GetCharRange(" + std::to_string(position) + ", " + std::to_string(lengthRetrieve) + ") outside the document");
		return;
	}
	const std::string &block = blockDocument.Text();
	for (Sci_Position i = 0; i < lengthRetrieve; i++) {
		buffer[i] = block[static_cast<std::size_t>((position + i) % blockSize)];
	}
}

char SCI_METHOD SyntheticDocument::StyleAt(Sci_Position position) const {
	const int style = CapturedStyle(position);
	return static_cast<char>(style < 0 ? 0 : style);
}

Sci_Position SCI_METHOD SyntheticDocument::LineFromPosition(Sci_Position position) const {
	if (position < 0 || position > length) {
		Violation("LineFromPosition(" + std::to_string(position) + ") outside the document");
		position = std::clamp<Sci_Position>(position, 0, length);
	}
	if (position == length) {
		return LineCount() - 1;
	}
	const Sci_Position block = position / blockSize;
	return block * linesPerBlock + blockDocument.LineFromPosition(position % blockSize);
}

Sci_Position SCI_METHOD SyntheticDocument::LineStart(Sci_Position line) const {
	if (line < 0) {
		Violation("LineStart(" + std::to_string(line) + ") of a negative line");
		return 0;
	}
	if (line >= LineCount()) {
		return length;
	}
	return (line / linesPerBlock) * blockSize + blockDocument.LineStart(line % linesPerBlock);
}

int SCI_METHOD SyntheticDocument::GetLevel(Sci_Position line) const {
	if (line < 0 || line >= LineCount()) {
		Violation("GetLevel(" + std::to_string(line) + ") of a line that does not exist");
	}
	return StoredLevel(line);
}

int SCI_METHOD SyntheticDocument::SetLevel(Sci_Position line, int level) {
	if (line < 0 || line >= LineCount()) {
		Violation("SetLevel(" + std::to_string(line) + ") of a line that does not exist");
		return 0;
	}
	const int previous = StoredLevel(line);
	levels[line] = level;
	return previous;
}

int SCI_METHOD SyntheticDocument::GetLineState(Sci_Position) const {
	return 0;
}

int SCI_METHOD SyntheticDocument::SetLineState(Sci_Position, int) {
	return 0;
}

void SCI_METHOD SyntheticDocument::StartStyling(Sci_Position position) {
	if (position < 0 || position > length) {
		Violation("StartStyling(" + std::to_string(position) + ") outside the document");
	}
	stylingPosition = position;
	stylingStarted = true;
}

void SyntheticDocument::Style(Sci_Position count, const char *styles, char style) {
	if (count < 0 || !stylingStarted || count > length - stylingPosition) {
		Violation("style run of " + std::to_string(count) + " at " + std::to_string(stylingPosition) +
			" outside the document or before StartStyling");
		return;
	}
	for (Sci_Position i = 0; i < count; i++) {
		const Sci_Position index = stylingPosition + i - captureStart;
		if (index >= 0 && index < static_cast<Sci_Position>(captured.size())) {
			captured[static_cast<std::size_t>(index)] = static_cast<signed char>(styles ? styles[i] : style);
		} else {
			strayStyles++;
		}
	}
	stylingPosition += count;
}

bool SCI_METHOD SyntheticDocument::SetStyleFor(Sci_Position count, char style) {
	Style(count, nullptr, style);
	return true;
}

bool SCI_METHOD SyntheticDocument::SetStyles(Sci_Position count, const char *styles) {
	Style(count, styles, 0);
	return true;
}

void SCI_METHOD SyntheticDocument::DecorationSetCurrentIndicator(int) {
}

void SCI_METHOD SyntheticDocument::DecorationFillRange(Sci_Position, int, Sci_Position) {
}

void SCI_METHOD SyntheticDocument::ChangeLexerState(Sci_Position, Sci_Position) {
}

int SCI_METHOD SyntheticDocument::CodePage() const {
	return blockDocument.CodePage();
}

bool SCI_METHOD SyntheticDocument::IsDBCSLeadByte(char ch) const {
	return blockDocument.IsDBCSLeadByte(ch);
}

const char *SCI_METHOD SyntheticDocument::BufferPointer() {
	// There is no buffer to point at; the lexer never asks for one.
	Violation("BufferPointer");
	return nullptr;
}

int SCI_METHOD SyntheticDocument::GetLineIndentation(Sci_Position) {
	return 0;
}

Sci_Position SCI_METHOD SyntheticDocument::LineEnd(Sci_Position line) const {
	if (line < 0) {
		return 0;
	}
	if (line >= LineCount() - 1) {
		return length;
	}
	return (line / linesPerBlock) * blockSize + blockDocument.LineEnd(line % linesPerBlock);
}

Sci_Position SCI_METHOD SyntheticDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	const Sci_Position position = positionStart + characterOffset;
	return position < 0 || position > length ? -1 : position;
}

int SCI_METHOD SyntheticDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	if (position < 0) {
		Violation("GetCharacterAndWidth(" + std::to_string(position) + ") before the start");
	}
	if (position < 0 || position >= length) {
		if (pWidth) {
			*pWidth = 1;
		}
		return 0;
	}
	// No character crosses a block, so the block answers for every copy.
	return blockDocument.GetCharacterAndWidth(position % blockSize, pWidth);
}
