#include "StreamDecoder.h"

#include "Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) noexcept {
	return unit >= 0xD800 && unit < 0xDC00;
}

constexpr bool IsLowSurrogate(char32_t unit) noexcept {
	return unit >= 0xDC00 && unit < 0xE000;
}

// A UTF-16 unit of a printable ASCII character, low byte first.
constexpr bool IsAsciiUnit(unsigned char low, unsigned char high) noexcept {
	return low >= 0x20 && low < 0x7F && high == 0;
}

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
bool StreamDecoder::DetectMark() {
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
	return true;
}

void StreamDecoder::Emit(char32_t code) noexcept {
	pendingStart = 0;
	pendingEnd = static_cast<size_t>(Utf8Text::Encode(code, pendingOut));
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
	// Once the first bytes are gone, plain text goes straight to the caller.
	if (written < capacity && !ended) {
		const size_t count = source.Read(out + written, capacity - written);
		ended = count == 0;
		written += count;
	}
	return written;
}

// Unpaired surrogates and a dangling odd byte become U+FFFD rather than being
// dropped, so the text keeps a trace of every damaged place.
size_t StreamDecoder::ReadUtf16(char *out, size_t capacity) {
	const bool bigEndian =
		encoding == SourceEncoding::Utf16BigEndian || encoding == SourceEncoding::Utf16BigEndianUnmarked;
	size_t written = 0;
	while (written < capacity) {
		if (pendingStart < pendingEnd) {
			const size_t count = std::min(capacity - written, pendingEnd - pendingStart);
			std::memcpy(out + written, pendingOut + pendingStart, count);
			pendingStart += count;
			written += count;
			continue;
		}
		if (inputEnd - inputStart < 2 && !Refill()) {
			if (inputEnd - inputStart == 1) {
				inputStart = inputEnd;
				pendingHigh = 0;
				Emit(replacementCharacter);
			} else if (pendingHigh != 0) {
				pendingHigh = 0;
				Emit(replacementCharacter);
			} else {
				break;
			}
			continue;
		}
		if (inputEnd - inputStart < 2) {
			continue;
		}
		const auto first = static_cast<unsigned char>(input[inputStart]);
		const auto second = static_cast<unsigned char>(input[inputStart + 1]);
		const char32_t unit = bigEndian ? (first << 8) | second : (second << 8) | first;
		if (pendingHigh != 0) {
			const char32_t high = pendingHigh;
			pendingHigh = 0;
			if (IsLowSurrogate(unit)) {
				inputStart += 2;
				Emit(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
			} else {
				// The unit itself is read again on the next round.
				Emit(replacementCharacter);
			}
			continue;
		}
		inputStart += 2;
		if (IsHighSurrogate(unit)) {
			pendingHigh = unit;
		} else {
			Emit(IsLowSurrogate(unit) ? replacementCharacter : unit);
		}
	}
	return written;
}
