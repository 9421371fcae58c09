// A document of any size, even far beyond 4 GiB, that holds no text: it is
// one block of text repeated, so every byte, line number and line start is
// computed from the position. Styles are kept only for a window of positions
// that a test looks at, levels only for the lines that were written.
//
// Calls outside the host's contract (reads outside the document, styles at
// or past its end, levels of lines that do not exist) are counted as
// violations, as the strict test document does.
//
// The Windows host program (tests/wine) lexes beyond 4 GiB through the same
// document.
#pragma once

#include "IDocument.h"
#include "TestDocument.h"

#include <map>
#include <string>
#include <vector>

class SyntheticDocument : public IDocument {
public:
	static constexpr int baseLevel = 0x400;

	// The block must end with a line end, so that no line and no character
	// crosses from one copy of the block to the next.
	SyntheticDocument(const std::string &block, Sci_Position blockCount, int codePage = 0);

	Sci_Position BlockSize() const noexcept { return blockSize; }
	Sci_Position LinesPerBlock() const noexcept { return linesPerBlock; }

	// Styles are kept for [start, start + length); every other position that
	// is styled (inside the document) is counted as stray.
	void CaptureStyles(Sci_Position start, Sci_Position length);
	// Style of a captured position, or -1 when it was never styled.
	int CapturedStyle(Sci_Position position) const;
	Sci_Position StrayStyles() const noexcept { return strayStyles; }
	int StoredLevel(Sci_Position line) const;
	const std::vector<std::string> &Violations() const noexcept { return violations; }

	int SCI_METHOD Version() const override;
	void SCI_METHOD SetErrorStatus(int status) override;
	Sci_Position SCI_METHOD Length() const override;
	void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const override;
	char SCI_METHOD StyleAt(Sci_Position position) const override;
	Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override;
	Sci_Position SCI_METHOD LineStart(Sci_Position line) const override;
	int SCI_METHOD GetLevel(Sci_Position line) const override;
	int SCI_METHOD SetLevel(Sci_Position line, int level) override;
	int SCI_METHOD GetLineState(Sci_Position line) const override;
	int SCI_METHOD SetLineState(Sci_Position line, int state) override;
	void SCI_METHOD StartStyling(Sci_Position position) override;
	bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override;
	bool SCI_METHOD SetStyles(Sci_Position length, const char *styles) override;
	void SCI_METHOD DecorationSetCurrentIndicator(int indicator) override;
	void SCI_METHOD DecorationFillRange(Sci_Position position, int value, Sci_Position fillLength) override;
	void SCI_METHOD ChangeLexerState(Sci_Position start, Sci_Position end) override;
	int SCI_METHOD CodePage() const override;
	bool SCI_METHOD IsDBCSLeadByte(char ch) const override;
	const char *SCI_METHOD BufferPointer() override;
	int SCI_METHOD GetLineIndentation(Sci_Position line) override;
	Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override;
	Sci_Position SCI_METHOD GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const override;
	int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const override;

private:
	void Violation(std::string message) const;
	void Style(Sci_Position length, const char *styles, char style);
	Sci_Position LineCount() const noexcept { return blockCount * linesPerBlock + 1; }

	// One copy of the block as a document of its own: it answers the
	// characters and the line starts within a block.
	TestDocument blockDocument;
	Sci_Position blockSize;
	Sci_Position blockCount;
	Sci_Position linesPerBlock;
	Sci_Position length;
	Sci_Position captureStart = 0;
	std::vector<signed char> captured;
	Sci_Position strayStyles = 0;
	Sci_Position stylingPosition = 0;
	bool stylingStarted = false;
	std::map<Sci_Position, int> levels;
	mutable std::vector<std::string> violations;
};
