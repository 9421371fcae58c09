/*
 * Locates the windows of a running Notepad++ and exchanges data with them across the process
 * boundary. Searches start from a window handle or its process id and filter what they find by
 * class name, visibility or caption. Messages go out through Ask, so WaitForMain, Text and the
 * Function List search depend on its timeout and on its default fallback of 0. Nothing is cached:
 * each lookup walks the live windows again, and a returned handle goes stale once its window
 * closes.
 */
#include "NppWindows.h"

#include <cstdio>

namespace NppWindows {

namespace {

// Limits one message, not a whole call: Text sends two, so it can take about 20 seconds.
constexpr UINT answerTimeoutMs = 10000;

struct DialogSearch {
	DWORD processId;
	std::vector<HWND> found;
};

// The tree of the Function List panel, a dialog whose caption names it.
BOOL CALLBACK FindFunctionListTree(HWND window, LPARAM parameter) {
	if (ClassName(window) != L"SysTreeView32" || !IsWindowVisible(window))
		return TRUE;
	// The caption may sit on any ancestor, so the climb goes on until one matches or the parents
	// run out. Returning FALSE ends the enumeration with the first match stored.
	for (HWND parent = GetParent(window); parent != nullptr; parent = GetParent(parent))
		if (Text(parent) == L"Function List") {
			*reinterpret_cast<HWND *>(parameter) = window;
			return FALSE;
		}
	return TRUE;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter) {
	auto *search = reinterpret_cast<DialogSearch *>(parameter);
	DWORD processId = 0;
	GetWindowThreadProcessId(window, &processId);
	if (processId == search->processId && IsWindowVisible(window) && ClassName(window) == L"#32770")
		search->found.push_back(window);
	return TRUE;
}

}

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback) {
	DWORD_PTR result = 0;
	// A return of 0 means failure or timeout, while the window's own answer arrives in result. A
	// genuine answer of 0 therefore differs from a failure only if the caller passes another
	// fallback.
	if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_BLOCK | SMTO_ABORTIFHUNG, answerTimeoutMs, &result))
		return fallback;
	return static_cast<LRESULT>(result);
}

HWND FindMain() {
	return FindWindowW(L"Notepad++", nullptr);
}

// Tests the deadline after looking, so a timeout of 0 still gives one attempt. It also waits for a
// visible Scintilla view, and a slow title query can overrun timeoutMs.
HWND WaitForMain(DWORD timeoutMs) {
	const ULONGLONG deadline = GetTickCount64() + timeoutMs;
	for (;;) {
		const HWND main = FindMain();
		if (main != nullptr && IsWindowVisible(main) && !Text(main).empty() && CurrentEditor(main) != nullptr)
			return main;
		if (GetTickCount64() >= deadline)
			return nullptr;
		Sleep(100);
	}
}

std::vector<HWND> Children(HWND parent) {
	std::vector<HWND> children;
	for (HWND child = FindWindowExW(parent, nullptr, nullptr, nullptr); child != nullptr;
		child = FindWindowExW(parent, child, nullptr, nullptr))
		children.push_back(child);
	return children;
}

std::vector<HWND> EditorViews(HWND main) {
	std::vector<HWND> views;
	for (HWND view = FindWindowExW(main, nullptr, L"Scintilla", nullptr); view != nullptr;
		view = FindWindowExW(main, view, L"Scintilla", nullptr))
		views.push_back(view);
	return views;
}

HWND CurrentEditor(HWND main) {
	for (const HWND view : EditorViews(main))
		if (IsWindowVisible(view))
			return view;
	return nullptr;
}

HWND FunctionListTree(HWND main) {
	HWND tree = nullptr;
	// Unlike the direct-child searches above, EnumChildWindows also visits nested windows, so the
	// tree is found inside its panel.
	EnumChildWindows(main, FindFunctionListTree, reinterpret_cast<LPARAM>(&tree));
	return tree;
}

std::vector<HWND> Dialogs(HWND anyWindowOfProcess) {
	DialogSearch search{0, {}};
	GetWindowThreadProcessId(anyWindowOfProcess, &search.processId);
	// The id stays 0 when the handle is invalid; the result is then empty.
	if (search.processId != 0)
		EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
	return search.found;
}

std::wstring Text(HWND window) {
	const LRESULT length = Ask(window, WM_GETTEXTLENGTH);
	if (length <= 0)
		return L"";
	// One extra unit holds the terminator that WM_GETTEXT writes: "Find" has length 4, needs 5,
	// and is cut back to the 4 copied. The system carries this message's text across processes, so
	// a local buffer works.
	std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
	const LRESULT copied = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
	text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
	return text;
}

std::wstring ClassName(HWND window) {
	wchar_t name[256] = L"";
	GetClassNameW(window, name, 256);
	return name;
}

HWND RequireMain() {
	const HWND main = FindMain();
	if (main == nullptr)
		std::printf("no Notepad++ main window\n");
	return main;
}

HWND RequireEditor() {
	const HWND main = RequireMain();
	// Checked first because FindWindowExW takes a null parent to mean the desktop.
	const HWND editor = main != nullptr ? CurrentEditor(main) : nullptr;
	if (main != nullptr && editor == nullptr)
		std::printf("no visible Scintilla view in Notepad++\n");
	return editor;
}

std::string Utf8(const std::wstring &text) {
	if (text.empty())
		return "";
	// The explicit length keeps the terminator out of the count. The first call only measures: "é"
	// is one UTF-16 unit but two bytes.
	const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
	std::string out(static_cast<std::size_t>(size), '\0');
	WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
	return out;
}

RemoteBuffer::RemoteBuffer(HWND owner, std::size_t bytes) {
	DWORD processId = 0;
	GetWindowThreadProcessId(owner, &processId);
	process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
	if (process == nullptr)
		return;
	address = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
	// Set only on success, so a failed reservation keeps size 0 and a null address, which Write
	// and ReadInto refuse.
	if (address != nullptr)
		size = bytes;
}

RemoteBuffer::~RemoteBuffer() {
	// The memory must go before the handle that reaches it; MEM_RELEASE requires a size of 0.
	if (address != nullptr)
		VirtualFreeEx(process, address, 0, MEM_RELEASE);
	if (process != nullptr)
		CloseHandle(process);
}

bool RemoteBuffer::Write(const void *data, std::size_t length) {
	SIZE_T written = 0;
	return address != nullptr && length <= size && WriteProcessMemory(process, address, data, length, &written) && written == length;
}

bool RemoteBuffer::ReadInto(void *data, std::size_t length) const {
	SIZE_T read = 0;
	return address != nullptr && length <= size && ReadProcessMemory(process, address, data, length, &read) && read == length;
}

std::string RemoteBuffer::ReadBytes(std::size_t length) const {
	std::string bytes(length, '\0');
	// An empty string signals failure, so callers can tell it from data whenever length is above
	// 0.
	if (!ReadInto(bytes.data(), length))
		bytes.clear();
	return bytes;
}

}
