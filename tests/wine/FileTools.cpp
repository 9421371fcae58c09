/*
 * Wraps the Windows file calls for the checks and reports failure through return values. Each path
 * goes through one helper that adds the long-path prefix where needed, right before the call. Case
 * folders are built under a shared work root, which has to be set before the first one is asked
 * for.
 */
#include "FileTools.h"

#include <algorithm>

namespace {

std::wstring workRoot;

std::wstring Long(const std::wstring &path) {
	// CreateDirectoryW takes less than MAX_PATH, 248 characters, so that limit serves for all
	// calls: 247 pass unchanged, 248 get the prefix. Windows does not normalise prefixed paths, so
	// long ones must be absolute and use backslashes.
	if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0)
		return path;
	return L"\\\\?\\" + path;
}

// 1 January 2001, well before any run.
FILETIME OldTime() {
	SYSTEMTIME system {};
	system.wYear = 2001;
	system.wMonth = 1;
	system.wDay = 1;
	FILETIME file {};
	SystemTimeToFileTime(&system, &file);
	return file;
}

}

namespace Files {

std::wstring Join(const std::wstring &directory, const std::wstring &name) {
	if (directory.empty())
		return name;
	if (directory.back() == L'\\')
		return directory + name;
	return directory + L"\\" + name;
}

bool MakeDirectory(const std::wstring &path) {
	if (IsDirectory(path))
		return true;
	const size_t slash = path.find_last_of(L'\\');
	// Parents are made first. For C:\a\b this recurses to C:\a, whose backslash at index 2 ends
	// the recursion before the bare drive.
	if (slash != std::wstring::npos && slash > 2 && !MakeDirectory(path.substr(0, slash)))
		return false;
	return CreateDirectoryW(Long(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool Write(const std::wstring &path, const std::string &bytes) {
	const HANDLE file = CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
	if (file == INVALID_HANDLE_VALUE)
		return false;
	DWORD written = 0;
	// Empty content skips the write and leaves the count at 0, which matches its size. On a full
	// disk the write may fail or fall short; either answers false.
	const BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
	CloseHandle(file);
	return ok && written == bytes.size();
}

std::optional<std::string> Read(const std::wstring &path) {
	const HANDLE file = CreateFileW(Long(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
	// No value means the file could not be opened; an empty file gives an empty string.
	if (file == INVALID_HANDLE_VALUE)
		return std::nullopt;
	std::string bytes;
	char block[65536];
	DWORD got = 0;
	while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
		bytes.append(block, got);
	CloseHandle(file);
	return bytes;
}

bool IsFile(const std::wstring &path) {
	const DWORD attributes = GetFileAttributesW(Long(path).c_str());
	// The failure value has every bit set, the directory bit included, so it must be ruled out
	// first.
	return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDirectory(const std::wstring &path) {
	const DWORD attributes = GetFileAttributesW(Long(path).c_str());
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Remove(const std::wstring &path) {
	if (IsDirectory(path)) {
		// RemoveDirectoryW takes only empty folders, so the contents go first. A child that stays
		// behind makes the call below fail, which is how its failure reaches the caller.
		for (const std::wstring &name : List(path))
			Remove(Join(path, name));
		return RemoveDirectoryW(Long(path).c_str());
	}
	return DeleteFileW(Long(path).c_str());
}

std::vector<std::wstring> List(const std::wstring &directory) {
	std::vector<std::wstring> names;
	WIN32_FIND_DATAW found;
	const HANDLE search = FindFirstFileW(Long(Join(directory, L"*")).c_str(), &found);
	if (search == INVALID_HANDLE_VALUE)
		return names;
	do {
		const std::wstring name = found.cFileName;
		if (name != L"." && name != L"..")
			names.push_back(name);
	} while (FindNextFileW(search, &found));
	FindClose(search);
	// The order of a search depends on the file system; sorting makes listings comparable.
	std::sort(names.begin(), names.end());
	return names;
}

std::wstring Listing(const std::wstring &directory) {
	std::wstring text = L"[";
	for (const std::wstring &name : List(directory)) {
		if (text.size() > 1)
			text += L", ";
		text += name;
	}
	return text + L"]";
}

bool Age(const std::wstring &path) {
	// Windows opens a handle to a folder only with the backup flag.
	const DWORD flags = IsDirectory(path) ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL;
	const HANDLE file = CreateFileW(Long(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, flags, nullptr);
	if (file == INVALID_HANDLE_VALUE)
		return false;
	const FILETIME old = OldTime();
	const BOOL ok = SetFileTime(file, nullptr, nullptr, &old);
	CloseHandle(file);
	return ok;
}

bool IsAged(const std::wstring &path) {
	WIN32_FILE_ATTRIBUTE_DATA data;
	if (!GetFileAttributesExW(Long(path).c_str(), GetFileExInfoStandard, &data))
		return false;
	const FILETIME old = OldTime();
	return CompareFileTime(&data.ftLastWriteTime, &old) == 0;
}

}

void SetWorkRoot(const std::wstring &root) {
	workRoot = root;
}

const std::wstring &WorkRoot() {
	return workRoot;
}

std::wstring CaseDirectory(const std::wstring &name) {
	const std::wstring path = Files::Join(workRoot, name);
	// Leftovers of an earlier run go first, so that a check sees only its own files.
	Files::Remove(path);
	Files::MakeDirectory(path);
	return path;
}
