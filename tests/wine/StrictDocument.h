// The editor's document as the lexer sees it, kept strict: every argument
// that lies outside what the editor's own document accepts is recorded as a
// violation, and so is every call of an operation that a lexer has no reason
// to make. Lines end at CR, LF or CR LF; levels start at 0x400.
#pragma once

#include "IDocument.h"

#include <set>
#include <string>
#include <vector>

class StrictDocument : public IDocument {
public:
	static constexpr int baseLevel = 0x400;
	// Style bytes that no Lex call has written yet.
	static constexpr char unstyled = 99;

	explicit StrictDocument(std::string text, int codePage = 0);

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

	const std::string &Text() const { return text; }
	const std::string &Styles() const { return styles; }
	const std::vector<int> &Levels() const { return levels; }
	Sci_Position LineCount() const { return static_cast<Sci_Position>(lineStarts.size()); }
	// The first few violations, and the names of operations called outside
	// the lexer's documented set.
	const std::vector<std::string> &Violations() const { return violations; }
	const std::set<std::string> &OtherCalls() const { return otherCalls; }
	void ResetStyles();

private:
	void Violation(const std::string &what) const;
	void Other(const char *operation) const;

	std::string text;
	int codePage;
	std::vector<Sci_Position> lineStarts;
	std::string styles;
	std::vector<int> levels;
	Sci_Position stylingPosition = -1;
	mutable std::vector<std::string> violations;
	mutable std::set<std::string> otherCalls;
};
