/*
 * Resolves a catalogue index to a factory that allocates lexers.
 */
#include "LexerCatalogue.h"

#include <new>

#include "GedcomLineLexer.h"

LexerFactoryFunction FactoryAt(unsigned int index) noexcept {
	return index == 0 ? NewGedcomLineLexer : nullptr;
}

ILexer5 *NewGedcomLineLexer() noexcept {
	// A throwing new would terminate the host under noexcept.
	return new (std::nothrow) GedcomLineLexer();
}
