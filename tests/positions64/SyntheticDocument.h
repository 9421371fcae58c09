// A document of any size, even far beyond 4 GiB, that holds no text: it is
// one block of text repeated, so every byte, line number and line start is
// computed from the position. Styles are kept only for a window of positions
// that a test looks at, levels and line states only for the lines that were
// written. It answers as the editor's document does (the document model over
// a RepeatedBlock), and checks every call against the host's contract as the
// strict test document does, counting the ones outside it as violations.
//
// The Windows host program (tests/wine) lexes beyond 4 GiB through the same
// document.
#pragma once

#include "DocumentContract.h"
#include "DocumentModel.h"
#include "TextStorage.h"

#include <map>
#include <string>
#include <vector>

// The storage of the document model: blockCount copies of one block.
class RepeatedBlock {
public:
	RepeatedBlock(const std::string &block, Sci_Position blockCount, int codePage);

	Sci_Position BlockSize() const noexcept { return blockSize; }
	Sci_Position LinesPerBlock() const noexcept { return linesPerBlock; }

	// Styles are kept for [start, start + length); every other position that
	// is styled (inside the document) is counted as stray.
	void CaptureStyles(Sci_Position start, Sci_Position length);
	// Style of a captured position, or -1 when it was never styled.
	int CapturedStyle(Sci_Position position) const;
	Sci_Position StrayStyles() const noexcept { return strayStyles; }

	// What the document model asks; see TextStorage.
	Sci_Position Length() const noexcept { return length; }
	int CodePage() const noexcept { return block.CodePage(); }
	Sci_Position LineCount() const noexcept { return blockCount * linesPerBlock + 1; }
	Sci_Position LineOf(Sci_Position position) const noexcept;
	Sci_Position StartOf(Sci_Position line) const noexcept;
	unsigned char ByteAt(Sci_Position position) const noexcept { return block.ByteAt(position % blockSize); }
	// No character crosses from one copy of the block to the next, so the
	// block answers for every copy.
	int CharacterAt(Sci_Position position, Sci_Position &width) const noexcept {
		return block.CharacterAt(position % blockSize, width);
	}
	void CopyText(char *buffer, Sci_Position position, Sci_Position count) const noexcept;
	// There is no buffer to point at.
	const char *Buffer() const noexcept { return nullptr; }
	char StyleAt(Sci_Position position) const noexcept;
	void FillStyles(Sci_Position first, Sci_Position count, char style) noexcept;
	void CopyStyles(Sci_Position first, const char *from, Sci_Position count) noexcept;
	int LevelOf(Sci_Position line) const;
	int ExchangeLevel(Sci_Position line, int level);
	int LineStateOf(Sci_Position line) const;
	int ExchangeLineState(Sci_Position line, int state);

private:
	void Style(Sci_Position position, char style) noexcept;

	// One copy of the block, with its line starts.
	TextStorage block;
	Sci_Position blockSize;
	Sci_Position blockCount;
	Sci_Position linesPerBlock;
	Sci_Position length;
	Sci_Position captureStart = 0;
	std::vector<signed char> captured;
	Sci_Position strayStyles = 0;
	std::map<Sci_Position, int> levels;
	std::map<Sci_Position, int> lineStates;
};

extern template class DocumentModel<RepeatedBlock, true>;

class SyntheticDocument : public DocumentModel<RepeatedBlock, true> {
public:
	// The block must end with a line end, so that no line and no character
	// crosses from one copy of the block to the next.
	SyntheticDocument(const std::string &block, Sci_Position blockCount, int codePage = 0);

	Sci_Position BlockSize() const noexcept { return storage.BlockSize(); }
	Sci_Position LinesPerBlock() const noexcept { return storage.LinesPerBlock(); }
	void CaptureStyles(Sci_Position start, Sci_Position length) { storage.CaptureStyles(start, length); }
	int CapturedStyle(Sci_Position position) const { return storage.CapturedStyle(position); }
	Sci_Position StrayStyles() const noexcept { return storage.StrayStyles(); }
	// The level of a line as stored, without a check of the contract.
	int StoredLevel(Sci_Position line) const { return storage.LevelOf(line); }
	const std::vector<std::string> &Violations() const noexcept { return contract.Violations(); }

protected:
	void Before(const DocumentCall &call) const override;

private:
	DocumentContract contract;
};
