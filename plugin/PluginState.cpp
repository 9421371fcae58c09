/*
 * Defines the storage behind the handles, path buffers and command table that the exports and the
 * style file code share.
 */
#include "PluginState.h"

#include "AboutDialog.h"

HINSTANCE moduleInstance = nullptr;
HWND hostWindow = nullptr;

wchar_t pluginConfigDirectory[pathCapacity] = {};
wchar_t styleFilePath[pathCapacity] = {};
wchar_t backupFilePath[pathCapacity] = {};
wchar_t repairSourcePath[pathCapacity] = {};

const wchar_t pluginName[] = L"Kintrellis";

FuncItem pluginCommands[pluginCommandCount] = {
	{L"&About...", ShowAboutDialog, 0, false, nullptr},
};
