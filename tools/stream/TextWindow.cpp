#include "TextWindow.h"

#include "LineShape.h"

#include <algorithm>
#include <cstring>

// Relies on size being declared before buffer: the raised size is then ready when the buffer is
// allocated.
TextWindow::TextWindow(size_t size_) : size(std::max(size_, minimumSize)), buffer(LineShape::standInRoom + size + 1) {
	data = buffer.data() + LineShape::standInRoom;
}

size_t TextWindow::ReadOnce(StreamDecoder &decoder) {
	if (atEnd || filled == size) {
		return 0;
	}
	const size_t count = decoder.Read(data + filled, size - filled);
	atEnd = count == 0;
	filled += count;
	return count;
}

void TextWindow::Consume(size_t count) noexcept {
	std::memmove(data, data + count, filled - count);
	filled -= count;
}

void TextWindow::Clear() noexcept {
	filled = 0;
	atEnd = false;
}

char *TextWindow::PutInFront(const char *line, size_t length) noexcept {
	std::memcpy(data - length, line, length);
	return data - length;
}
