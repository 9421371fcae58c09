// Turns the bytes of a file into document text the way an editor opens it,
// but piece by piece: a UTF-8 byte-order mark is removed, UTF-16 with a
// byte-order mark (or that begins with ASCII characters in UTF-16) is
// converted to UTF-8 as it streams past, and anything else passes through
// unchanged.
#pragma once

#include "ByteSource.h"
#include "Utf16Text.h"

#include <cstddef>
#include <vector>

enum class SourceEncoding {
	Plain,
	Utf8WithMark,
	Utf16LittleEndian,
	Utf16BigEndian,
	Utf16LittleEndianUnmarked,
	Utf16BigEndianUnmarked,
};

// How the text was made, e.g. "UTF-16 LE, converted to UTF-8"; null for
// Plain, whose reading the caller decides.
const char *ConvertedEncodingName(SourceEncoding encoding) noexcept;

class StreamDecoder {
public:
	static constexpr size_t inputBufferSize = 64 * 1024;

	explicit StreamDecoder(ByteSource &source);

	// Writes up to capacity bytes of text to out; answers 0 only at the end.
	size_t Read(char *out, size_t capacity);
	// Known after the first Read.
	SourceEncoding Encoding() const noexcept { return encoding; }

private:
	void DetectMark();
	bool Refill();
	size_t ReadUtf16(char *out, size_t capacity);
	void Emit(const char32_t *characters, int count) noexcept;

	ByteSource &source;
	SourceEncoding encoding = SourceEncoding::Plain;
	bool started = false;
	bool ended = false;
	std::vector<char> input;
	size_t inputStart = 0;
	size_t inputEnd = 0;
	Utf16Text::UnitPairing pairing;
	// Up to two converted characters that did not fit the caller's buffer yet.
	char pendingOut[8] = {};
	size_t pendingStart = 0;
	size_t pendingEnd = 0;
};
