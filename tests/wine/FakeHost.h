// A stand-in for the editor's main window. It answers the plug-in messages
// from a table that each check sets, and counts what it was asked.
#pragma once

#include <windows.h>

#include <map>
#include <string>

struct HostAnswers {
	// Unset: the host leaves the caller's buffer as it was and answers 0.
	bool answersConfigDirectory = true;
	std::wstring configDirectory;
	// Unset: the path fills the caller's whole buffer with no terminator.
	bool terminatesPaths = true;
	bool answersPluginHome = true;
	std::wstring pluginHome;
	unsigned major = 8;
	unsigned minor = 6;
	// Language number to name; numbers not listed answer unknownLength.
	std::map<int, std::wstring> languages;
	LRESULT unknownLength = 0;
	// The answer to the dark-mode request: 0 as from a host without dark mode.
	LRESULT darkModeAnswer = 0;
};

struct HostRequests {
	int configDirectory = 0;
	int pluginHome = 0;
	int version = 0;
	int languageLength = 0;
	int languageName = 0;
	// Capacities the plug-in announced with its buffer requests.
	WPARAM configCapacity = 0;
	WPARAM homeCapacity = 0;
	// Language numbers asked, lowest and highest.
	int firstLanguage = -1;
	int lastLanguage = -1;
	// Dark-mode requests, with the flags and window of the last one.
	int darkMode = 0;
	WPARAM darkModeFlags = 0;
	HWND darkModeWindow = nullptr;
	int unexpected = 0;
};

namespace FakeHost {

// Creates the window on the calling thread (the UI thread of the run).
bool Create();
HWND Window();
// Sets the table for the next check and clears the request counts.
void Answer(const HostAnswers &answers);
const HostRequests &Requests();

}

// The version word that the editor answers: major high, minor low.
constexpr LRESULT VersionWord(unsigned major, unsigned minor) {
	return static_cast<LRESULT>((major << 16) | (minor & 0xFFFF));
}
