#include "DirectoryTree.h"

#include <cwchar>

#include <windows.h>

#include "PluginState.h"

namespace {

bool IsSeparator(wchar_t c) noexcept {
	return c == L'\\' || c == L'/';
}

}

void CreateDirectoryTree(const wchar_t *path) noexcept {
	wchar_t prefix[pathCapacity];
	if (path[0] == L'\0' || !std::wmemchr(path, L'\0', pathCapacity)) {
		return;
	}
	lstrcpynW(prefix, path, pathCapacity);
	// Each separator ends a parent. A separator right after a drive's colon
	// or after another separator ends no folder of its own ("C:\",
	// "\\server"), so nothing is made there.
	for (wchar_t *at = prefix + 1; *at != L'\0'; ++at) {
		if (IsSeparator(*at) && at[-1] != L':' && !IsSeparator(at[-1])) {
			const wchar_t separator = *at;
			*at = L'\0';
			CreateDirectoryW(prefix, nullptr);
			*at = separator;
		}
	}
	CreateDirectoryW(prefix, nullptr);
}
