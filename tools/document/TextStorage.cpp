/*
 * One pass over the text builds the line index, and its size then sets how many levels and line
 * states there are.
 */
#include "TextStorage.h"

TextStorage::TextStorage(std::string text_, int codePage_) : kept(std::move(text_)) {
	Show(kept.c_str(), static_cast<Sci_Position>(kept.size()), codePage_);
}

void TextStorage::Show(const char *text_, Sci_Position length_, int codePage_) {
	text = text_;
	length = length_;
	codePage = codePage_;
	lineStarts.clear();
	lineStarts.push_back(0);
	for (Sci_Position position = 0; position < length; position++) {
		const char ch = text[position];
		// Bytes above CR are by far the most common and need one test.
		if (static_cast<unsigned char>(ch) > '\r') {
			continue;
		}
		// A CR just before LF adds no line, since the LF does: "a\r\nb" gives starts 0 and 3,
		// while "a\rb" gives 0 and 2.
		if (ch == '\n' || (ch == '\r' && (position + 1 >= length || text[position + 1] != '\n'))) {
			lineStarts.push_back(position + 1);
		}
	}
	styles.assign(static_cast<size_t>(length), '\0');
	levels.assign(lineStarts.size(), FoldLevels::base);
	lineStates.assign(lineStarts.size(), 0);
}

void TextStorage::Clear() noexcept {
	std::fill(styles.begin(), styles.end(), '\0');
	std::fill(levels.begin(), levels.end(), FoldLevels::base);
	std::fill(lineStates.begin(), lineStates.end(), 0);
}
