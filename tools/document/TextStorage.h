// A text held in memory and what the editor keeps beside it: the start of
// every line, a style per byte, and a fold level and a line state per line.
// The text is the owner's (shown with Show, which keeps the vectors for the
// next text) or a copy kept here.
#pragma once

#include "DocumentCharacters.h"
#include "FoldLevels.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

class TextStorage {
public:
	// An empty text.
	TextStorage() = default;
	// Keeps text itself.
	TextStorage(std::string text, int codePage);
	TextStorage(const TextStorage &) = delete;
	TextStorage &operator=(const TextStorage &) = delete;

	// Shows text[0..length) from now on, with styles, levels and line states
	// as the editor has them for a new text. The text must stay unchanged
	// while it is shown.
	void Show(const char *text, Sci_Position length, int codePage);
	// Every style 0, every level the base and every line state 0 again.
	void Clear() noexcept;

	// The text kept here; empty when the text is the owner's.
	const std::string &KeptText() const noexcept {
		return kept;
	}
	const std::string &Styles() const noexcept {
		return styles;
	}
	const std::vector<int> &Levels() const noexcept {
		return levels;
	}

	// What the document model asks; positions and lines are inside the
	// text unless said otherwise.
	Sci_Position Length() const noexcept {
		return length;
	}
	int CodePage() const noexcept {
		return codePage;
	}
	Sci_Position LineCount() const noexcept {
		return static_cast<Sci_Position>(lineStarts.size());
	}
	// Any position after the start; past the end it is the last line.
	Sci_Position LineOf(Sci_Position position) const noexcept {
		const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
		return static_cast<Sci_Position>(after - lineStarts.begin()) - 1;
	}
	Sci_Position StartOf(Sci_Position line) const noexcept {
		return lineStarts[static_cast<size_t>(line)];
	}
	unsigned char ByteAt(Sci_Position position) const noexcept {
		return static_cast<unsigned char>(text[position]);
	}
	int CharacterAt(Sci_Position position, Sci_Position &width) const noexcept {
		return DocumentCharacters::CharacterAndWidth(reinterpret_cast<const unsigned char *>(text) + position, length - position,
			codePage, width);
	}
	void CopyText(char *buffer, Sci_Position position, Sci_Position count) const noexcept {
		std::memcpy(buffer, text + position, static_cast<size_t>(count));
	}
	const char *Buffer() const noexcept {
		return text;
	}
	char StyleAt(Sci_Position position) const noexcept {
		return styles[static_cast<size_t>(position)];
	}
	void FillStyles(Sci_Position first, Sci_Position count, char style) noexcept {
		std::memset(styles.data() + first, style, static_cast<size_t>(count));
	}
	void CopyStyles(Sci_Position first, const char *from, Sci_Position count) noexcept {
		std::memcpy(styles.data() + first, from, static_cast<size_t>(count));
	}
	int LevelOf(Sci_Position line) const noexcept {
		return levels[static_cast<size_t>(line)];
	}
	int ExchangeLevel(Sci_Position line, int level) noexcept {
		return std::exchange(levels[static_cast<size_t>(line)], level);
	}
	int LineStateOf(Sci_Position line) const noexcept {
		return lineStates[static_cast<size_t>(line)];
	}
	int ExchangeLineState(Sci_Position line, int state) noexcept {
		return std::exchange(lineStates[static_cast<size_t>(line)], state);
	}

private:
	std::string kept;
	const char *text = "";
	Sci_Position length = 0;
	int codePage = 0;
	std::vector<Sci_Position> lineStarts{0};
	std::string styles;
	std::vector<int> levels{FoldLevels::base};
	std::vector<int> lineStates{0};
};
