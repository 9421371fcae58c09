// A generated document of any length: the same three GEDCOM lines over and
// over, answered by arithmetic. Styles and levels are kept only from a
// watched position on, so a document of several GiB costs nothing.
#pragma once

#include "IDocument.h"

#include <map>
#include <string>
#include <vector>

// Meant to be used in a fixed order: construct with a block count, call WatchFrom, hand the
// document to Lex and Fold, then read WatchedStyles, LevelOf and Violations.
class PatternDocument : public IDocument {
public:
	explicit PatternDocument(long long blocks);

	const std::string &Text() const;
	// Blocks count from 0, so BlockStart(2) is 110 with blocks of 55 bytes.
	Sci_Position BlockStart(long long block) const;
	void WatchFrom(Sci_Position position);
	// Index 0 is the position given to WatchFrom, not the start of the document. The reference
	// shows later styling too, and another WatchFrom resets the contents.
	const std::string &WatchedStyles() const { return watched; }
	int LevelOf(Sci_Position line) const;
	const std::vector<std::string> &Violations() const { return violations; }

	int SCI_METHOD Version() const override { return 2; }
	void SCI_METHOD SetErrorStatus(int) override {}
	Sci_Position SCI_METHOD Length() const override;
	void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const override;
	// Answers 0 even after styling; what was set can be read only through WatchedStyles.
	char SCI_METHOD StyleAt(Sci_Position) const override { return 0; }
	Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override;
	Sci_Position SCI_METHOD LineStart(Sci_Position line) const override;
	int SCI_METHOD GetLevel(Sci_Position line) const override;
	int SCI_METHOD SetLevel(Sci_Position line, int level) override;
	// Line states are not kept: whatever SetLineState is given, this answers 0.
	int SCI_METHOD GetLineState(Sci_Position) const override { return 0; }
	int SCI_METHOD SetLineState(Sci_Position, int) override { return 0; }
	void SCI_METHOD StartStyling(Sci_Position position) override;
	bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override;
	bool SCI_METHOD SetStyles(Sci_Position length, const char *styles) override;
	void SCI_METHOD DecorationSetCurrentIndicator(int) override {}
	void SCI_METHOD DecorationFillRange(Sci_Position, int, Sci_Position) override {}
	void SCI_METHOD ChangeLexerState(Sci_Position, Sci_Position) override {}
	int SCI_METHOD CodePage() const override { return 0; }
	bool SCI_METHOD IsDBCSLeadByte(char) const override { return false; }
	// There is no contiguous text to point to, so a reader has to use GetCharRange or
	// GetCharacterAndWidth.
	const char *SCI_METHOD BufferPointer() override { return nullptr; }
	int SCI_METHOD GetLineIndentation(Sci_Position) override { return 0; }
	Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override { return LineStart(line + 1); }
	Sci_Position SCI_METHOD GetRelativePosition(Sci_Position start, Sci_Position offset) const override { return start + offset; }
	int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const override;

private:
	bool Styling(Sci_Position length) const;
	void Violation(const std::string &what) const;

	long long blocks;
	Sci_Position watchStart = 0;
	// Lies below any valid watchStart, so styling without a StartStyling before it is refused as a
	// violation.
	Sci_Position stylingPosition = -1;
	std::string watched;
	// Gets an entry only for lines passed to SetLevel, on either side of the watched position, so
	// its size follows the folded range and not the document.
	std::map<Sci_Position, int> levels;
	// Mutable because const calls such as GetCharRange report violations as well.
	mutable std::vector<std::string> violations;
	mutable std::string text;
};
