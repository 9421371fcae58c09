// A FastDocument read the way the editor's own document reads a character:
// an ASCII byte is answered at once, and only other bytes are decoded.
// The document model's GetCharacterAndWidth checks the position and keeps the
// width in a local before it looks at the byte, which slows a walk of one
// call per character; through this view a walk and a multi-byte Lex show
// what the host's document allows. It is the model over the FastDocument's
// own storage, so both share one text, its styles and its levels.
#pragma once

#include "FastDocument.h"

#include <cstddef>

extern template class DocumentModel<TextStorage &>;

class AsciiFirstDocument final : public DocumentModel<TextStorage &> {
public:
	explicit AsciiFirstDocument(FastDocument &document_) noexcept;

	int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const override;

private:
	const unsigned char *text;
	std::size_t length;
};
