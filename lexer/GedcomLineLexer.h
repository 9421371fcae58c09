// The GEDCOM lexer: styles each line by its field shape and folds by level.
#pragma once

#include "CommonLexer.h"

// Where the scanner stands within the current GEDCOM line.
enum LineProgress : int {
	ExpectLevel = 0,
	InLevel = 1,
	AfterLevel = 2,
	InXref = 3,
	AfterXref = 4,
	InTag = 5,
	InUserTag = 6,
	AfterTag = 7,
	InEscape = 8,
	AfterEscape = 9,
	InPointer = 10,
	AfterPointer = 11,
	InValue = 12,
	LineInvalid = 13,
};

class GedcomLineLexer : public CommonLexer {
public:
	static constexpr int lexerIdentifier = 1000;

	GedcomLineLexer() noexcept;

	int SCI_METHOD Version() const noexcept override;
	void SCI_METHOD Lex(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle, IDocument *pAccess) noexcept override;
	void SCI_METHOD Fold(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle, IDocument *pAccess) noexcept override;
	const char *SCI_METHOD PropertyGet(const char *key) noexcept override;
	~GedcomLineLexer() override;

	// Read by tests; only Lex changes it.
	int LineProgressCode() const noexcept {
		return lineProgress;
	}

private:
	int lineProgress;
};
