#include "StyleFile.h"

#include <cstdio>
#include <cwchar>
#include <new>

#include <shlwapi.h>

#include "DirectoryTree.h"
#include "PluginState.h"
#include "RepairMessage.h"
#include "StyleFileTemplate.h"
#include "StyleFileWriter.h"

namespace {

// Builds the configuration directory, a backslash, the plug-in's name and the
// extension. A name that does not fit the buffer is never used cut short: the
// path is left empty and the file it names is left alone.
bool BuildConfigFilePath(wchar_t *path, const wchar_t *extension) noexcept {
	const bool directoryFits = std::wmemchr(pluginConfigDirectory, L'\0', pathCapacity) != nullptr;
	if (directoryFits) {
		lstrcpynW(path, pluginConfigDirectory, pathCapacity);
		if (PathAppendW(path, pluginName) && PathAddExtensionW(path, extension)) {
			return true;
		}
	}
	path[0] = L'\0';
	return false;
}

void ShowRepairMessage() noexcept {
	wchar_t *text = new (std::nothrow) wchar_t[repairMessageCapacity]();
	SendMessageW(hostWindow, NPPM_GETPLUGINHOMEPATH, pathCapacity, reinterpret_cast<LPARAM>(repairSourcePath));
	PathAppendW(repairSourcePath, repairSourceRelativePath);
	if (!text) {
		return;
	}
	FormatRepairMessage(text, repairMessageCapacity, repairSourcePath, styleFilePath);
	MessageBoxW(hostWindow, text, repairMessageCaption, MB_OK | MB_ICONWARNING);
	delete[] text;
}

}

void InstallStyleFile() noexcept {
	SendMessageW(hostWindow, NPPM_GETPLUGINSCONFIGDIR, pathCapacity, reinterpret_cast<LPARAM>(pluginConfigDirectory));
	const bool styleFilePathFits = BuildConfigFilePath(styleFilePath, L".xml");
	BuildConfigFilePath(backupFilePath, L".last");
	if (!styleFilePathFits) {
		return;
	}
	// Whatever exists is the user's: it is never rewritten or repaired.
	if (PathFileExistsW(styleFilePath)) {
		return;
	}
	// The host names the folder but need not have made it: a portable
	// installation comes without one. A file that still cannot be created
	// needs the same repair by hand as one that was cut short.
	if (!PathIsDirectoryW(pluginConfigDirectory)) {
		CreateDirectoryTree(pluginConfigDirectory);
	}
	std::FILE *file = _wfopen(styleFilePath, L"wb");
	if (!file) {
		ShowRepairMessage();
		return;
	}
	if (!WriteAndClose(file, styleFileTemplate, styleFileTemplateLength)) {
		ShowRepairMessage();
	}
}

void BackupStyleFile() noexcept {
	if (styleFilePath[0] == L'\0' || backupFilePath[0] == L'\0') {
		return;
	}
	if (!CopyFileW(styleFilePath, backupFilePath, FALSE)) {
		static_cast<void>(GetLastError());
	}
}
