// The GEDCOM lexer: styles each line by its field shape and folds by level.
#pragma once

#include "CommonLexer.h"
#include "GedcomLineRules.h"

#ifdef KINTRELLIS_LINE_MACHINE_SWITCH
// Only in the engine that tests build to compare the two ways of Lex: false
// makes Lex style every character by its step, without the line machine.
extern bool lexWithLineMachine;
#endif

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
