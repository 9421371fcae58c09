// The records and messages of Notepad++'s plug-in interface that this plug-in
// uses, declared here from their documented layout.
#pragma once

#include <windows.h>

// Handed to setInfo: the host's main window and its two editor views.
struct NppData {
	HWND mainWindow;
	HWND mainEditor;
	HWND secondEditor;
};

struct ShortcutKey {
	bool isCtrl;
	bool isAlt;
	bool isShift;
	unsigned char key;
};

using PluginCommand = void (*)();

constexpr int menuItemNameLength = 64;

// One menu command. The host keeps the pointer to these records, so they must
// stay at the same place for the life of the module.
struct FuncItem {
	wchar_t itemName[menuItemNameLength];
	PluginCommand pFunc;
	int cmdID;
	bool init2Check;
	ShortcutKey *pShKey;
};

// Only the window-notification header at its start is read.
struct SCNotification {
	NMHDR nmhdr;
};

// Requests sent to the host's main window.
constexpr UINT NPPM_GETPLUGINSCONFIGDIR = 2070;
constexpr UINT NPPM_GETNPPVERSION = 2074;
constexpr UINT NPPM_GETLANGUAGENAME = 2107;
constexpr UINT NPPM_GETPLUGINHOMEPATH = 2121;
// Asks the host to draw a window and its controls in its dark mode when that
// is on; a host without dark mode does not know the message and answers 0.
constexpr UINT NPPM_DARKMODESUBCLASSANDTHEME = 2136;
// The flags of that request for a dialog's first showing.
constexpr WPARAM darkModeInitialFlags = 0x0B;

// Notification code sent to beNotified when the host shuts down.
constexpr UINT NPPN_SHUTDOWN = 1009;
