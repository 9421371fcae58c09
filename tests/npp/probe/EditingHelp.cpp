/*
 * Drives a running Notepad++ from another process by sending window messages to its main window,
 * its current editor and the Function List's tree, then prints what comes back. A command first
 * gets its window through a Require function, which has already printed the reason when it yields
 * null, so the command just returns 1. Answers written through a pointer pass through a
 * RemoteBuffer in the other process. The timings of document changes and keystrokes build on
 * AskPatiently and WaitIdle, and subtract the pause that the probe itself adds. Nothing is kept
 * between commands.
 */
#include "EditingHelp.h"

#include "NppWindows.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using NppWindows::Ask;
using NppWindows::RequireEditor;
using NppWindows::RequireMain;
using NppWindows::Utf8;

namespace EditingHelp {

namespace {

// The sci messages go to an editor window, the nppm messages to the main window.
constexpr UINT sciClearAll = 2004;
constexpr UINT sciGetCurLine = 2027;
constexpr UINT sciAutoCActive = 2102;
constexpr UINT sciCallTipActive = 2202;
constexpr UINT sciGetCurrentPos = 2008;
constexpr UINT sciLineFromPosition = 2166;
constexpr UINT sciSetSavePoint = 2014;
constexpr UINT sciAutoCGetCurrentText = 2610;
constexpr UINT sciEmptyUndoBuffer = 2175;
constexpr UINT nppmGetNbOpenFiles = 2031;
constexpr UINT nppmActivateDoc = 2052;
constexpr UINT nppmGetFullPathFromBufferId = 2082;
constexpr UINT nppmGetBufferIdFromPos = 2083;
constexpr WPARAM idmViewFunctionList = 44084;
// The main view has two numbers here: 1 when asking how many documents are open, 0 when naming the
// view in the messages that look up or activate a document.
constexpr LPARAM primaryView = 1;
constexpr WPARAM mainView = 0;
// Bounds both the bytes read back from the editor and the UTF-16 units of a tree item's text.
constexpr std::size_t textLimit = 1024;
constexpr DWORD refreshTimeoutMs = 600000;
// The pause before asking whether Notepad++ is idle. Timings subtract it again, so code that waits
// with another value must subtract that value.
constexpr DWORD idleProbeMs = 500;
// Small documents in a row, each answered at once.
constexpr DWORD batchIdleProbeMs = 100;

// Performance counter ticks mean nothing alone; dividing by the ticks per second gives seconds.
double Seconds(const LARGE_INTEGER &from, const LARGE_INTEGER &to) {
	LARGE_INTEGER frequency{};
	QueryPerformanceFrequency(&frequency);
	return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A text that the editor writes through a pointer, as UTF-8 bytes.
std::string AskText(HWND editor, UINT message, WPARAM wParam = 0) {
	// One byte more than is read back, and zeroed first, so a message that writes nothing yields
	// an empty string. The c_str() below cuts the result at its first NUL.
	NppWindows::RemoteBuffer buffer(editor, textLimit + 1);
	if (!buffer.Valid() || !buffer.Write(std::string(textLimit + 1, '\0').data(), textLimit + 1))
		return "";
	Ask(editor, message, wParam, buffer.Address());
	return buffer.ReadBytes(textLimit).c_str();
}

// The index of the document NAME in the main view, or -1. Asked by buffer,
// not by activating each document, which would refresh the Function List.
LRESULT FindDocument(HWND main, const std::wstring &name) {
	NppWindows::RemoteBuffer pathBuffer(main, (MAX_PATH + 1) * sizeof(wchar_t));
	if (!pathBuffer.Valid())
		return -1;
	const LRESULT documents = Ask(main, nppmGetNbOpenFiles, 0, primaryView);
	for (LRESULT index = 0; index < documents; index++) {
		const LRESULT buffer = Ask(main, nppmGetBufferIdFromPos, static_cast<WPARAM>(index), static_cast<LPARAM>(mainView));
		// A null pointer asks for the length alone, in characters. The fallback of -1 makes an
		// unanswered message count as a document to skip.
		const LRESULT length = Ask(main, nppmGetFullPathFromBufferId, static_cast<WPARAM>(buffer), 0, -1);
		if (length < 0 || length > MAX_PATH)
			continue;
		Ask(main, nppmGetFullPathFromBufferId, static_cast<WPARAM>(buffer), pathBuffer.Address());
		// The zeroed array has one element more than the longest length accepted above, so the
		// path ends in a NUL however much is read.
		wchar_t path[MAX_PATH + 1] = L"";
		pathBuffer.ReadInto(path, static_cast<std::size_t>(length) * sizeof(wchar_t));
		const std::wstring full = path;
		// The name must be the whole path or follow a backslash: "b.txt" matches "C:\a\b.txt" but
		// not "C:\a\ab.txt". Case counts, and the first match wins.
		if (full.size() >= name.size() && full.compare(full.size() - name.size(), name.size(), name) == 0 &&
			(full.size() == name.size() || full[full.size() - name.size() - 1] == L'\\'))
			return index;
	}
	return -1;
}

// The same, or -1 after a line that says what is missing.
LRESULT RequireDocument(HWND main, const std::wstring &name) {
	// A null main window passes through as -1 without a second message, since RequireMain has
	// already printed one.
	const LRESULT index = main != nullptr ? FindDocument(main, name) : -1;
	if (main != nullptr && index < 0)
		std::printf("no document %s\n", Utf8(name).c_str());
	return index;
}

// An item found by walking the tree. Its text stays empty until ReadTree asks for it; depth is 0
// at the root level.
struct TreeItem {
	HTREEITEM item;
	int depth;
	std::wstring text;
};

HTREEITEM ChildOf(HWND tree, HTREEITEM item) {
	return reinterpret_cast<HTREEITEM>(Ask(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
}

// An item and the siblings after it, last first, as a stack takes them.
std::vector<TreeItem> Siblings(HWND tree, HTREEITEM first, int depth) {
	std::vector<TreeItem> items;
	for (HTREEITEM item = first; item != nullptr;
		item = reinterpret_cast<HTREEITEM>(Ask(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
		items.push_back({item, depth, L""});
	// ReadTree pops from the back, so the first sibling has to be last for the items to come out
	// in the order shown.
	std::reverse(items.begin(), items.end());
	return items;
}

// Every item in the tree's order (parents before their children), read
// through a TVITEMW and its text buffer inside Notepad++'s process.
bool ReadTree(HWND tree, std::vector<TreeItem> &items) {
	// The remote block holds the TVITEMW first and the text right behind it. The struct is copied
	// byte for byte, so both processes must agree on its layout.
	NppWindows::RemoteBuffer buffer(tree, sizeof(TVITEMW) + textLimit * sizeof(wchar_t));
	if (!buffer.Valid())
		return false;
	// An explicit stack instead of recursion: an item is popped and recorded, then its children go
	// on top, ahead of its remaining siblings. Roots A and B, with A1 under A, come out as A, A1,
	// B.
	std::vector<TreeItem> stack = Siblings(tree, reinterpret_cast<HTREEITEM>(Ask(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0);
	while (!stack.empty()) {
		TreeItem current = stack.back();
		stack.pop_back();
		TVITEMW request{};
		request.mask = TVIF_TEXT | TVIF_HANDLE;
		request.hItem = current.item;
		// This pointer is followed inside Notepad++, so it must be an address in the remote block,
		// not one in this process.
		request.pszText = reinterpret_cast<LPWSTR>(buffer.Address() + sizeof(TVITEMW));
		request.cchTextMax = static_cast<int>(textLimit);
		if (!buffer.Write(&request, sizeof(request)) || !Ask(tree, TVM_GETITEMW, 0, buffer.Address()))
			return false;
		std::vector<wchar_t> text(textLimit + 1, L'\0');
		const std::string bytes = buffer.ReadBytes(buffer.Size());
		if (bytes.empty())
			return false;
		// Skips the struct at the front of the copy. The vector's extra element stays zero and
		// ends a text that fills the limit.
		std::memcpy(text.data(), bytes.data() + sizeof(TVITEMW), textLimit * sizeof(wchar_t));
		current.text = text.data();
		items.push_back(current);
		const std::vector<TreeItem> children = Siblings(tree, ChildOf(tree, current.item), current.depth + 1);
		stack.insert(stack.end(), children.begin(), children.end());
	}
	return true;
}

// A large file's refresh takes far longer than an answer may otherwise.
bool AskPatiently(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
	DWORD_PTR ignored = 0;
	// Tells whether an answer came, not what it was; the message's own result is dropped.
	return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_BLOCK, refreshTimeoutMs, &ignored) != 0;
}

// Work that a message posted runs after its answer: a message sent a moment
// later is answered only once that work is done.
bool WaitIdle(HWND main, DWORD probeMs = idleProbeMs) {
	// Without the pause, the WM_NULL could be answered before the posted work has started, and
	// Notepad++ would look idle too early.
	Sleep(probeMs);
	return AskPatiently(main, WM_NULL, 0, 0);
}

HWND RequireTree(HWND main) {
	const HWND tree = main != nullptr ? NppWindows::FunctionListTree(main) : nullptr;
	if (main != nullptr && tree == nullptr)
		std::printf("no Function List panel with a tree\n");
	return tree;
}

// The Function List's tree, with its items, or null after a line that says
// why.
HWND ReadFunctionList(std::vector<TreeItem> &items) {
	// Either helper prints its own line on failure, so a null tree here needs no further message.
	const HWND tree = RequireTree(RequireMain());
	if (tree != nullptr && !ReadTree(tree, items)) {
		std::printf("the tree could not be read\n");
		return nullptr;
	}
	return tree;
}

// Returns the exit status along with the message, so that callers can return it directly.
int NoAnswer() {
	std::printf("no answer within %lu s\n", refreshTimeoutMs / 1000);
	return 1;
}

// Activates document INDEX of the main view; prints the seconds until
// Notepad++ answered, until it was idle again (asked PROBE_MS later), and
// the items of the tree, or "-" where the panel is closed and TREE is not
// required.
int TimedActivation(HWND main, LRESULT index, DWORD probeMs = idleProbeMs, bool tree = true) {
	LARGE_INTEGER before{}, answer{}, idle{};
	QueryPerformanceCounter(&before);
	bool answered = AskPatiently(main, nppmActivateDoc, mainView, index);
	QueryPerformanceCounter(&answer);
	answered = answered && WaitIdle(main, probeMs);
	QueryPerformanceCounter(&idle);
	if (!answered)
		return NoAnswer();
	const HWND panel = tree ? RequireTree(main) : NppWindows::FunctionListTree(main);
	if (tree && panel == nullptr)
		return 1;
	const std::string items = panel != nullptr ? std::to_string(Ask(panel, TVM_GETCOUNT)) : "-";
	// Both times start at the activation. With a probe of 100 ms, an answer after 0.2 s and an
	// immediate reply to the WM_NULL, the idle time is 0.3 - 0.1 = 0.2 s; work that ends within
	// the pause adds nothing.
	std::printf("%.3f %.3f %s\n", Seconds(before, answer), Seconds(before, idle) - probeMs / 1000.0, items.c_str());
	return 0;
}

}

int Type(const std::wstring &text) {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	// The lParam of 1 is the key's repeat count.
	for (const wchar_t c : text)
		Ask(editor, WM_CHAR, c, 1);
	return 0;
}

int Press(const std::wstring &key) {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	const WPARAM code = key == L"return" ? VK_RETURN : key == L"escape" ? VK_ESCAPE : key == L"tab" ? VK_TAB : 0;
	// An unknown key name returns 2, which tells a wrong argument from a missing window, which
	// returns 1.
	if (code == 0) {
		std::printf("no key \"%s\"\n", Utf8(key).c_str());
		return 2;
	}
	Ask(editor, WM_KEYDOWN, code, 1);
	// For WM_KEYUP the two top bits say that the key was down and is now released; the low 1 is
	// the repeat count.
	Ask(editor, WM_KEYUP, code, 0xC0000001);
	return 0;
}

int Completion() {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	const LRESULT listActive = Ask(editor, sciAutoCActive);
	// The entry is asked for while a list is showing; otherwise, or when its text is empty, "-"
	// keeps the line's fields in place.
	const std::string current = listActive != 0 ? AskText(editor, sciAutoCGetCurrentText) : "";
	std::printf("list %d %s\n", listActive != 0 ? 1 : 0, current.empty() ? "-" : current.c_str());
	std::printf("tip %d\n", Ask(editor, sciCallTipActive) != 0 ? 1 : 0);
	return 0;
}

int CurrentLine() {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	std::string line = AskText(editor, sciGetCurLine, textLimit);
	while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
		line.pop_back();
	std::printf("%s\n", line.c_str());
	return 0;
}

int Clear() {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	Ask(editor, sciClearAll);
	// Must follow the clearing, which is itself a change that would leave the document modified.
	Ask(editor, sciSetSavePoint);
	return 0;
}

int ToggleFunctionList() {
	const HWND main = RequireMain();
	if (main == nullptr)
		return 1;
	LARGE_INTEGER before{}, after{};
	QueryPerformanceCounter(&before);
	Ask(main, WM_COMMAND, idmViewFunctionList, 0);
	QueryPerformanceCounter(&after);
	std::printf("%.3f\n", Seconds(before, after));
	return 0;
}

int FunctionListTree() {
	std::vector<TreeItem> items;
	const HWND tree = ReadFunctionList(items);
	if (tree == nullptr)
		return 1;
	// The count is the control's own, asked apart from the walk that filled the items.
	std::printf("count %lld\n", static_cast<long long>(Ask(tree, TVM_GETCOUNT)));
	for (const TreeItem &item : items)
		std::printf("%s%s\n", std::string(2 * static_cast<std::size_t>(item.depth), ' ').c_str(), Utf8(item.text).c_str());
	return 0;
}

int Activate(const std::wstring &name, bool timed) {
	const HWND main = RequireMain();
	const LRESULT index = RequireDocument(main, name);
	if (index < 0)
		return 1;
	if (!timed) {
		Ask(main, nppmActivateDoc, mainView, index);
		return 0;
	}
	// From another document, so that activating NAME is a change, and from
	// an idle Notepad++, so that only the refresh is timed.
	const LRESULT documents = Ask(main, nppmGetNbOpenFiles, 0, primaryView);
	// Of three documents, index 0 is reached from 2 and the others from 0.
	const bool ready = AskPatiently(main, nppmActivateDoc, mainView, index == 0 ? documents - 1 : 0) && WaitIdle(main);
	return ready ? TimedActivation(main, index) : NoAnswer();
}

int RefreshTrees(const std::vector<std::wstring> &names) {
	const HWND main = RequireMain();
	if (main == nullptr || !WaitIdle(main))
		return 1;
	for (const std::wstring &name : names) {
		std::printf("file %s\n", Utf8(name).c_str());
		const LRESULT index = RequireDocument(main, name);
		// The order matters: the activation refreshes the panel and prints its times, and the tree
		// is read after that.
		if (index < 0 || TimedActivation(main, index, batchIdleProbeMs) != 0 || FunctionListTree() != 0)
			return 1;
	}
	return 0;
}

int Keystrokes(int count) {
	const HWND main = RequireMain();
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	if (count < 1) {
		std::printf("no keystrokes to time: %d\n", count);
		return 2;
	}
	// Each key is answered in turn, as a user's keys are when they come
	// more slowly than Notepad++ handles them.
	const auto timed = [&](WPARAM first, WPARAM second, bool typed) {
		LARGE_INTEGER before{}, after{};
		QueryPerformanceCounter(&before);
		bool answered = true;
		for (int stroke = 0; stroke < count && answered; stroke++) {
			const WPARAM key = stroke % 2 == 0 ? first : second;
			// A space is sent as the character it inserts, while Backspace and the arrows act as
			// key presses. Even strokes send the first key and odd ones the second, so a pair
			// undoes itself.
			if (typed && key == L' ')
				answered = AskPatiently(editor, WM_CHAR, key, 1);
			else
				answered = AskPatiently(editor, WM_KEYDOWN, key, 1) && AskPatiently(editor, WM_KEYUP, key, 0xC0000001);
			// The main window must answer too before the next stroke, so its handling of this one
			// is part of the time.
			answered = answered && AskPatiently(main, WM_NULL, 0, 0);
		}
		answered = answered && WaitIdle(main);
		QueryPerformanceCounter(&after);
		// The final pause happens once per run, so it is taken off before dividing: 10 strokes in
		// 2.5 s give (2.5 - 0.5) / 10 = 0.2 s. A negative value marks a run without an answer.
		return answered ? (Seconds(before, after) - idleProbeMs / 1000.0) / count : -1.0;
	};
	const double move = timed(VK_DOWN, VK_UP, false);
	const double type = move < 0 ? -1.0 : timed(L' ', VK_BACK, true);
	// The text is as it was: so is the document.
	Ask(editor, sciEmptyUndoBuffer);
	Ask(editor, sciSetSavePoint);
	if (move < 0 || type < 0)
		return NoAnswer();
	std::printf("move %.4f type %.4f\n", move, type);
	return 0;
}

int SwitchAway(const std::wstring &name) {
	const HWND main = RequireMain();
	const LRESULT index = RequireDocument(main, name);
	if (index < 0)
		return 1;
	const LRESULT documents = Ask(main, nppmGetNbOpenFiles, 0, primaryView);
	if (documents < 2) {
		std::printf("no other document to switch to\n");
		return 1;
	}
	const bool ready = AskPatiently(main, nppmActivateDoc, mainView, index) && WaitIdle(main);
	// Goes to document 1 from the first document and to document 0 from any other, so the target
	// always differs. The panel may be closed, hence the false.
	return ready ? TimedActivation(main, index == 0 ? 1 : 0, idleProbeMs, false) : NoAnswer();
}

int Leaf(int index) {
	std::vector<TreeItem> items;
	const HWND tree = ReadFunctionList(items);
	if (tree == nullptr)
		return 1;
	std::vector<HTREEITEM> leaves;
	// An item without children is a leaf, whatever its depth, so a childless root counts too.
	for (const TreeItem &item : items)
		if (ChildOf(tree, item.item) == nullptr)
			leaves.push_back(item.item);
	if (index < 0 || static_cast<std::size_t>(index) >= leaves.size()) {
		std::printf("no leaf %d of %zu\n", index, leaves.size());
		return 1;
	}
	const HTREEITEM leaf = leaves[static_cast<std::size_t>(index)];
	// Scrolling comes first because it moves the items, and the tree gives no rectangle for an
	// item that is not visible.
	Ask(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(leaf));
	// TVM_GETITEMRECT takes the item in the rectangle that it fills.
	NppWindows::RemoteBuffer buffer(tree, sizeof(RECT));
	RECT rect{};
	// The handle is copied over the first bytes of the rectangle; the tree reads it there and then
	// overwrites the same memory with the answer. TRUE asks for the rectangle of the text alone.
	std::memcpy(&rect, &leaf, sizeof(leaf));
	if (!buffer.Write(&rect, sizeof(rect)) || !Ask(tree, TVM_GETITEMRECT, TRUE, buffer.Address()) || !buffer.ReadInto(&rect, sizeof(rect))) {
		std::printf("the place of leaf %d could not be read\n", index);
		return 1;
	}
	POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
	// The tree answers in its own client coordinates, while a click needs a point on the screen.
	ClientToScreen(tree, &centre);
	std::printf("%ld %ld\n", centre.x, centre.y);
	return 0;
}

int CaretLine() {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	// The editor counts lines from 0, so a caret in the first line prints 1.
	std::printf("%lld\n", static_cast<long long>(Ask(editor, sciLineFromPosition, Ask(editor, sciGetCurrentPos))) + 1);
	return 0;
}

}
