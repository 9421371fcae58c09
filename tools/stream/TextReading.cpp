/*
 * Settles whether a text is UTF-8 or 8-bit, and moves that answer as the window moves.
 * DecideAhead, where used, comes before Choose, whose code page holds until LeaveUtf8 drops it.
 * Choose also primes the validator that Watch goes on feeding, so the bytes must reach both in
 * text order. A fault that Watch finds is kept as a window offset, which Consumed must shift with
 * each drop.
 */
#include "TextReading.h"

#include "MemoryDocument.h"

#include <algorithm>

bool TextReading::IsUtf8() const noexcept {
	return codePage == MemoryDocument::utf8CodePage;
}

bool TextReading::DecideAhead(ByteSource &source, TextWindow &window) {
	StreamDecoder decoder(source);
	Utf8Text::Validator validator;
	bool valid = true;
	size_t count = decoder.Read(window.data, window.size);
	if (decoder.Encoding() == SourceEncoding::Plain) {
		while (count > 0 && valid) {
			// The window is scratch space here: its filled count stays untouched, so the real pass
			// after the rewind starts with it as it was.
			valid = validator.Feed(window.data, count) == Utf8Text::Validator::allValid;
			count = valid ? decoder.Read(window.data, window.size) : 0;
		}
		// A sequence cut off by the end of the text leaves bytes waiting, which makes the whole
		// text 8-bit.
		valid = valid && validator.Waiting() == 0;
	}
	if (!source.Error().empty() || !source.Rewind()) {
		return false;
	}
	decided = true;
	decidedUtf8 = valid;
	return true;
}

void TextReading::Choose(SourceEncoding encoding, const TextWindow &window) noexcept {
	codePage = MemoryDocument::utf8CodePage;
	if (const char *const converted = ConvertedEncodingName(encoding)) {
		encodingName = converted;
		return;
	}
	bool valid = reading == Reading::Utf8;
	if (reading == Reading::Decided && decided) {
		valid = decidedUtf8;
	} else if (reading == Reading::Decided) {
		// Input that can be read only once: the first window decides, and
		// the rest is watched as it arrives.
		valid = utf8.Feed(window.data, window.filled) == Utf8Text::Validator::allValid;
		valid = valid && !(window.atEnd && utf8.Waiting() > 0);
		watch = valid && !window.atEnd;
	}
	if (!valid) {
		encodingName = "8-bit";
		codePage = 0;
	} else {
		encodingName = reading == Reading::Utf8 ? "UTF-8 (as asked)" : "UTF-8";
	}
}

void TextReading::Watch(const TextWindow &window, size_t start, size_t count) noexcept {
	if (!watch || notUtf8Seen) {
		return;
	}
	const long long fault = utf8.Feed(window.data + start, count);
	if (fault != Utf8Text::Validator::allValid) {
		notUtf8Seen = true;
		// The fault counts from start: 100 and -2 give 98. A sum below zero is held at the
		// window's first byte.
		notUtf8At = static_cast<size_t>(std::max<long long>(0, static_cast<long long>(start) + fault));
	} else if (window.atEnd && utf8.Waiting() > 0) {
		notUtf8Seen = true;
		// The unfinished sequence lies just before start: with 2 bytes waiting at 50, it begins at
		// 48.
		notUtf8At = start - utf8.Waiting();
	}
}

void TextReading::Consumed(size_t count) noexcept {
	if (notUtf8Seen) {
		notUtf8At = notUtf8At > count ? notUtf8At - count : 0;
	}
}

void TextReading::LeaveUtf8(long long lineNumber) noexcept {
	notUtf8Seen = false;
	watch = false;
	codePage = 0;
	encodingName = "UTF-8, then 8-bit";
	eightBitFromLine = lineNumber;
}
