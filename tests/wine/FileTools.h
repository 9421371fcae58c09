// Small file helpers on the real Windows API, so that what the checks see is
// what the plug-in's own calls produced.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace Files {

std::wstring Join(const std::wstring &directory, const std::wstring &name);
// Creates the folder and any missing parents; long paths go through the
// \\?\ form.
bool MakeDirectory(const std::wstring &path);
bool Write(const std::wstring &path, const std::string &bytes);
std::optional<std::string> Read(const std::wstring &path);
bool IsFile(const std::wstring &path);
bool IsDirectory(const std::wstring &path);
bool Remove(const std::wstring &path);
// Names in a folder, sorted, without "." and "..".
std::vector<std::wstring> List(const std::wstring &directory);
std::wstring Listing(const std::wstring &directory);
// The last-write time is set far in the past, so that a rewrite with the same
// bytes still shows.
bool Age(const std::wstring &path);
bool IsAged(const std::wstring &path);

}

// A fresh folder for one check under the run's work folder.
std::wstring CaseDirectory(const std::wstring &name);
void SetWorkRoot(const std::wstring &root);
const std::wstring &WorkRoot();
