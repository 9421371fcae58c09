// A FastDocument read the way the editor's own document reads a character:
// an ASCII byte is answered at once, and only other bytes are decoded, by the
// FastDocument. FastDocument's GetCharacterAndWidth checks the position
// through a call and keeps the width in memory before it looks at the byte,
// which slows a walk of one call per character; through this view a walk and
// a multi-byte Lex show what the host's document allows. Every other call is
// the document model's over the FastDocument's own storage, so both share
// one text, its styles and its levels.
#pragma once

#include "FastDocument.h"

#include <cstddef>

extern template class DocumentModel<TextStorage &>;

class AsciiFirstDocument final : public DocumentModel<TextStorage &> {
public:
	explicit AsciiFirstDocument(FastDocument &document_) noexcept;

	int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const override;

private:
	const FastDocument &document;
	const unsigned char *text;
	std::size_t length;
};
