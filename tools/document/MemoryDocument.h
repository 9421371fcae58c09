// A text held in memory behind the editor's document interface, so that a
// lexer library can be driven without an editor. The text stays with its
// owner (a whole file in the viewer, one block of lines after another in the
// checker); the document adds the line index, a style per byte and a fold
// level and line state per line, in vectors that Reset reuses. It answers as
// the editor's own document does (see DocumentModel.h), and counts the writes
// that a lexer makes outside the text: the editor drops them silently, a
// checker wants to know of them.
#pragma once

#include "EditorDocument.h"

#include <string>

class MemoryDocument final : public EditorDocument {
public:
	// An empty document, to be pointed at a text with Reset.
	MemoryDocument() = default;
	// codePage is 0 for an 8-bit document, 65001 for UTF-8 or a double-byte
	// code page such as 932; any other value is read one byte per character.
	MemoryDocument(const std::string &text, int codePage);
	// The document would outlive a temporary text.
	MemoryDocument(std::string &&text, int codePage) = delete;

	// Shows text[0..length) from now on, with styles, levels and line states
	// as the editor has them for a new text. The text must stay unchanged
	// while the document is in use.
	void Reset(const char *text, Sci_Position length, int codePage);

	const char *Text() const noexcept {
		return storage.Buffer();
	}
	const char *Styles() const noexcept {
		return storage.Styles().data();
	}
};
