/*
 * Answers ASCII characters straight from the FastDocument's buffer and passes every other position
 * on to the FastDocument; pointer and length are taken once, so the text must stay unchanged while
 * the view is in use.
 */
#include "AsciiFirstDocument.h"

template class DocumentModel<TextStorage &>;

AsciiFirstDocument::AsciiFirstDocument(FastDocument &document_) noexcept :
	DocumentModel(document_.Storage()), document(document_), text(reinterpret_cast<const unsigned char *>(document_.Text().data())),
	length(document_.Text().size()) {
}

int SCI_METHOD AsciiFirstDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	// One unsigned comparison rejects negative positions as well.
	if (static_cast<std::size_t>(position) < length && text[position] < 0x80) {
		if (pWidth)
			*pWidth = 1;
		return text[position];
	}
	return document.GetCharacterAndWidth(position, pWidth);
}
