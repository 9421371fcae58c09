/*
 * Positions and lines are split by division into a copy number and a place inside the one stored
 * block. Styling of every kind ends in Style, which writes to the capture window or raises the
 * stray count, so CaptureStyles has to come before the styling that is to be read back. Levels and
 * line states sit in sparse maps whose missing entries read as defaults.
 */
#include "SyntheticDocument.h"

#include "FoldLevels.h"

#include <stdexcept>

template class DocumentModel<RepeatedBlock, true>;

namespace {

// Called while the block member is being built, so an empty block throws before blockSize can
// become a zero divisor.
const std::string &CheckedBlock(const std::string &block) {
	if (block.empty() || (block.back() != '\n' && block.back() != '\r')) {
		throw std::invalid_argument("the block must end with a line end");
	}
	return block;
}

} // namespace

// Members are set in the order the class declares them: linesPerBlock reads block, and length
// reads blockSize, so those fields must stay in that order.
RepeatedBlock::RepeatedBlock(const std::string &block_, Sci_Position blockCount_, int codePage) :
	block(CheckedBlock(block_), codePage),
	blockSize(static_cast<Sci_Position>(block_.size())),
	blockCount(blockCount_),
	// The block's own last line is the empty one after its final line end.
	linesPerBlock(block.LineCount() - 1),
	length(blockSize * blockCount_) {
}

// A new window drops the styles of the old one, while the stray count runs on.
void RepeatedBlock::CaptureStyles(Sci_Position start, Sci_Position count) {
	captureStart = start;
	captured.assign(static_cast<std::size_t>(count), -1);
}

int RepeatedBlock::CapturedStyle(Sci_Position position) const {
	const Sci_Position index = position - captureStart;
	if (index < 0 || index >= static_cast<Sci_Position>(captured.size())) {
		return -1;
	}
	return captured[static_cast<std::size_t>(index)];
}

Sci_Position RepeatedBlock::LineOf(Sci_Position position) const noexcept {
	// The end of the document belongs to the empty line after the last copy; the division below
	// would count on into a copy that does not exist.
	if (position >= length) {
		return LineCount() - 1;
	}
	return (position / blockSize) * linesPerBlock + block.LineOf(position % blockSize);
}

// For the last, empty line the remainder is 0 and the quotient is blockCount, so the result is the
// document's length.
Sci_Position RepeatedBlock::StartOf(Sci_Position line) const noexcept {
	return (line / linesPerBlock) * blockSize + block.StartOf(line % linesPerBlock);
}

void RepeatedBlock::CopyText(char *buffer, Sci_Position position, Sci_Position count) const noexcept {
	const char *text = block.KeptText().data();
	for (Sci_Position i = 0; i < count; i++) {
		buffer[i] = text[(position + i) % blockSize];
	}
}

// Positions outside the window, or not styled yet, read as style 0.
char RepeatedBlock::StyleAt(Sci_Position position) const noexcept {
	const int style = CapturedStyle(position);
	return static_cast<char>(style < 0 ? 0 : style);
}

void RepeatedBlock::Style(Sci_Position position, char style) noexcept {
	const Sci_Position index = position - captureStart;
	if (index >= 0 && index < static_cast<Sci_Position>(captured.size())) {
		captured[static_cast<std::size_t>(index)] = static_cast<signed char>(style);
	} else {
		strayStyles++;
	}
}

void RepeatedBlock::FillStyles(Sci_Position first, Sci_Position count, char style) noexcept {
	for (Sci_Position i = 0; i < count; i++) {
		Style(first + i, style);
	}
}

void RepeatedBlock::CopyStyles(Sci_Position first, const char *from, Sci_Position count) noexcept {
	for (Sci_Position i = 0; i < count; i++) {
		Style(first + i, from[i]);
	}
}

int RepeatedBlock::LevelOf(Sci_Position line) const {
	const auto it = levels.find(line);
	return it == levels.end() ? FoldLevels::base : it->second;
}

int RepeatedBlock::ExchangeLevel(Sci_Position line, int level) {
	// Read before the write, and through LevelOf, because indexing the map would give 0 instead of
	// the base level for a new line.
	const int previous = LevelOf(line);
	levels[line] = level;
	return previous;
}

int RepeatedBlock::LineStateOf(Sci_Position line) const {
	const auto it = lineStates.find(line);
	return it == lineStates.end() ? 0 : it->second;
}

int RepeatedBlock::ExchangeLineState(Sci_Position line, int state) {
	const int previous = LineStateOf(line);
	lineStates[line] = state;
	return previous;
}

SyntheticDocument::SyntheticDocument(const std::string &block, Sci_Position blockCount, int codePage) :
	DocumentModel(block, blockCount, codePage) {
}

void SyntheticDocument::Before(const DocumentCall &call) const {
	contract.Check(call, DocumentContract::Facts{storage.Length(), LineCount(), StylingPosition()});
	// The lexer never asks for the buffer, and here there is none.
	if (call.operation == DocumentOperation::BufferPointer) {
		contract.Violation("BufferPointer");
	}
}
