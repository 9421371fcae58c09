// A document as fast as the editor's own: one contiguous text buffer, a
// line-start index, a style byte per position and a fold level per line.
// Benchmarks and the allocation test run the lexer over it, so that what is
// measured is the lexer and not a document that logs or allocates.
#pragma once

#include <string>
#include <vector>

#include "IDocument.h"

class FastDocument final : public IDocument {
public:
	static constexpr int defaultLevel = 0x400;

	FastDocument(std::string text_, int codePage_);

	// Sets every style to 0 and every level to the default, as a fresh
	// document has them.
	void Reset() noexcept;

	const std::string &Text() const noexcept {
		return text;
	}
	const std::vector<char> &Styles() const noexcept {
		return styles;
	}
	const std::vector<int> &Levels() const noexcept {
		return levels;
	}
	Sci_Position LineCount() const noexcept {
		return static_cast<Sci_Position>(lineStarts.size());
	}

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
	int Utf8CharacterAndWidth(Sci_Position position, Sci_Position &width) const noexcept;
	int DoubleByteCharacterAndWidth(Sci_Position position, Sci_Position &width) const noexcept;
	bool IsLeadByte(unsigned char ch) const noexcept;

	std::string text;
	int codePage;
	std::vector<Sci_Position> lineStarts;
	std::vector<char> styles;
	std::vector<int> levels;
	std::vector<int> lineStates;
	Sci_Position stylingPosition = 0;
};
