// Shows the plug-in's About dialog the way the editor does, so that it can be
// photographed: loads the DLL, hands setInfo a stand-in main window that
// answers the editor's messages, runs the menu command, and keeps the dialog
// open until the screenshot has been taken.
//
// Arguments: the DLL, the plug-in configuration folder, the file to create
// once the dialog is up, and the file whose appearance closes it.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>

namespace {

// Passed by value to setInfo, so its layout must match the plug-in's own NppData: three window
// handles in the same order.
struct NppData {
	HWND mainWindow;
	HWND firstView;
	HWND secondView;
};

struct ShortcutKey {
	bool isCtrl;
	bool isAlt;
	bool isShift;
	unsigned char key;
};

// Laid over records that the DLL owns: the 64-unit name and the field order must match the
// plug-in's FuncItem, or command is read from the wrong offset.
struct FuncItem {
	wchar_t itemName[64];
	void (*command)();
	int cmdID;
	bool init2Check;
	ShortcutKey *shortcut;
};

using SetInfoFunction = void (*)(NppData);
using GetFuncsArrayFunction = FuncItem *(*)(int *);

constexpr UINT getPluginsConfigDir = 2070;
constexpr UINT getNppVersion = 2074;
constexpr UINT getLanguageName = 2107;
constexpr UINT getPluginHomePath = 2121;

// The editor shown in the picture: version 8.6, GEDCOM at number 85.
constexpr WORD hostMajor = 8;
constexpr WORD hostMinor = 6;
constexpr WPARAM gedcomLanguageNumber = 85;
constexpr wchar_t gedcomName[] = L"GEDCOM";

constexpr DWORD dialogWaitMs = 30000;
constexpr DWORD screenshotWaitMs = 60000;
constexpr DWORD closeWaitMs = 10000;

const wchar_t *configDirectory = L"";
const wchar_t *readyFile = L"";
const wchar_t *closeFile = L"";
DWORD mainThread = 0;
// Set to 1 by the main thread once the menu command has returned; the watcher thread polls it.
volatile LONG dialogClosed = 0;

// The capacity counts the terminator: with 4, "GEDCOM" becomes "GED". wcsncpy leaves a text that
// fills its count unterminated, hence the explicit last unit.
void CopyBounded(wchar_t *buffer, WPARAM capacity, const wchar_t *text) {
	if (buffer == nullptr || capacity == 0)
		return;
	std::wcsncpy(buffer, text, capacity - 1);
	buffer[capacity - 1] = L'\0';
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
	switch (message) {
	case getPluginsConfigDir:
	case getPluginHomePath:
		CopyBounded(reinterpret_cast<wchar_t *>(lParam), wParam, configDirectory);
		return TRUE;
	case getNppVersion:
		// The major version goes in the high word and the minor in the low one: 8.6 becomes
		// 0x00080006.
		return MAKELONG(hostMinor, hostMajor);
	case getLanguageName:
		if (wParam != gedcomLanguageNumber)
			return 0;
		// A null lParam asks for the length alone, 6 here; the terminator is not counted, so the
		// caller's buffer needs 7 units.
		if (lParam != 0)
			std::wcscpy(reinterpret_cast<wchar_t *>(lParam), gedcomName);
		return static_cast<LRESULT>(std::wcslen(gedcomName));
	default:
		return DefWindowProcW(window, message, wParam, lParam);
	}
}

// "#32770" is the system's window class for dialogs. Answering FALSE stops the enumeration at the
// first visible one.
BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
	wchar_t className[16] = {};
	GetClassNameW(window, className, 16);
	if (std::wcscmp(className, L"#32770") == 0 && IsWindowVisible(window)) {
		*reinterpret_cast<HWND *>(found) = window;
		return FALSE;
	}
	return TRUE;
}

// Polls every 50 ms and checks once more after the last sleep, so a condition met during that
// sleep still counts.
bool WaitFor(bool (*condition)(), DWORD milliseconds) {
	for (DWORD waited = 0; waited < milliseconds; waited += 50) {
		if (condition())
			return true;
		Sleep(50);
	}
	return condition();
}

HWND aboutDialog = nullptr;

bool DialogIsUp() {
	aboutDialog = nullptr;
	EnumThreadWindows(mainThread, FindDialog, reinterpret_cast<LPARAM>(&aboutDialog));
	return aboutDialog != nullptr;
}

bool ScreenshotTaken() {
	return GetFileAttributesW(closeFile) != INVALID_FILE_ATTRIBUTES;
}

bool DialogClosed() {
	// Exchanging 0 for 0 leaves the flag unchanged and reads it atomically.
	return InterlockedCompareExchange(&dialogClosed, 0, 0) != 0;
}

// Runs beside the modal loop: announces the open dialog, waits for the
// screenshot, then presses OK. Ends the process if anything hangs.
DWORD WINAPI Watcher(void *) {
	if (!WaitFor(DialogIsUp, dialogWaitMs)) {
		std::fputws(L"the About dialog did not appear\n", stderr);
		ExitProcess(3);
	}
	// The file stays empty: its existence is the signal, given only once the dialog is visible.
	const HANDLE ready = CreateFileW(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
	if (ready != INVALID_HANDLE_VALUE)
		CloseHandle(ready);
	// A timeout is only remembered here, so that the dialog is still closed before the process
	// ends with 4.
	const bool taken = WaitFor(ScreenshotTaken, screenshotWaitMs);
	// The same message a click on OK sends. The call returns after the main thread has handled it
	// inside the dialog's loop.
	SendMessageW(aboutDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
		reinterpret_cast<LPARAM>(GetDlgItem(aboutDialog, IDOK)));
	if (!WaitFor(DialogClosed, closeWaitMs)) {
		std::fputws(L"the About dialog did not close on OK\n", stderr);
		ExitProcess(5);
	}
	if (!taken) {
		std::fputws(L"no screenshot was taken\n", stderr);
		ExitProcess(4);
	}
	return 0;
}

}

int wmain(int argc, wchar_t **argv) {
	if (argc != 5) {
		std::fputws(L"usage: AboutHost DLL CONFIG-FOLDER READY-FILE CLOSE-FILE\n", stderr);
		return 2;
	}
	configDirectory = argv[2];
	readyFile = argv[3];
	closeFile = argv[4];

	// Registers the link control's class; a dialog template that names an unregistered class
	// cannot be created.
	INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
	InitCommonControlsEx(&controls);

	WNDCLASSW hostClass = {};
	hostClass.lpfnWndProc = HostWindowProc;
	hostClass.hInstance = GetModuleHandleW(nullptr);
	hostClass.lpszClassName = L"KintrellisScreenshotHost";
	RegisterClassW(&hostClass);
	const HWND host = CreateWindowW(hostClass.lpszClassName, L"Notepad++", WS_OVERLAPPEDWINDOW,
		0, 0, 640, 480, nullptr, nullptr, hostClass.hInstance, nullptr);
	if (host == nullptr) {
		std::fputws(L"cannot create the host window\n", stderr);
		return 2;
	}

	const HMODULE plugin = LoadLibraryW(argv[1]);
	if (plugin == nullptr) {
		std::fwprintf(stderr, L"cannot load %ls (error %lu)\n", argv[1], GetLastError());
		return 2;
	}
	const auto setInfo = reinterpret_cast<SetInfoFunction>(reinterpret_cast<void *>(GetProcAddress(plugin, "setInfo")));
	const auto getFuncsArray = reinterpret_cast<GetFuncsArrayFunction>(reinterpret_cast<void *>(GetProcAddress(plugin, "getFuncsArray")));
	if (setInfo == nullptr || getFuncsArray == nullptr) {
		std::fputws(L"the DLL lacks setInfo or getFuncsArray\n", stderr);
		return 2;
	}

	// setInfo sends its requests to the host window before it returns, so the window and
	// configDirectory must be ready by now.
	setInfo(NppData{host, nullptr, nullptr});
	int count = 0;
	FuncItem *items = getFuncsArray(&count);
	if (items == nullptr || count < 1 || items[0].command == nullptr) {
		std::fputws(L"the DLL offers no menu command\n", stderr);
		return 2;
	}

	// Must be set before the watcher starts, because DialogIsUp enumerates this thread's windows.
	mainThread = GetCurrentThreadId();
	const HANDLE watcher = CreateThread(nullptr, 0, Watcher, nullptr, 0, nullptr);
	if (watcher == nullptr)
		return 2;
	// Blocks until the dialog closes, which is why the watcher needs its own thread.
	items[0].command();
	InterlockedExchange(&dialogClosed, 1);
	// The watcher may still end the process with its own exit code; returning 0 without waiting
	// could hide a missing screenshot.
	WaitForSingleObject(watcher, INFINITE);
	CloseHandle(watcher);
	return 0;
}
