#include "SharedLibrary.h"

#include "WindowsText.h"

#include <windows.h>

namespace SharedLibrary {

void *Open(const std::string &path, std::string &error) {
	// A bare file name would make LoadLibrary search the program's folder,
	// the system's and PATH; the user means the file in the current folder.
	const bool bare = path.find_first_of("/\\:") == std::string::npos;
	const std::wstring loadPath = WindowsText::WideFromUtf8(bare ? ".\\" + path : path);
	// No message box when the library or one it needs is missing.
	const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
	const HMODULE module = LoadLibraryExW(loadPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
	const DWORD failure = GetLastError();
	SetErrorMode(errorMode);
	if (!module) {
		error = WindowsText::SystemMessage(failure);
	}
	return module;
}

// GetProcAddress answers a function pointer of its own type; the loader
// converts it back into the export's type.
void *Find(void *handle, const char *name) {
	return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void Close(void *handle) {
	FreeLibrary(static_cast<HMODULE>(handle));
}

}
