/*
 * Answers document calls by computing text and line positions from one repeated block, and records
 * the styles and levels it is given. Positions are reduced by the block length, so reading costs
 * no memory however long the document is. WatchFrom sizes the style buffer and has to be called
 * before any styling; StartStyling then sets the position that SetStyleFor and SetStyles move
 * forward. Calls outside the valid range are noted as violations and change nothing.
 */
#include "PatternDocument.h"

#include <algorithm>

namespace {

const std::string block = "0 @I1@ INDI\n1 NAME John /Smith/\n2 DATE @#DJULIAN@ 1700\n";
// Must fit the block above: its lines are 12, 20 and 23 bytes long, 55 in all.
const Sci_Position lineOffsets[] = {0, 12, 32};
constexpr Sci_Position linesPerBlock = 3;

Sci_Position BlockLength() {
	return static_cast<Sci_Position>(block.size());
}

}

PatternDocument::PatternDocument(long long count) : blocks(count) {}

// Built once and kept. It holds the whole document in memory, so it suits small block counts only.
const std::string &PatternDocument::Text() const {
	if (text.empty())
		for (long long i = 0; i < blocks; ++i)
			text += block;
	return text;
}

Sci_Position PatternDocument::BlockStart(long long index) const {
	return index * BlockLength();
}

void PatternDocument::WatchFrom(Sci_Position position) {
	watchStart = position;
	// 99 marks positions that no call has styled yet.
	watched.assign(static_cast<size_t>(Length() - position), 99);
}

int PatternDocument::LevelOf(Sci_Position line) const {
	const auto found = levels.find(line);
	// A line never set reads as 0x400, the base level, without being stored.
	return found == levels.end() ? 0x400 : found->second;
}

void PatternDocument::Violation(const std::string &what) const {
	// The cap keeps a repeated fault from filling memory.
	if (violations.size() < 5)
		violations.push_back(what);
}

Sci_Position SCI_METHOD PatternDocument::Length() const {
	return blocks * BlockLength();
}

void SCI_METHOD PatternDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	if (position < 0 || lengthRetrieve < 0 || position + lengthRetrieve > Length()) {
		Violation("GetCharRange(" + std::to_string(position) + ", " + std::to_string(lengthRetrieve) + ")");
		return;
	}
	for (Sci_Position i = 0; i < lengthRetrieve; ++i)
		buffer[i] = block[static_cast<size_t>((position + i) % BlockLength())];
}

Sci_Position SCI_METHOD PatternDocument::LineFromPosition(Sci_Position position) const {
	position = std::clamp<Sci_Position>(position, 0, Length());
	const Sci_Position inBlock = position % BlockLength();
	Sci_Position line = position / BlockLength() * linesPerBlock;
	for (Sci_Position i = 1; i < linesPerBlock; ++i)
		line += inBlock >= lineOffsets[i] ? 1 : 0;
	return line;
}

Sci_Position SCI_METHOD PatternDocument::LineStart(Sci_Position line) const {
	if (line <= 0)
		return 0;
	if (line >= blocks * linesPerBlock)
		return Length();
	return line / linesPerBlock * BlockLength() + lineOffsets[line % linesPerBlock];
}

int SCI_METHOD PatternDocument::GetLevel(Sci_Position line) const {
	return LevelOf(line);
}

int SCI_METHOD PatternDocument::SetLevel(Sci_Position line, int level) {
	// The line equal to blocks * linesPerBlock is allowed: it is the empty one after the last line
	// end.
	if (line < 0 || line > blocks * linesPerBlock) {
		Violation("SetLevel(" + std::to_string(line) + ")");
		return 0;
	}
	const int previous = LevelOf(line);
	levels[line] = level;
	return previous;
}

void SCI_METHOD PatternDocument::StartStyling(Sci_Position position) {
	stylingPosition = position;
}

// The lower bound matters as much as the end, since the buffer begins at watchStart and an earlier
// position would give a negative index.
bool PatternDocument::Styling(Sci_Position length) const {
	return stylingPosition >= watchStart && length >= 0 && stylingPosition + length <= Length();
}

bool SCI_METHOD PatternDocument::SetStyleFor(Sci_Position length, char style) {
	if (!Styling(length)) {
		Violation("SetStyleFor(" + std::to_string(length) + ") at " + std::to_string(stylingPosition));
		return false;
	}
	std::fill_n(watched.begin() + (stylingPosition - watchStart), length, style);
	stylingPosition += length;
	return true;
}

bool SCI_METHOD PatternDocument::SetStyles(Sci_Position length, const char *styles) {
	if (!Styling(length)) {
		Violation("SetStyles(" + std::to_string(length) + ") at " + std::to_string(stylingPosition));
		return false;
	}
	std::copy_n(styles, length, watched.begin() + (stylingPosition - watchStart));
	stylingPosition += length;
	return true;
}

int SCI_METHOD PatternDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	// The width is set before the range test, so the caller gets 1 even for a position outside the
	// document. The block is plain ASCII, so one byte is one character.
	if (pWidth)
		*pWidth = 1;
	if (position < 0 || position >= Length())
		return 0;
	return static_cast<unsigned char>(block[static_cast<size_t>(position % BlockLength())]);
}
