/*
 * Finds the WordsStyle tags of a style file by plain string search and turns each one with a
 * usable styleID into a table entry. ReadViewStyles cuts out a tag, Attribute picks values from it
 * and ReadColour splits a colour into bytes. ViewStyles does this once for styleFileTemplate and
 * hands out the same table from then on.
 */
#include "ViewStyles.h"

#include "StyleFileTemplate.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int boldFlag = 1;
constexpr int italicFlag = 2;
constexpr int underlineFlag = 4;

// The value of attribute name inside the tag text[0..length), written as
// name, optional spaces, "=", optional spaces and a quoted value.
std::string Attribute(const char *text, size_t length, const char *name) {
	const std::string tag(text, length);
	// The leading space stops a match at the end of a longer attribute name; a match that no "="
	// and quote follow, such as a word inside a value, is skipped below.
	const std::string key = std::string(" ") + name;
	for (size_t found = tag.find(key); found != std::string::npos; found = tag.find(key, found + 1)) {
		size_t position = found + key.size();
		while (position < tag.size() && tag[position] == ' ') {
			position++;
		}
		if (position >= tag.size() || tag[position] != '=') {
			continue;
		}
		position++;
		while (position < tag.size() && tag[position] == ' ') {
			position++;
		}
		if (position >= tag.size() || tag[position] != '"') {
			continue;
		}
		const size_t end = tag.find('"', position + 1);
		if (end != std::string::npos) {
			return tag.substr(position + 1, end - position - 1);
		}
	}
	return std::string();
}

// Reads "RRGGBB" into colour; leaves it alone when the text is not one.
void ReadColour(const std::string &text, unsigned char colour[3]) {
	if (text.size() != 6 || text.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
		return;
	}
	// "FF8000" gives 0xFF8000, and the casts keep the low eight bits of each shift: 255, 128, 0.
	const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
	colour[0] = static_cast<unsigned char>(value >> 16);
	colour[1] = static_cast<unsigned char>(value >> 8);
	colour[2] = static_cast<unsigned char>(value);
}

}

ViewStyleTable ReadViewStyles(const char *styleFile) {
	ViewStyleTable styles;
	const char *const opening = "<WordsStyle ";
	for (const char *tag = std::strstr(styleFile, opening); tag; tag = std::strstr(tag + 1, opening)) {
		const char *const end = std::strchr(tag, '>');
		// Without a ">" after this tag no later tag can have one either, so the search ends.
		if (!end) {
			break;
		}
		const size_t length = static_cast<size_t>(end - tag);
		const std::string id = Attribute(tag, length, "styleID");
		// One or two digits and nothing else: atoi can neither overflow nor return a negative
		// index, and the check against Count sets the upper limit.
		if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 2) {
			continue;
		}
		const int number = std::atoi(id.c_str());
		if (number >= GedcomStyle::Count) {
			continue;
		}
		// A repeated styleID writes to the same entry, where a missing or malformed colour leaves
		// the earlier one standing.
		ViewStyle &style = styles[static_cast<size_t>(number)];
		style.name = Attribute(tag, length, "name");
		ReadColour(Attribute(tag, length, "fgColor"), style.foreground);
		ReadColour(Attribute(tag, length, "bgColor"), style.background);
		// A missing fontStyle reads as 0, plain text; 5 is bold and underlined (1 + 4).
		const int fontStyle = std::atoi(Attribute(tag, length, "fontStyle").c_str());
		style.bold = (fontStyle & boldFlag) != 0;
		style.italic = (fontStyle & italicFlag) != 0;
		style.underline = (fontStyle & underlineFlag) != 0;
		style.described = true;
	}
	return styles;
}

const ViewStyleTable &ViewStyles() {
	// Filled on the first call, so the returned reference stays valid for later callers.
	static const ViewStyleTable styles = ReadViewStyles(styleFileTemplate);
	return styles;
}
