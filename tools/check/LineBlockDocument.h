// A block of whole lines shown to the lexer as a document of its own. The
// text stays in the caller's buffer; the document only adds the line index
// and a style per byte, and is reused block after block, so checking a file
// of any size needs no more memory than one block.
#pragma once

#include "IDocument.h"

#include <vector>

class LineBlockDocument final : public IDocument {
public:
	static constexpr int foldLevelBase = 0x400;
	static constexpr int utf8CodePage = 65001;

	// text[0..length) must stay unchanged while the document is in use.
	void Reset(const char *text, Sci_Position length, int codePage);

	const char *Text() const noexcept { return text; }
	const char *Styles() const noexcept { return styles.data(); }
	// Lines that begin in the block, a last empty one after a final line end
	// included, as the editor counts them.
	Sci_Position LineCount() const noexcept { return static_cast<Sci_Position>(lineStarts.size()); }
	// Styles that the lexer tried to write outside the block.
	Sci_Position StrayWrites() const noexcept { return strayWrites; }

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
	Sci_Position ClampedRun(Sci_Position length) noexcept;

	const char *text = "";
	Sci_Position length = 0;
	int codePage = 0;
	std::vector<Sci_Position> lineStarts{0};
	std::vector<char> styles;
	Sci_Position stylingPosition = 0;
	Sci_Position strayWrites = 0;
	int errorStatus = 0;
};
