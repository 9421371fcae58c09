// The library's one-entry lexer catalogue and the helpers behind its exports.
#pragma once

#include "ILexer5.h"
#include "LexerName.h"

// The catalogue entry at index: NewGedcomLineLexer for 0, null otherwise.
LexerFactoryFunction FactoryAt(unsigned int index) noexcept;

// A new GEDCOM lexer on the heap, owned by the caller until Release;
// null when it cannot be allocated.
ILexer5 *NewGedcomLineLexer() noexcept;

// Copies text with its terminator into a caller's buffer of bufferLength
// units, cut to fit and always terminated at the last unit. A buffer length
// below 1 leaves no unit to terminate, so nothing is written.
template <typename Unit>
void BoundedCopy(Unit *buffer, int bufferLength, const Unit *text) noexcept {
	if (!buffer || bufferLength < 1)
		return;
	for (int i = 0; i < bufferLength; i++) {
		buffer[i] = text[i];
		if (text[i] == 0)
			break;
	}
	buffer[bufferLength - 1] = 0;
}
