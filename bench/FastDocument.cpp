/*
 * Gives the document model a text that can be reset between runs, and a character read that sends
 * the bounds check and bytes from 0x80 up through separate calls.
 */
#include "FastDocument.h"

#include <utility>

FastDocument::FastDocument(std::string text_, int codePage_) : EditorDocument(std::move(text_), codePage_) {
}

void FastDocument::Reset() noexcept {
	storage.Clear();
	RestartStyling();
}

int SCI_METHOD FastDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	// These stand for a position outside the text: character 0, width 1.
	Sci_Position width = 1;
	int character = 0;
	if (position >= 0 && position < TextLength()) {
		const unsigned char lead = storage.ByteAt(position);
		character = lead < 0x80 ? lead : CharacterAboveAscii(position, width);
	}
	if (pWidth)
		*pWidth = width;
	return character;
}

Sci_Position FastDocument::TextLength() const noexcept {
	return storage.Length();
}

int FastDocument::CharacterAboveAscii(Sci_Position position, Sci_Position &width) const noexcept {
	return storage.CharacterAt(position, width);
}
