// The plug-in's process-wide state: zero at load, alive as long as the module.
#pragma once

#include <cstddef>

#include "NppPluginInterface.h"

// Capacity of every path buffer, terminator included.
constexpr std::size_t pathCapacity = MAX_PATH;

extern HINSTANCE moduleInstance;
extern HWND hostWindow;

extern wchar_t pluginConfigDirectory[pathCapacity];
extern wchar_t styleFilePath[pathCapacity];
extern wchar_t backupFilePath[pathCapacity];
extern wchar_t repairSourcePath[pathCapacity];

// The plug-in's name toward the host and the base name of its style file.
extern const wchar_t pluginName[];

constexpr int pluginCommandCount = 1;
extern FuncItem pluginCommands[pluginCommandCount];
