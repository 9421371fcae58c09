// How the viewer paints the nine GEDCOM styles: the colours and font styles
// of the style definition file that the plug-in installs, read from the
// template's own bytes, so that the terminal shows what the editor shows.
#pragma once

#include "GedcomStyles.h"

#include <array>
#include <string>

struct ViewStyle {
	std::string name;
	unsigned char foreground[3] = {0x00, 0x00, 0x00};
	unsigned char background[3] = {0xFF, 0xFF, 0xFF};
	bool bold = false;
	bool italic = false;
	bool underline = false;
	// False when the style file does not describe this style number.
	bool described = false;
};

using ViewStyleTable = std::array<ViewStyle, GedcomStyle::Count>;

// The styles of a style definition file's WordsStyle entries, by styleID.
ViewStyleTable ReadViewStyles(const char *styleFile);

// The styles of the plug-in's built-in style file, read once.
const ViewStyleTable &ViewStyles();
