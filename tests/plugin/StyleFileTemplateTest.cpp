/*
 * Builds the expected style file tag by tag and compares the embedded template with it byte for
 * byte. Further tests look at the template without that builder: its character range, its start
 * and end, and a few tags spelled out as literals. A slip shared by the builder and the template
 * can therefore still be noticed.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "StyleFileTemplate.h"

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Spells a tag the way the host's style files are written: each attribute as
// a space, its name, the separator and the quoted value.
std::string Tag(const std::string &name, const Attributes &attributes, const std::string &separator, bool empty) {
	std::string tag = "<" + name;
	for (const auto &[attribute, value] : attributes) {
		// Values go in unescaped, so they must not contain quotes, ampersands or angle brackets.
		tag += " " + attribute + separator + "\"" + value + "\"";
	}
	// A tag that is not empty stays open until the caller adds the matching EndTag, innermost
	// first.
	return tag + (empty ? "/>" : ">");
}

std::string EndTag(const std::string &name) {
	return "</" + name + ">";
}

std::string ExpectedTemplate() {
	struct Style {
		const char *name;
		const char *id;
		const char *foreground;
		const char *fontStyle;
	};
	// The order of the rows is the order of the tags in the file, so moving one breaks the
	// comparison.
	const Style styles[] = {
		{"DEFAULT", "0", "000000", "0"},
		{"LEVEL", "1", "008040", "2"},
		{"TAG", "2", "0000FF", "1"},
		{"ID", "3", "800000", "0"},
		{"POINTER", "4", "FF8000", "4"},
		{"INVALID", "5", "FF0000", "0"},
		{"VALUE", "6", "808080", "0"},
		{"ESCAPE", "7", "0080C1", "0"},
		{"USER_TAG", "8", "A800A8", "1"},
	};
	std::string text = Tag("NotepadPlus", {{"version", "2"}}, "=", false);
	text += Tag("Languages", {}, "", false);
	text += Tag("Language",
		{{"name", "GEDCOM"}, {"ext", "ged"}, {"commentLine", ""}, {"commentStart", ""}, {"commentEnd", ""}}, "=", false);
	// The separators differ on purpose and must not be unified: this tag has a space on both sides
	// of the equals sign, the three after it only in front, and the tags above none.
	text += Tag("Keywords", {{"name", "0"}}, " = ", true);
	for (const char *list : {"1", "2", "3"}) {
		text += Tag("Keywords", {{"name", list}}, " =", true);
	}
	text += EndTag("Language") + EndTag("Languages");
	text += Tag("LexerStyles", {}, "", false);
	text += Tag("LexerType", {{"name", "GEDCOM"}, {"desc", "GEDCOM"}, {"ext", ""}, {"excluded", "no"}}, " =", false);
	for (const Style &style : styles) {
		text += Tag("WordsStyle",
			{{"name", style.name}, {"styleID", style.id}, {"fgColor", style.foreground}, {"bgColor", "FFFFFF"},
				{"fontName", ""}, {"fontStyle", style.fontStyle}, {"fontSize", ""}},
			" =", true);
	}
	text += EndTag("LexerType") + EndTag("LexerStyles") + EndTag("NotepadPlus");
	return text;
}

TEST(StyleFileTemplate, IsTheStyleFileByteForByte) {
	const std::string expected = ExpectedTemplate();
	// Stops here if the expected text itself has the wrong size, so that later differences point
	// at the template.
	ASSERT_EQ(expected.size(), 1398u);
	EXPECT_EQ(styleFileTemplateLength, 1398u);
	EXPECT_EQ(std::string(styleFileTemplate, styleFileTemplateLength), expected);
	// The terminator sits one past the counted bytes: it must exist but is not part of the length.
	EXPECT_EQ(styleFileTemplate[styleFileTemplateLength], '\0');
}

TEST(StyleFileTemplate, IsPlainAsciiWithoutWhitespaceBetweenTags) {
	const std::string text(styleFileTemplate, styleFileTemplateLength);
	for (const char c : text) {
		// Where char is signed, a byte such as 0xE9 would be negative and be printed as -23
		// instead of 233.
		const auto byte = static_cast<unsigned char>(c);
		EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << static_cast<int>(byte);
	}
	// Looking for spaces is enough here, because the loop above already rejects tabs and line
	// ends.
	EXPECT_EQ(text.find("> "), std::string::npos);
	EXPECT_EQ(text.find(" <"), std::string::npos);
	// A search backwards from position 0 can match only at the very start.
	EXPECT_EQ(text.rfind("<NotepadPlus ", 0), 0u) << "no byte-order mark or XML declaration";
	EXPECT_EQ(text.substr(text.size() - 14), "</NotepadPlus>");
}

TEST(StyleFileTemplate, SpellsTheFiddlySeparators) {
	const std::string text(styleFileTemplate, styleFileTemplateLength);
	EXPECT_NE(text.find("<Keywords name = \"0\"/><Keywords name =\"1\"/>"), std::string::npos);
	EXPECT_NE(text.find("<WordsStyle name =\"DEFAULT\" styleID =\"0\" fgColor =\"000000\" bgColor =\"FFFFFF\" "
						"fontName =\"\" fontStyle =\"0\" fontSize =\"\"/>"),
		std::string::npos);
}

}
