// Arranges Notepad++'s windows for a screenshot, from outside, under the same
// Wine prefix:
//
//   kintrellis_screenshot_helper fit WIDTH         sizes the main window WIDTH
//       pixels wide and just tall enough for the lines that its editor shows
//       (one spare line below them), in the middle of the screen
//   kintrellis_screenshot_helper select TITLE ID TEXT   picks the item TEXT in
//       the combo box or list box ID of the dialog TITLE, and tells the dialog
//       as a click would
//   kintrellis_screenshot_helper move TITLE X Y    moves that dialog's top-left
//       corner to X Y on the screen
//   kintrellis_screenshot_helper expand            opens every group of the
//       Function List's tree
//
// Exit status: 0 done, 1 a window, control or item is missing, 2 usage.
#include "NppWindows.h"

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr UINT sciGetFirstVisibleLine = 2152;
constexpr UINT sciGetLineCount = 2154;
constexpr UINT sciVisibleFromDocLine = 2220;
constexpr UINT sciTextHeight = 2279;

int Fit(int width) {
	const HWND main = NppWindows::FindMain();
	const HWND editor = main != nullptr ? NppWindows::CurrentEditor(main) : nullptr;
	if (editor == nullptr) {
		std::printf("no Notepad++ editor\n");
		return 1;
	}
	const LRESULT lastLine = NppWindows::Ask(editor, sciGetLineCount) - 1;
	const LRESULT shown = NppWindows::Ask(editor, sciVisibleFromDocLine, lastLine) + 1 -
		NppWindows::Ask(editor, sciGetFirstVisibleLine);
	const LRESULT wanted = (shown + 1) * NppWindows::Ask(editor, sciTextHeight, 0);
	RECT window{}, client{};
	GetWindowRect(main, &window);
	GetClientRect(editor, &client);
	const int height = window.bottom - window.top + static_cast<int>(wanted) - (client.bottom - client.top);
	const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
	const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
	return SetWindowPos(main, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
}

HWND FindDialog(const std::wstring &title) {
	const HWND main = NppWindows::FindMain();
	if (main == nullptr)
		return nullptr;
	for (const HWND dialog : NppWindows::Dialogs(main))
		if (NppWindows::Text(dialog) == title)
			return dialog;
	return nullptr;
}

int Select(HWND dialog, int id, const std::wstring &text) {
	const HWND control = GetDlgItem(dialog, id);
	if (control == nullptr) {
		std::printf("no control %d in the dialog\n", id);
		return 1;
	}
	const bool isCombo = NppWindows::ClassName(control) == L"ComboBox";
	const UINT find = isCombo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
	const UINT choose = isCombo ? CB_SETCURSEL : LB_SETCURSEL;
	const WORD changed = isCombo ? CBN_SELCHANGE : LBN_SELCHANGE;
	// The item's text travels to Notepad++ with the message, as the system
	// copies it for these controls.
	const LRESULT index = NppWindows::Ask(control, find, static_cast<WPARAM>(-1),
		reinterpret_cast<LPARAM>(text.c_str()), -1);
	if (index < 0) {
		std::printf("no item \"%ls\" in control %d\n", text.c_str(), id);
		return 1;
	}
	NppWindows::Ask(control, choose, static_cast<WPARAM>(index));
	NppWindows::Ask(dialog, WM_COMMAND, MAKEWPARAM(id, changed), reinterpret_cast<LPARAM>(control));
	return 0;
}

HTREEITEM Next(HWND tree, WPARAM relation, HTREEITEM item) {
	return reinterpret_cast<HTREEITEM>(NppWindows::Ask(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// The root and the groups below it: the leaves are records.
int Expand() {
	const HWND main = NppWindows::FindMain();
	const HWND tree = main != nullptr ? NppWindows::FunctionListTree(main) : nullptr;
	if (tree == nullptr) {
		std::printf("no Function List\n");
		return 1;
	}
	for (HTREEITEM root = Next(tree, TVGN_ROOT, nullptr); root != nullptr; root = Next(tree, TVGN_NEXT, root)) {
		NppWindows::Ask(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
		for (HTREEITEM group = Next(tree, TVGN_CHILD, root); group != nullptr; group = Next(tree, TVGN_NEXT, group))
			NppWindows::Ask(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(group));
	}
	return 0;
}

int Move(HWND dialog, int x, int y) {
	return SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
}

}

int wmain(int argc, wchar_t **argv) {
	const std::wstring command = argc > 1 ? argv[1] : L"";
	if (command == L"fit" && argc == 3)
		return Fit(std::wcstol(argv[2], nullptr, 10));
	if (command == L"expand" && argc == 2)
		return Expand();
	if (argc != 5 || (command != L"select" && command != L"move")) {
		std::fputs("usage: kintrellis_screenshot_helper fit WIDTH | select TITLE ID TEXT | move TITLE X Y | expand\n", stderr);
		return 2;
	}
	const HWND dialog = FindDialog(argv[2]);
	if (dialog == nullptr) {
		std::printf("no dialog \"%ls\"\n", argv[2]);
		return 1;
	}
	if (command == L"select")
		return Select(dialog, std::wcstol(argv[3], nullptr, 10), argv[4]);
	return Move(dialog, std::wcstol(argv[3], nullptr, 10), std::wcstol(argv[4], nullptr, 10));
}
