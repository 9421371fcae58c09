// A whole text held in memory behind the editor's document interface, so that
// a lexer library can be driven without an editor. It answers the way the
// editor's own document does: lines end at CR, LF or CR LF, a line past the
// last starts at the length, fold levels default to 0x400, and in a UTF-8
// document an invalid byte reads as 0xDC80 plus the byte with width 1.
#pragma once

#include "IDocument.h"

#include <string>
#include <vector>

class MemoryDocument final : public IDocument {
public:
	static constexpr int foldLevelBase = 0x400;
	static constexpr int utf8CodePage = 65001;

	// codePage is 0 for an 8-bit document or 65001 for UTF-8; any other value
	// is reported as given and read one byte per character.
	MemoryDocument(std::string text, int codePage);

	const std::string &Text() const noexcept { return text; }
	Sci_Position LineCount() const noexcept { return static_cast<Sci_Position>(lineStarts.size()); }
	// Styles and fold levels that a lexer tried to write outside the document;
	// the editor drops such writes silently, a checker wants to know of them.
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
	bool ValidLine(Sci_Position line) const noexcept;
	unsigned char ByteAt(Sci_Position position) const noexcept;
	void StoreStyle(Sci_Position position, char style) noexcept;

	std::string text;
	int codePage;
	std::vector<Sci_Position> lineStarts;
	std::vector<char> styles;
	std::vector<int> levels;
	std::vector<int> lineStates;
	Sci_Position stylingPosition = 0;
	Sci_Position strayWrites = 0;
	int errorStatus = 0;
};
