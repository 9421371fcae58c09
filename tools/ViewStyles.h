// How the viewer paints the nine GEDCOM styles: the colours and font styles
// that the editor's style definition file gives them, white background.
#pragma once

#include "GedcomStyles.h"

struct ViewStyle {
	const char *name;
	unsigned char red, green, blue;
	bool bold, italic, underline;
};

constexpr ViewStyle viewStyles[GedcomStyle::Count] = {
	{"DEFAULT", 0x00, 0x00, 0x00, false, false, false},
	{"LEVEL", 0x00, 0x80, 0x40, false, true, false},
	{"TAG", 0x00, 0x00, 0xFF, true, false, false},
	{"ID", 0x80, 0x00, 0x00, false, false, false},
	{"POINTER", 0xFF, 0x80, 0x00, false, false, true},
	{"INVALID", 0xFF, 0x00, 0x00, false, false, false},
	{"VALUE", 0x80, 0x80, 0x80, false, false, false},
	{"ESCAPE", 0x00, 0x80, 0xC1, false, false, false},
	{"USER_TAG", 0xA8, 0x00, 0xA8, true, false, false},
};

constexpr unsigned char viewBackground = 0xFF;
