#include "LibraryChoice.h"

#include "WindowsText.h"

#include <cstdlib>
#include <windows.h>

namespace {

const wchar_t *const libraryVariable = L"KINTRELLIS_LIBRARY";
const wchar_t *const libraryFileName = L"Kintrellis.dll";

// The program's own path; a long one takes a larger buffer.
std::wstring ProgramPath() {
	std::wstring path(MAX_PATH, L'\0');
	for (;;) {
		const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
		if (length == 0) {
			return std::wstring();
		}
		if (length < path.size()) {
			path.resize(length);
			return path;
		}
		path.resize(path.size() * 2);
	}
}

}

namespace LibraryChoiceText {

const char *const loader = "LoadLibrary";
const char *const viewOption =
	"  --library LIBRARY\n"
	"              the lexer library when no Kintrellis.dll lies beside this\n"
	"              program; else %KINTRELLIS_LIBRARY%\n";
const char *const checkOption =
	"      --library LIBRARY\n"
	"                     the lexer library when no Kintrellis.dll lies\n"
	"                     beside this program; else %KINTRELLIS_LIBRARY%\n";
const char *const ways =
	"keep Kintrellis.dll beside this program (as the plug-in's folder holds them), or give the lexer "
	"library with --library PATH or in %KINTRELLIS_LIBRARY%";

}

// The program travels in the plug-in's folder, beside the plug-in's own
// Kintrellis.dll: that one is taken first, so that check finds what the
// editor shows. Then the --library value, then %KINTRELLIS_LIBRARY%.
std::string ChooseLibrary(const std::string &fromOption) {
	const std::wstring program = ProgramPath();
	const size_t folderEnd = program.find_last_of(L"\\/");
	const std::wstring beside = (folderEnd == std::wstring::npos ? std::wstring() : program.substr(0, folderEnd + 1)) +
		libraryFileName;
	const DWORD attributes = GetFileAttributesW(beside.c_str());
	if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
		return WindowsText::Utf8FromWide(beside.c_str());
	}
	if (!fromOption.empty()) {
		return fromOption;
	}
	const wchar_t *const fromEnvironment = _wgetenv(libraryVariable);
	if (fromEnvironment && *fromEnvironment) {
		return WindowsText::Utf8FromWide(fromEnvironment);
	}
	return WindowsText::Utf8FromWide(beside.c_str());
}
