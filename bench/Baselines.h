// The fastest that any lexer or folder can be on the host's document
// interface, measured in the same run as ours so that results are ratios.
#pragma once

#include "IDocument.h"

namespace Baselines {

// Reads the document through GetCharRange in blocks of 4000 bytes, gives every
// byte a style from a 256-entry table and hands the styles back through
// SetStyles in blocks of 3999: the limit for an 8-bit lexer.
void ReadClassifyStyle(IDocument &document) noexcept;

// ReadClassifyStyle that also asks the document for the start of the next
// line at every line end, as a lexer that follows lines through LineStart
// must: the limit for such a lexer, which a document of very short lines
// lowers.
void ReadClassifyStyleAskingLineStarts(IDocument &document) noexcept;

// Walks the document with GetCharacterAndWidth and nothing else: the limit
// for a lexer of a multi-byte document. Answers the sum of the characters
// so that the walk cannot be optimised away. Over a FastDocument it is the
// baseline (b); over an AsciiFirstDocument, which answers ASCII as cheaply as
// the editor, it is (b').
long long CharacterWalk(IDocument &document) noexcept;

// CharacterWalk that also asks for the start of the next line at every
// line end: the calls that a multi-byte Lex makes, and nothing else.
long long CharacterWalkAskingLineStarts(IDocument &document) noexcept;

// Reads the document in blocks of 4000 bytes, finds the line ends (CR, LF,
// CR LF) and calls SetLevel once per line: the limit for folding.
void LineEndsSetLevel(IDocument &document) noexcept;

}
