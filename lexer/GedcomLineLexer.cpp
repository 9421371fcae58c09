/*
 * Builds the GEDCOM lexer without a style table, so NamedStyles is 0 and style look-ups give empty
 * text.
 */
#include "GedcomLineLexer.h"

#include "LexerCatalogue.h"

GedcomLineLexer::GedcomLineLexer() noexcept :
	CommonLexer(gedcomLexerName, lexerIdentifier, nullptr, 0), lineProgress(ExpectLevel) {
}

GedcomLineLexer::~GedcomLineLexer() = default;

int SCI_METHOD GedcomLineLexer::Version() const noexcept {
	return 2;
}

const char *SCI_METHOD GedcomLineLexer::PropertyGet(const char *) noexcept {
	return "";
}
