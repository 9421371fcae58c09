// The editor's plug-in records and message numbers, as the host side of the
// plug-in interface lays them out. Declared here from the published layout,
// independently of the plug-in's own declarations, so a layout fault on either
// side shows up as a failed check.
#pragma once

#include <windows.h>

struct NppData {
	HWND nppHandle;
	HWND scintillaMainHandle;
	HWND scintillaSecondHandle;
};

struct ShortcutKey {
	bool isCtrl;
	bool isAlt;
	bool isShift;
	unsigned char key;
};

using PluginCommand = void (*)();

struct FuncItem {
	wchar_t itemName[64];
	PluginCommand pFunc;
	int cmdID;
	bool init2Check;
	ShortcutKey *pShKey;
};

// Only the window-notification header of the editor's notification record is
// ever read by the plug-in.
struct SCNotificationHeader {
	NMHDR nmhdr;
};

namespace NppMessage {
constexpr UINT GetPluginsConfigDir = 2070;
constexpr UINT GetNppVersion = 2074;
constexpr UINT GetLanguageName = 2107;
constexpr UINT GetPluginHomePath = 2121;
constexpr UINT DarkModeSubclassAndTheme = 2136;
}

namespace NppNotification {
constexpr UINT Shutdown = 1009;
}
