#include "FastDocument.h"

#include <utility>

FastDocument::FastDocument(std::string text_, int codePage_) : EditorDocument(std::move(text_), codePage_) {
}

void FastDocument::Reset() noexcept {
	storage.Clear();
	RestartStyling();
}
