// The DLL entry point and the plug-in exports. They stay thin: the style file
// and the About dialog do the work.
#include "PluginExports.h"

#include "PluginState.h"
#include "StyleFile.h"

// The C runtime's start-up code calls DllMain by its C name.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) noexcept {
	if (reason == DLL_PROCESS_ATTACH) {
		moduleInstance = instance;
	}
	return TRUE;
}

void setInfo(NppData data) noexcept {
	hostWindow = data.mainWindow;
	InstallStyleFile();
}

const wchar_t *getName() noexcept {
	return pluginName;
}

FuncItem *getFuncsArray(int *count) noexcept {
	*count = pluginCommandCount;
	return pluginCommands;
}

void beNotified(SCNotification *notification) noexcept {
	if (notification->nmhdr.code == NPPN_SHUTDOWN) {
		BackupStyleFile();
	}
}

LRESULT messageProc(UINT, WPARAM, LPARAM) noexcept {
	return 1;
}

BOOL isUnicode() noexcept {
	return TRUE;
}
