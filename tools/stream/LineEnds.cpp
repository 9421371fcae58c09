/*
 * Finds line ends and cut points in a window whose last bytes may be incomplete. PieceLength and
 * RestLength both set aside a final CR first and then refuse cuts inside a character. PieceLength
 * leaves the search to LineShape, while RestLength steps back byte by byte.
 */
#include "LineEnds.h"

#include "Utf8Text.h"

#include <algorithm>

size_t WithoutTrailingCr(const char *data, size_t filled) noexcept {
	return filled > 0 && data[filled - 1] == '\r' ? filled - 1 : filled;
}

namespace {

// Whether a cut of data[0..filled) at cut falls inside a UTF-8 sequence.
bool SplitsCharacter(const char *data, size_t filled, size_t cut) noexcept {
	const auto byteAt = [data](size_t position) { return static_cast<unsigned char>(data[position]); };
	if (cut < filled) {
		return Utf8Text::IsTrailByte(byteAt(cut));
	}
	// At the end of what has been read, the character's last bytes may not
	// have arrived yet.
	size_t lead = cut;
	// Three trail bytes are the most that a sequence has, so the lead is at most one byte further
	// back.
	while (lead > 0 && cut - lead < 3 && Utf8Text::IsTrailByte(byteAt(lead - 1))) {
		lead--;
	}
	if (lead == 0 || byteAt(lead - 1) < 0xC0) {
		return false;
	}
	const unsigned char first = byteAt(lead - 1);
	const size_t width = first >= 0xF0 ? 4 : (first >= 0xE0 ? 3 : 2);
	// For E2 82 at the end, the width is 3 but only 2 bytes are there, so the cut splits the
	// character.
	return cut - (lead - 1) < width;
}

}

LineShape::Cut PieceLength(const char *data, size_t filled, GedcomLineRules::LineState state) noexcept {
	return LineShape::LastCut(state, data, WithoutTrailingCr(data, filled),
		[&](size_t cut) { return !SplitsCharacter(data, filled, cut); });
}

size_t RestLength(const char *data, size_t filled) noexcept {
	size_t cut = WithoutTrailingCr(data, filled);
	// Stopping at 1 keeps the piece from becoming empty when the bytes form no whole character.
	while (cut > 1 && SplitsCharacter(data, filled, cut)) {
		cut--;
	}
	return cut;
}

size_t LastLineEnd(const char *text, size_t filled) noexcept {
	for (size_t end = filled; end > 0; end--) {
		const char ch = text[end - 1];
		// "a\r" gives 0, but "a\rb" gives 2, since the byte after the CR is known.
		if (ch == '\n' || (ch == '\r' && end < filled)) {
			return end;
		}
	}
	return 0;
}

const char *FindLineEnd(const char *begin, const char *end) noexcept {
	return std::find_if(begin, end, [](char ch) { return ch == '\r' || ch == '\n'; });
}

size_t LineEndLength(const char *text, size_t filled, size_t end, bool atEnd) noexcept {
	if (text[end] == '\n') {
		return 1;
	}
	if (end + 1 < filled) {
		return text[end + 1] == '\n' ? 2 : 1;
	}
	return atEnd ? 1 : 0;
}
