#include "AboutDialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdint>
#include <new>

#include "AboutDialogText.h"
#include "PluginState.h"
#include "ResourceIds.h"

namespace {

#if defined(_WIN64)
constexpr wchar_t moduleBits[] = L"64-bit";
#else
constexpr wchar_t moduleBits[] = L"32-bit";
#endif

// Reads the product version from the DLL's own version resource; on any
// failure the template's text stays.
void ShowVersionLine(HWND dialog) noexcept {
	wchar_t line[versionLineCapacity] = {};
	wchar_t fileName[pathCapacity + 1] = {};
	if (GetModuleFileNameW(moduleInstance, fileName, pathCapacity) == 0) {
		return;
	}
	DWORD handle = 0;
	const DWORD size = GetFileVersionInfoSizeW(fileName, &handle);
	if (size == 0) {
		return;
	}
	unsigned char *block = new (std::nothrow) unsigned char[size];
	if (!block) {
		return;
	}
	if (!GetFileVersionInfoW(fileName, 0, size, block)) {
		delete[] block;
		return;
	}
	void *fixedInfo = nullptr;
	UINT fixedInfoSize = 0;
	if (!VerQueryValueW(block, L"\\", &fixedInfo, &fixedInfoSize)) {
		delete[] block;
		return;
	}
	const VS_FIXEDFILEINFO *info = static_cast<const VS_FIXEDFILEINFO *>(fixedInfo);
	FormatVersionLine(line, versionLineCapacity, static_cast<std::uint32_t>(info->dwProductVersionMS),
		static_cast<std::uint32_t>(info->dwProductVersionLS), moduleBits);
	delete[] block;
	SetDlgItemTextW(dialog, IDC_VERSION_TEXT, line);
}

// Shows the number under which the host lists GEDCOM; when none matches, the
// template's "??" stays.
void ShowLanguageLine(HWND dialog) noexcept {
	const auto hostVersion = static_cast<std::uint32_t>(SendMessageW(hostWindow, NPPM_GETNPPVERSION, 0, 0));
	wchar_t line[languageLineCapacity] = {};
	if (!HostNamesLanguages(hostVersion)) {
		FormatUnknownLanguageLine(line, languageLineCapacity);
		SetDlgItemTextW(dialog, IDC_LANGID_TEXT, line);
		return;
	}
	const int number = FindLanguageNumber(
		[](int n) {
			return static_cast<long long>(SendMessageW(hostWindow, NPPM_GETLANGUAGENAME, n, 0));
		},
		[](int n, wchar_t *name) {
			SendMessageW(hostWindow, NPPM_GETLANGUAGENAME, n, reinterpret_cast<LPARAM>(name));
		},
		[](const wchar_t *name) {
			return lstrcmpW(gedcomLanguageName, name) == 0;
		});
	if (number != noLanguageNumber) {
		FormatLanguageLine(line, languageLineCapacity, number);
		SetDlgItemTextW(dialog, IDC_LANGID_TEXT, line);
	}
}

// Every link of the dialog opens its target with the user's default handler.
INT_PTR OpenClickedLink(LPARAM lParam) noexcept {
	const NMHDR *header = reinterpret_cast<const NMHDR *>(lParam);
	if (header->code != NM_CLICK && header->code != NM_RETURN) {
		return FALSE;
	}
	const NMLINK *link = reinterpret_cast<const NMLINK *>(lParam);
	ShellExecuteW(nullptr, L"open", link->item.szUrl, nullptr, nullptr, SW_SHOW);
	return TRUE;
}

}

void ShowAboutDialog() noexcept {
	DialogBoxParamW(moduleInstance, MAKEINTRESOURCEW(IDD_ABOUT), hostWindow, AboutDialogProc, 0);
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
	switch (message) {
	case WM_INITDIALOG:
		ShowVersionLine(dialog);
		ShowLanguageLine(dialog);
		SendMessageW(hostWindow, NPPM_DARKMODESUBCLASSANDTHEME, darkModeInitialFlags, reinterpret_cast<LPARAM>(dialog));
		// True lets the dialog manager focus the first tab stop, the OK button.
		return TRUE;
	case WM_NOTIFY:
		return OpenClickedLink(lParam);
	case WM_COMMAND:
		// Only OK closes the dialog; Escape's IDCANCEL leaves it open.
		if (LOWORD(wParam) == IDOK) {
			EndDialog(dialog, static_cast<INT_PTR>(wParam));
			return TRUE;
		}
		return FALSE;
	default:
		return FALSE;
	}
}
