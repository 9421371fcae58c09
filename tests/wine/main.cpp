// Plays the editor under Wine: loads Kintrellis.dll as the editor does and
// checks it through the real Windows API. Prints one line per check and
// "N passed, N failed"; exits with 0 only when every check passed.
//
// kintrellis_wine_host --dll PATH --work FOLDER [--full-disk FOLDER] [--read-only FOLDER]
//     [--browser-record FILE] [--examples FOLDER] [--fuzz-expected FILE --fuzz-corpus FOLDER]
#include "Check.h"
#include "Checks.h"
#include "FakeHost.h"
#include "FileTools.h"
#include "ModalWatcher.h"
#include "PluginModule.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <thread>

namespace {

bool ParseArguments(int argc, wchar_t **argv, RunSettings &settings) {
	for (int i = 1; i + 1 < argc; i += 2) {
		const std::wstring name = argv[i];
		const std::wstring value = argv[i + 1];
		if (name == L"--dll")
			settings.dllPath = value;
		else if (name == L"--work")
			settings.workRoot = value;
		else if (name == L"--full-disk")
			settings.fullDiskDirectory = value;
		else if (name == L"--read-only")
			settings.readOnlyDirectory = value;
		else if (name == L"--browser-record")
			settings.browserRecord = value;
		else if (name == L"--examples")
			settings.examplesDirectory = value;
		else if (name == L"--fuzz-expected")
			settings.fuzzExpected = value;
		else if (name == L"--fuzz-corpus")
			settings.fuzzCorpus = value;
		else
			return false;
	}
	return !settings.dllPath.empty() && !settings.workRoot.empty();
}

// The whole run is bounded too, whatever hangs.
void StartRunWatchdog(DWORD ms) {
	std::thread([ms]() {
		Sleep(ms);
		std::fputs("FAIL watchdog: the run did not finish in time\n", stdout);
		std::fflush(stdout);
		TerminateProcess(GetCurrentProcess(), 4);
	}).detach();
}

// A crash anywhere, the DLL included, ends the run with a line that says
// where, instead of a silent stop.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS *exception) {
	const EXCEPTION_RECORD *record = exception->ExceptionRecord;
	const auto address = reinterpret_cast<ULONG_PTR>(record->ExceptionAddress);
	const auto base = reinterpret_cast<ULONG_PTR>(Plugin().module);
	char detail[160];
	std::snprintf(detail, sizeof detail, "exception 0x%08lX at %p (DLL offset 0x%llX)", static_cast<unsigned long>(record->ExceptionCode),
		record->ExceptionAddress, static_cast<unsigned long long>(base && address > base ? address - base : 0));
	Report::Check(false, "the run ends without a crash", detail);
	Report::Summary();
	TerminateProcess(GetCurrentProcess(), 5);
	return EXCEPTION_EXECUTE_HANDLER;
}

}

int wmain(int argc, wchar_t **argv) {
	RunSettings settings;
	if (!ParseArguments(argc, argv, settings)) {
		std::fputs("usage: kintrellis_wine_host --dll PATH --work FOLDER [--full-disk FOLDER] [--read-only FOLDER] [--browser-record FILE] [--examples FOLDER] [--fuzz-expected FILE --fuzz-corpus FOLDER]\n", stderr);
		return 2;
	}
	SetUnhandledExceptionFilter(ReportCrash);
	StartRunWatchdog(240000);
	Modal::UiThread();
	SetWorkRoot(settings.workRoot);
	Files::MakeDirectory(settings.workRoot);

	// The editor makes the link control class available to its plug-ins.
	INITCOMMONCONTROLSEX controls {sizeof controls, ICC_LINK_CLASS | ICC_STANDARD_CLASSES};
	Report::Check(InitCommonControlsEx(&controls) != FALSE, "the host initialises the link control class");
	if (!Report::Check(FakeHost::Create(), "the host's main window is created"))
		return Report::Summary() ? 1 : 0;

	Report::Section("loading the DLL");
	if (Plugin().Load(settings.dllPath)) {
		CheckStyleFileWithoutAnswers();
		CheckEntryPoints();
		CheckStyleFile();
		CheckBackup();
		CheckLongConfigurationPath();
		CheckFullDisk(settings);
		CheckEntryPointReasons();
		CheckAboutDialog(settings);
		CheckLexerExports();
		CheckLexerOnExamples(settings);
		CheckLexerOnFuzzInputs(settings);
	}
	return Report::Summary() ? 1 : 0;
}
