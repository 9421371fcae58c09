#include "StreamDecoder.h"

#include "Utf16Text.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace {

// A UTF-16 unit of a printable ASCII character, low byte first.
constexpr bool IsAsciiUnit(unsigned char low, unsigned char high) noexcept {
	return low >= 0x20 && low < 0x7F && high == 0;
}

}

const char *ConvertedEncodingName(SourceEncoding encoding) noexcept {
	switch (encoding) {
	case SourceEncoding::Utf8WithMark:
		return "UTF-8 with byte-order mark";
	case SourceEncoding::Utf16LittleEndian:
		return "UTF-16 LE, converted to UTF-8";
	case SourceEncoding::Utf16BigEndian:
		return "UTF-16 BE, converted to UTF-8";
	case SourceEncoding::Utf16LittleEndianUnmarked:
		return "UTF-16 LE without byte-order mark, converted to UTF-8";
	case SourceEncoding::Utf16BigEndianUnmarked:
		return "UTF-16 BE without byte-order mark, converted to UTF-8";
	case SourceEncoding::Plain:
		break;
	}
	return nullptr;
}

StreamDecoder::StreamDecoder(ByteSource &source_) : source(source_), input(inputBufferSize) {
}

// Moves the unread bytes to the front and reads more after them; answers
// false when the source has nothing more.
bool StreamDecoder::Refill() {
	if (ended) {
		return false;
	}
	const size_t remaining = inputEnd - inputStart;
	std::memmove(input.data(), input.data() + inputStart, remaining);
	inputStart = 0;
	inputEnd = remaining;
	const size_t count = source.Read(input.data() + inputEnd, input.size() - inputEnd);
	if (count == 0) {
		ended = true;
		return false;
	}
	inputEnd += count;
	return true;
}

// Reads until the first four bytes are known (a pipe may deliver fewer at
// a time) and consumes a byte-order mark. UTF-16 without a mark shows itself
// in a GEDCOM file by its first two characters, ASCII with a zero byte each
// (a level and a space); an editor that guesses encodings sees the same.
void StreamDecoder::DetectMark() {
	while (inputEnd - inputStart < 4 && Refill()) {
	}
	const unsigned char *bytes = reinterpret_cast<const unsigned char *>(input.data() + inputStart);
	const size_t available = inputEnd - inputStart;
	if (available >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
		encoding = SourceEncoding::Utf8WithMark;
		inputStart += 3;
	} else if (available >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
		encoding = SourceEncoding::Utf16LittleEndian;
		inputStart += 2;
	} else if (available >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
		encoding = SourceEncoding::Utf16BigEndian;
		inputStart += 2;
	} else if (available >= 4 && IsAsciiUnit(bytes[0], bytes[1]) && IsAsciiUnit(bytes[2], bytes[3])) {
		encoding = SourceEncoding::Utf16LittleEndianUnmarked;
	} else if (available >= 4 && IsAsciiUnit(bytes[1], bytes[0]) && IsAsciiUnit(bytes[3], bytes[2])) {
		encoding = SourceEncoding::Utf16BigEndianUnmarked;
	}
}

void StreamDecoder::Emit(const char32_t *characters, int count) noexcept {
	pendingStart = 0;
	pendingEnd = 0;
	for (int i = 0; i < count; i++) {
		pendingEnd += static_cast<size_t>(Utf8Text::Encode(characters[i], pendingOut + pendingEnd));
	}
}

size_t StreamDecoder::Read(char *out, size_t capacity) {
	if (!started) {
		started = true;
		DetectMark();
	}
	if (encoding != SourceEncoding::Plain && encoding != SourceEncoding::Utf8WithMark) {
		return ReadUtf16(out, capacity);
	}
	size_t written = 0;
	if (inputStart < inputEnd) {
		written = std::min(capacity, inputEnd - inputStart);
		std::memcpy(out, input.data() + inputStart, written);
		inputStart += written;
	}
	// Once the first bytes are gone, plain text goes straight to the caller;
	// one read at a time, so that text from a slow pipe is not held back.
	if (written == 0 && !ended) {
		const size_t count = source.Read(out + written, capacity - written);
		ended = count == 0;
		written += count;
	}
	return written;
}

size_t StreamDecoder::ReadUtf16(char *out, size_t capacity) {
	const bool bigEndian =
		encoding == SourceEncoding::Utf16BigEndian || encoding == SourceEncoding::Utf16BigEndianUnmarked;
	size_t written = 0;
	char32_t characters[2];
	while (written < capacity) {
		if (pendingStart < pendingEnd) {
			const size_t count = std::min(capacity - written, pendingEnd - pendingStart);
			std::memcpy(out + written, pendingOut + pendingStart, count);
			pendingStart += count;
			written += count;
			continue;
		}
		if (inputEnd - inputStart < 2 && !Refill()) {
			int count = pairing.Finish(characters[0]) ? 1 : 0;
			if (inputEnd - inputStart == 1) {
				// A dangling odd byte.
				inputStart = inputEnd;
				characters[count++] = Utf16Text::replacementCharacter;
			}
			if (count == 0) {
				break;
			}
			Emit(characters, count);
			continue;
		}
		if (inputEnd - inputStart < 2) {
			continue;
		}
		const auto *bytes = reinterpret_cast<const unsigned char *>(input.data() + inputStart);
		inputStart += 2;
		Emit(characters, pairing.Take(Utf16Text::UnitAt(bytes, bigEndian), characters));
	}
	return written;
}
