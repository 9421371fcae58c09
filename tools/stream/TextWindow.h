// A fixed window over a decoded text, which the tools fill from the front of
// what is still to come and empty from the front of what they have used: a
// file of any size passes through it. There is room before the window for a
// short stand-in line and one byte after it for a line end.
#pragma once

#include "StreamDecoder.h"

#include <cstddef>
#include <vector>

struct TextWindow {
	// The smallest window; a smaller size asked for is taken as this one.
	static constexpr size_t minimumSize = 16;

	explicit TextWindow(size_t size);
	TextWindow(const TextWindow &) = delete;
	TextWindow &operator=(const TextWindow &) = delete;

	// Reads once into the free part and answers how many bytes came; at the
	// end of the text none come and atEnd is set.
	size_t ReadOnce(StreamDecoder &decoder);
	// Drops the first count bytes.
	void Consume(size_t count) noexcept;
	void Clear() noexcept;
	// Copies the stand-in line[0..length), which fits the room before the
	// window, right in front of data and answers where it begins.
	char *PutInFront(const char *line, size_t length) noexcept;
	bool Full() const noexcept { return filled == size; }

	const size_t size;
	std::vector<char> buffer;
	char *data = nullptr;
	size_t filled = 0;
	bool atEnd = false;
};
