// Reads an extended dialog template (DLGTEMPLATEEX) out of a module's
// resources, so that the checks see the template exactly as the DLL carries it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct DialogItem {
	DWORD style = 0;
	DWORD exStyle = 0;
	short x = 0, y = 0, cx = 0, cy = 0;
	DWORD id = 0;
	// Predefined classes by name ("Button", "Static", ...); others as given.
	std::wstring className;
	std::wstring text;
};

struct DialogTemplate {
	bool extended = false;
	DWORD style = 0;
	DWORD exStyle = 0;
	short x = 0, y = 0, cx = 0, cy = 0;
	std::wstring menu;
	std::wstring className;
	std::wstring caption;
	WORD pointSize = 0;
	WORD weight = 0;
	BYTE italic = 0;
	BYTE charset = 0;
	std::wstring typeface;
	std::vector<DialogItem> items;
};

// False when the resource is missing or is not an extended template.
bool LoadDialogTemplate(HMODULE module, WORD resource, WORD language, DialogTemplate &dialog);
