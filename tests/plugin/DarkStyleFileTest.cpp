// The dark variant of the style file, for Notepad++'s dark mode: the
// template's text with other colours, each readable on the dark theme's
// editor background and on its current-line background.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StyleFileTemplate.h"

namespace {

// The editor background and the current-line background of Notepad++'s
// DarkModeDefault theme ("Default Style" and "Current line background
// colour").
const std::string darkBackground = "3F3F3F";
const std::string darkCurrentLine = "101010";
constexpr double minimumContrast = 4.5;

struct Style {
	std::string name;
	std::string foreground;
	std::string background;
};

std::string DarkFile() {
	std::ifstream file(KINTRELLIS_DARK_STYLE_FILE, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string LightFile() {
	return std::string(styleFileTemplate, styleFileTemplateLength);
}

const std::regex styleElement(R"re(<WordsStyle name ="([A-Z_]+)" styleID ="\d+" fgColor ="([0-9A-F]{6})" bgColor ="([0-9A-F]{6})")re");

std::vector<Style> Styles(const std::string &text) {
	std::vector<Style> styles;
	for (auto it = std::sregex_iterator(text.begin(), text.end(), styleElement); it != std::sregex_iterator(); ++it) {
		styles.push_back({(*it)[1], (*it)[2], (*it)[3]});
	}
	return styles;
}

// The file with every colour value blanked: what must not differ.
std::string WithoutColours(const std::string &text) {
	static const std::regex colour(R"re((fgColor|bgColor) ="[0-9A-F]{6}")re");
	return std::regex_replace(text, colour, "$1 =\"\"");
}

double Channel(const std::string &hex, std::size_t at) {
	const double value = std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0;
	return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Relative luminance of an sRGB colour written RRGGBB.
double Luminance(const std::string &hex) {
	return 0.2126 * Channel(hex, 0) + 0.7152 * Channel(hex, 2) + 0.0722 * Channel(hex, 4);
}

double Contrast(const std::string &a, const std::string &b) {
	const double lighter = std::max(Luminance(a), Luminance(b));
	const double darker = std::min(Luminance(a), Luminance(b));
	return (lighter + 0.05) / (darker + 0.05);
}

struct HueAndSaturation {
	double hue;
	double saturation;
};

HueAndSaturation Hsv(const std::string &hex) {
	const double r = std::stoi(hex.substr(0, 2), nullptr, 16) / 255.0;
	const double g = std::stoi(hex.substr(2, 2), nullptr, 16) / 255.0;
	const double b = std::stoi(hex.substr(4, 2), nullptr, 16) / 255.0;
	const double high = std::max({r, g, b});
	const double range = high - std::min({r, g, b});
	if (range == 0) {
		return {0, 0};
	}
	double hue = high == r ? std::fmod((g - b) / range, 6.0) : high == g ? (b - r) / range + 2 : (r - g) / range + 4;
	hue *= 60;
	return {hue < 0 ? hue + 360 : hue, range / high};
}

TEST(Contrast, KnownValues) {
	EXPECT_NEAR(Contrast("000000", "FFFFFF"), 21.0, 1e-9);
	EXPECT_NEAR(Contrast("FFFFFF", "FFFFFF"), 1.0, 1e-9);
	// The light TAG colour on the dark current line, unreadable: about 2.2.
	EXPECT_NEAR(Contrast("0000FF", darkCurrentLine), 2.21, 0.01);
	EXPECT_NEAR(Contrast("808080", "FFFFFF"), 3.95, 0.01);
}

TEST(DarkStyleFile, IsTheTemplateWithOtherColoursOnly) {
	const std::string dark = DarkFile();
	ASSERT_FALSE(dark.empty()) << KINTRELLIS_DARK_STYLE_FILE;
	// Same languages, keyword lists, styles in the same order and font styles.
	EXPECT_EQ(WithoutColours(dark), WithoutColours(LightFile()));
	EXPECT_EQ(Styles(dark).size(), 9u);
}

TEST(DarkStyleFile, EveryStyleIsReadableOnTheDarkBackgrounds) {
	for (const Style &style : Styles(DarkFile())) {
		EXPECT_EQ(style.background, darkBackground) << style.name;
		EXPECT_GE(Contrast(style.foreground, darkBackground), minimumContrast) << style.name << " " << style.foreground;
		EXPECT_GE(Contrast(style.foreground, darkCurrentLine), minimumContrast) << style.name << " " << style.foreground;
	}
}

// A coloured style keeps its hue within a few degrees, so that what was blue
// stays blue; a black or grey one stays (nearly) grey.
TEST(DarkStyleFile, KeepsTheHuesOfTheLightFile) {
	const std::vector<Style> light = Styles(LightFile());
	const std::vector<Style> dark = Styles(DarkFile());
	ASSERT_EQ(light.size(), dark.size());
	for (std::size_t i = 0; i < light.size(); ++i) {
		const HueAndSaturation before = Hsv(light[i].foreground);
		const HueAndSaturation after = Hsv(dark[i].foreground);
		if (before.saturation == 0) {
			EXPECT_LE(after.saturation, 0.1) << dark[i].name << " " << dark[i].foreground;
			continue;
		}
		const double turn = std::fabs(before.hue - after.hue);
		EXPECT_LE(std::min(turn, 360 - turn), 25.0) << dark[i].name << " " << dark[i].foreground;
		EXPECT_GE(after.saturation, 0.25) << dark[i].name << " " << dark[i].foreground;
	}
}

}
