// Runs a call that may open modal windows on the UI thread, while a watcher
// thread finds those windows, inspects them through the real window API and
// closes them. A watchdog ends the process when a modal call never returns.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace Modal {

// Handles one window that the call opened. Runs on the watcher thread and is
// expected to close the window; until the call returns, any further window is
// handed over as well.
using WindowHandler = std::function<void(HWND)>;

struct Outcome {
	std::vector<HWND> windows;
	// Caption and text (control 0xFFFF for message boxes) of each, read on
	// arrival.
	std::vector<std::wstring> captions;
	std::vector<std::wstring> texts;
};

// Runs `call` on this thread. Dialog-class windows (#32770) of this thread
// that become visible meanwhile go to `handler`; the default one records and
// closes them. After `timeoutMs` the process ends with a FAIL line.
Outcome Run(const std::function<void()> &call, const WindowHandler &handler = {}, DWORD timeoutMs = 20000);

// Records nothing and presses the window's OK, whatever it is.
void Dismiss(HWND window);

// Window text through WM_GETTEXT, sent across threads with a time limit.
std::wstring Text(HWND window);
std::wstring ClassOf(HWND window);
// Polls `condition` every few milliseconds for at most `ms`.
bool WaitUntil(const std::function<bool()> &condition, DWORD ms);

DWORD UiThread();

}
