/*
 * Runs a call that may block in a modal loop while a second thread polls for the dialogs it opens,
 * records them and has them closed. Run notes the calling thread, starts the watcher, makes the
 * call, and then sets a flag and joins. The watcher alone fills the outcome until the join, so the
 * caller reads it without a lock.
 */
#include "ModalWatcher.h"

#include "Check.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

DWORD uiThread = 0;

struct Search {
	std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter) {
	wchar_t name[64] = L"";
	GetClassNameW(window, name, 64);
	if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window))
		reinterpret_cast<Search *>(parameter)->found.push_back(window);
	// TRUE keeps the enumeration going, so several open dialogs are found in one round.
	return TRUE;
}

bool Contains(const std::vector<HWND> &windows, HWND window) {
	for (const HWND seen : windows)
		if (seen == window)
			return true;
	return false;
}

[[noreturn]] void Watchdog(DWORD timeoutMs) {
	Report::Check(false, "watchdog: a modal call returns", "still running after " + std::to_string(timeoutMs) + " ms");
	Report::Summary();
	// TerminateProcess does not flush the C streams, so the report would be lost without this.
	std::fflush(stdout);
	TerminateProcess(GetCurrentProcess(), 3);
	for (;;)
		Sleep(1000);
}

}

namespace Modal {

// The first call fixes the thread for good, so it has to come from the UI thread.
DWORD UiThread() {
	if (uiThread == 0)
		uiThread = GetCurrentThreadId();
	return uiThread;
}

std::wstring Text(HWND window) {
	DWORD_PTR length = 0;
	if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 5000, &length))
		return L"<no answer>";
	// The extra unit is for the terminator; copied does not count it.
	std::wstring text(length + 1, L'\0');
	DWORD_PTR copied = 0;
	SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_BLOCK, 5000, &copied);
	text.resize(copied);
	return text;
}

std::wstring ClassOf(HWND window) {
	wchar_t name[256] = L"";
	GetClassNameW(window, name, 256);
	return name;
}

bool WaitUntil(const std::function<bool()> &condition, DWORD ms) {
	const ULONGLONG end = GetTickCount64() + ms;
	for (;;) {
		// Tested before the clock, so the condition is tried once even with ms at 0.
		if (condition())
			return true;
		if (GetTickCount64() >= end)
			return false;
		Sleep(5);
	}
}

void Dismiss(HWND window) {
	PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

Outcome Run(const std::function<void()> &call, const WindowHandler &handler, DWORD timeoutMs) {
	Outcome outcome;
	std::atomic<bool> done {false};
	const DWORD thread = UiThread();
	std::thread watcher([&]() {
		const ULONGLONG end = GetTickCount64() + timeoutMs;
		while (!done.load()) {
			Search search;
			EnumThreadWindows(thread, CollectDialog, reinterpret_cast<LPARAM>(&search));
			for (const HWND window : search.found) {
				// A dialog stays visible for some rounds after it was handled; this keeps it from
				// being handled twice.
				if (Contains(outcome.windows, window))
					continue;
				outcome.windows.push_back(window);
				outcome.captions.push_back(Text(window));
				const HWND textControl = GetDlgItem(window, 0xFFFF);
				// An empty text is stored when the control is missing, so the three lists keep
				// matching indexes.
				outcome.texts.push_back(textControl ? Text(textControl) : std::wstring());
				if (handler)
					handler(window);
				else
					Dismiss(window);
			}
			if (!done.load() && GetTickCount64() >= end)
				Watchdog(timeoutMs);
			Sleep(5);
		}
	});
	call();
	done.store(true);
	watcher.join();
	return outcome;
}

}
