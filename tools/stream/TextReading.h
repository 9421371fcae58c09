// How the bytes of a text become a document: its code page and the name of
// its encoding. A byte-order mark or UTF-16 decides at once; other text is
// 8-bit, UTF-8 as asked, or UTF-8 when all of it is valid UTF-8. Input that
// can be read only once (a pipe) is then watched as it comes, and read as
// 8-bit text from the line where it stops being valid UTF-8.
#pragma once

#include "ByteSource.h"
#include "StreamDecoder.h"
#include "TextWindow.h"
#include "Utf8Text.h"

#include <cstddef>

// How a text without a byte-order mark is read.
enum class Reading {
	EightBit,	// as 8-bit text
	Utf8,		// as UTF-8, because the user asked for it
	Decided,	// as UTF-8 when it is valid UTF-8, as an editor decides on opening a file
};

class TextReading {
public:
	explicit TextReading(Reading reading) noexcept : reading(reading) {}

	// For Decided input that can be read twice: reads all of it once through
	// window to decide, then goes back to its start; answers false when the
	// source failed (its Error() tells why).
	bool DecideAhead(ByteSource &source, TextWindow &window);
	// Once the window holds the first text: settles the code page.
	void Choose(SourceEncoding encoding, const TextWindow &window) noexcept;
	// Follows the bytes window.data[start..start + count) that a read has
	// just added, where input is watched.
	void Watch(const TextWindow &window, size_t start, size_t count) noexcept;
	// The first count bytes of the window have gone.
	void Consumed(size_t count) noexcept;

	// Input read once has shown a byte that is not UTF-8: the whole lines
	// before it go as UTF-8 first.
	bool LeavingUtf8() const noexcept { return notUtf8Seen; }
	// Where in the window that byte lies.
	size_t NotUtf8At() const noexcept { return notUtf8At; }
	// From now on, from the line lineNumber, the text is 8-bit.
	void LeaveUtf8(long long lineNumber) noexcept;

	int CodePage() const noexcept { return codePage; }
	bool IsUtf8() const noexcept;
	const char *EncodingName() const noexcept { return encodingName; }
	// For input that stopped being valid UTF-8: the line from which it was
	// read as 8-bit text, else 0.
	long long EightBitFromLine() const noexcept { return eightBitFromLine; }

private:
	Reading reading;
	const char *encodingName = "8-bit";
	int codePage = 0;
	long long eightBitFromLine = 0;
	// Set when the whole input was read ahead.
	bool decided = false;
	bool decidedUtf8 = false;
	bool watch = false;
	Utf8Text::Validator utf8;
	size_t notUtf8At = 0;
	bool notUtf8Seen = false;
};
