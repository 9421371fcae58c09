// A document as fast as the editor's own: the editor's document model over a
// text it keeps in one contiguous buffer, with a line-start index, a style
// byte per position and a fold level per line. Benchmarks and the allocation
// test run the lexer over it, so that what is measured is the lexer and not a
// document that logs or allocates.
//
// One call differs on purpose: GetCharacterAndWidth costs what the
// benchmarks' multi-byte figures (the walk (b) and Lex over this document)
// have always been measured with. It checks the position through a call and
// keeps the width in memory, and decodes a byte above ASCII through a second
// call, as the model's answer inlined would not; AsciiFirstDocument shows
// what the cheaper read allows.
#pragma once

#include <string>
#include <vector>

#include "EditorDocument.h"

class FastDocument final : public EditorDocument {
public:
	FastDocument(std::string text, int codePage);

	// Sets every style to 0 and every level to the default, as a fresh
	// document has them.
	void Reset() noexcept;

	const std::string &Text() const noexcept {
		return storage.KeptText();
	}
	// A copy of the styles, one per position.
	std::vector<char> Styles() const {
		return std::vector<char>(storage.Styles().begin(), storage.Styles().end());
	}
	const std::vector<int> &Levels() const noexcept {
		return storage.Levels();
	}
	// For a second view of the same text, styles and levels.
	TextStorage &Storage() noexcept {
		return storage;
	}

	int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const override;

private:
	[[gnu::noinline]] Sci_Position TextLength() const noexcept;
	[[gnu::noinline]] int CharacterAboveAscii(Sci_Position position, Sci_Position &width) const noexcept;
};
