/*
 * Each new text goes to the storage first, then the styling position and stray count restart.
 */
#include "MemoryDocument.h"

MemoryDocument::MemoryDocument(const std::string &text_, int codePage_) {
	Reset(text_.c_str(), static_cast<Sci_Position>(text_.size()), codePage_);
}

void MemoryDocument::Reset(const char *text_, Sci_Position length_, int codePage_) {
	storage.Show(text_, length_, codePage_);
	RestartStyling();
}
