/*
 * Puts up one window of the class "Notepad++" whose procedure answers plug-in messages from a
 * table and notes each request. The window, the table and the notes are shared by the whole file
 * without a lock; the procedure runs on the thread that created the window. The window has to
 * exist before a plug-in is given its handle, and a new table is set before each check, which also
 * starts the notes afresh.
 */
#include "FakeHost.h"

#include "NppRecords.h"

#include <cwchar>

namespace {

HWND hostWindow = nullptr;
HostAnswers answers;
HostRequests requests;

// Copies a path the way the editor does: cut to the announced capacity,
// always terminated.
void CopyPath(const std::wstring &path, WPARAM capacity, LPARAM buffer) {
	// With a capacity of 0, the capacity - 1 below would wrap to a huge count.
	if (capacity == 0 || buffer == 0)
		return;
	wchar_t *target = reinterpret_cast<wchar_t *>(buffer);
	if (!answers.terminatesPaths) {
		for (WPARAM i = 0; i < capacity; ++i)
			target[i] = i < path.size() ? path[i] : L'u';
		return;
	}
	// One place is kept for the terminator: with a capacity of 260, a path of 260 characters is
	// cut to 259.
	const size_t count = path.size() < capacity ? path.size() : capacity - 1;
	wmemcpy(target, path.data(), count);
	target[count] = L'\0';
}

// Widens the range of numbers asked; -1 stands for none yet. Asking 3, 1 and 7 leaves 1 and 7.
void NoteLanguage(int number) {
	if (requests.firstLanguage < 0 || number < requests.firstLanguage)
		requests.firstLanguage = number;
	if (number > requests.lastLanguage)
		requests.lastLanguage = number;
}

// A null buffer asks for the length, any other for the name. No capacity comes with the request,
// so the caller's buffer must hold the length plus a terminator. An unlisted number leaves the
// buffer untouched.
LRESULT AnswerLanguage(WPARAM number, LPARAM buffer) {
	const int language = static_cast<int>(number);
	NoteLanguage(language);
	const auto found = answers.languages.find(language);
	if (buffer == 0) {
		++requests.languageLength;
		return found == answers.languages.end() ? answers.unknownLength : static_cast<LRESULT>(found->second.size());
	}
	++requests.languageName;
	if (found == answers.languages.end())
		return 0;
	wchar_t *target = reinterpret_cast<wchar_t *>(buffer);
	wmemcpy(target, found->second.c_str(), found->second.size() + 1);
	return static_cast<LRESULT>(found->second.size());
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
	switch (message) {
	case NppMessage::GetPluginsConfigDir:
		++requests.configDirectory;
		requests.configCapacity = wParam;
		if (!answers.answersConfigDirectory)
			return 0;
		CopyPath(answers.configDirectory, wParam, lParam);
		return 1;
	case NppMessage::GetPluginHomePath:
		++requests.pluginHome;
		requests.homeCapacity = wParam;
		if (!answers.answersPluginHome)
			return 0;
		CopyPath(answers.pluginHome, wParam, lParam);
		// The answer is the full length, even when the copy was cut.
		return static_cast<LRESULT>(answers.pluginHome.size());
	case NppMessage::GetNppVersion:
		++requests.version;
		return VersionWord(answers.major, answers.minor);
	case NppMessage::GetLanguageName:
		return AnswerLanguage(wParam, lParam);
	case NppMessage::DarkModeSubclassAndTheme:
		++requests.darkMode;
		requests.darkModeFlags = wParam;
		requests.darkModeWindow = reinterpret_cast<HWND>(lParam);
		return answers.darkModeAnswer;
	default:
		// Counts messages from the private range, WM_USER up to 0x7FFF, that no case above
		// handles.
		if (message >= WM_USER && message < 0x8000)
			++requests.unexpected;
		return DefWindowProcW(window, message, wParam, lParam);
	}
}

}

namespace FakeHost {

bool Create() {
	WNDCLASSEXW windowClass {};
	windowClass.cbSize = sizeof windowClass;
	windowClass.lpfnWndProc = HostProc;
	windowClass.hInstance = GetModuleHandleW(nullptr);
	windowClass.lpszClassName = L"Notepad++";
	if (!RegisterClassExW(&windowClass))
		return false;
	hostWindow = CreateWindowExW(0, L"Notepad++", L"Notepad++", WS_OVERLAPPEDWINDOW,
		0, 0, 800, 600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
	if (!hostWindow)
		return false;
	ShowWindow(hostWindow, SW_SHOWNOACTIVATE);
	return true;
}

HWND Window() {
	return hostWindow;
}

void Answer(const HostAnswers &table) {
	answers = table;
	requests = HostRequests {};
}

const HostRequests &Requests() {
	// This is the live record: later messages change it, so a caller that needs a snapshot copies
	// it.
	return requests;
}

}
