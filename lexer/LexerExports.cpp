// The five exported functions of the lexer-library protocol.
#include "LexerExports.h"

#include "LexerCatalogue.h"

namespace {
#if defined(_WIN32)
constexpr StatusTextUnit statusText[] = L"GEDCOM file";
#else
constexpr StatusTextUnit statusText[] = u"GEDCOM file";
#endif
}

KINTRELLIS_LEXER_EXPORT int SCI_METHOD GetLexerCount() noexcept {
	return 1;
}

KINTRELLIS_LEXER_EXPORT void SCI_METHOD GetLexerName(unsigned int, char *name, int buflength) noexcept {
	BoundedCopy(name, buflength, gedcomLexerName);
}

KINTRELLIS_LEXER_EXPORT void SCI_METHOD GetLexerStatusText(unsigned int, StatusTextUnit *desc, int buflength) noexcept {
	BoundedCopy(desc, buflength, statusText);
}

KINTRELLIS_LEXER_EXPORT LexerFactoryFunction SCI_METHOD GetLexerFactory(unsigned int index) noexcept {
	return FactoryAt(index);
}

KINTRELLIS_LEXER_EXPORT ILexer5 *SCI_METHOD CreateLexer(const char *name) noexcept {
	if (!name)
		return nullptr;
	// Seven bytes: the six letters and the terminator, so neither a longer
	// nor a shorter text matches, and nothing past the caller's zero is read.
	for (int i = 0; i < 7; i++) {
		if (name[i] != gedcomLexerName[i])
			return nullptr;
	}
	const LexerFactoryFunction factory = FactoryAt(0);
	return factory ? factory() : nullptr;
}
