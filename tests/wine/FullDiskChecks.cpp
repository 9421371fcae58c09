// A style file that cannot be created, or not written completely, brings up
// the repair message.
#include "Checks.h"

#include "Check.h"
#include "FileTools.h"
#include "PluginCalls.h"
#include "PluginModule.h"
#include "StyleFileTemplate.h"

namespace {

struct Box {
	bool shown = false;
	std::wstring caption;
	std::wstring text;
	bool ownedByHost = false;
	bool hostDisabled = false;
	bool onlyOk = false;
	bool warningIcon = false;
};

// Reads the message box the way a user sees it, then presses its OK.
Modal::Outcome SetInfoWatched(const HostAnswers &answers, Box &box) {
	FakeHost::Answer(answers);
	NppData data {FakeHost::Window(), nullptr, nullptr};
	return Modal::Run([&]() { Plugin().setInfo(data); }, [&](HWND window) {
		box.shown = true;
		box.caption = Modal::Text(window);
		box.text = Modal::Text(GetDlgItem(window, 0xFFFF));
		box.ownedByHost = GetWindow(window, GW_OWNER) == FakeHost::Window();
		box.hostDisabled = !IsWindowEnabled(FakeHost::Window());
		const int buttons[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO};
		int present = 0;
		for (const int id : buttons)
			present += GetDlgItem(window, id) && IsWindowVisible(GetDlgItem(window, id)) ? 1 : 0;
		const HWND ok = GetDlgItem(window, IDOK);
		box.onlyOk = present == 1 && ok && Modal::Text(ok) == L"OK";
		// The box shows its icon in a static control; the warning icon is a
		// shared system icon, so the handles compare equal.
		const HICON warning = LoadIconW(nullptr, IDI_WARNING);
		const HWND firstChild = GetWindow(window, GW_CHILD);
		for (HWND child = firstChild; child; child = GetWindow(child, GW_HWNDNEXT)) {
			DWORD_PTR icon = 0;
			if (Modal::ClassOf(child) == L"Static" &&
				SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_BLOCK, 5000, &icon) && icon)
				box.warningIcon |= reinterpret_cast<HICON>(icon) == warning;
		}
		Modal::Dismiss(window);
	});
}

// The repair message of one start, with its exact text, caption, button,
// icon and owner; answers whether it appeared.
bool CheckRepairMessage(const HostAnswers &answers, const std::wstring &homeShown, const std::string &what) {
	const std::wstring style = Files::Join(answers.configDirectory, L"Kintrellis.xml");
	Box box;
	const Modal::Outcome outcome = SetInfoWatched(answers, box);
	if (!Report::Check(box.shown && outcome.windows.size() == 1, what + ": the repair message appears", Shown(outcome)))
		return false;
	const std::wstring expected = ExpectedRepairMessage(Files::Join(homeShown, L"Kintrellis\\Config\\Kintrellis.xml"), style);
	Report::Check(box.text == expected, what + ": the message has its exact text", "\"" + Narrow(box.text) + "\", wanted \"" + Narrow(expected) + "\"");
	Report::Check(box.caption == RepairCaption(), what + ": the caption is \"Kintrellis Plugin\"", Narrow(box.caption));
	Report::Check(box.onlyOk, what + ": the box has one OK button");
	Report::Check(box.warningIcon, what + ": the box shows the warning icon");
	Report::Check(box.ownedByHost && box.hostDisabled, what + ": the box is modal to the host window");
	const HostRequests requests = FakeHost::Requests();
	Report::Check(requests.pluginHome == 1 && requests.homeCapacity == 260, what + ": the plug-in home is asked once, for 260 characters",
		std::to_string(requests.pluginHome) + " requests, capacity " + std::to_string(requests.homeCapacity));
	return true;
}

void CheckShortWrite(const std::wstring &directory, const std::wstring &home, const std::wstring &homeShown, const std::string &what) {
	const std::wstring style = Files::Join(directory, L"Kintrellis.xml");
	Files::Remove(style);
	HostAnswers answers;
	answers.configDirectory = directory;
	answers.pluginHome = home;
	if (!CheckRepairMessage(answers, homeShown, what))
		return;
	// At the next start the cut file exists and is left alone.
	const auto cut = Files::Read(style);
	Box again;
	const Modal::Outcome next = SetInfoWatched(answers, again);
	Report::Check(next.windows.empty(), what + ": the next start finds the cut file and shows nothing", Shown(next));
	Report::Check(Files::Read(style) == cut, what + ": the next start leaves the cut file as it is");
}

// A configuration folder that cannot be made: each start shows the repair
// message, and nothing is made or changed on the way.
void CheckCannotCreate(const std::wstring &directory, const std::wstring &around, const std::string &what) {
	HostAnswers answers;
	answers.configDirectory = directory;
	answers.pluginHome = L"C:\\Program Files\\Notepad++\\plugins";
	const std::wstring before = Files::Listing(around);
	for (const char *start : {"", ", again at the next start"}) {
		if (!CheckRepairMessage(answers, answers.pluginHome, what + start))
			return;
	}
	Report::Check(Files::Listing(around) == before, what + ": nothing is made", Narrow(Files::Listing(around)));
}

}

void CheckFullDisk(const RunSettings &settings) {
	Report::Section("a style file that cannot be created or written");
	const std::wstring base = CaseDirectory(L"cannot create");
	const std::wstring file = Files::Join(base, L"a file");
	Files::Write(file, "in the way");
	CheckCannotCreate(Files::Join(file, L"Config"), base, "a configuration folder below a file");
	CheckCannotCreate(Files::Join(file, L"plugins\\Config"), base, "a configuration folder two levels below a file");
	CheckCannotCreate(file, base, "a configuration folder that is a file");
	Report::Check(Files::Read(file) == std::string("in the way"), "the file in the way is left as it was");
	if (settings.readOnlyDirectory.empty()) {
		Report::Note("no read-only folder was given: the check of a folder that cannot be made there did not run");
	} else {
		CheckCannotCreate(Files::Join(settings.readOnlyDirectory, L"plugins\\Config"), settings.readOnlyDirectory,
			"a configuration folder in a read-only place");
	}

	if (settings.fullDiskDirectory.empty()) {
		Report::Note("no full file system was given: the full-disk checks did not run");
		return;
	}
	const std::wstring full = settings.fullDiskDirectory;
	// The plug-in home is shown as the host gave it, spaces and all.
	CheckShortWrite(full, L"C:\\Program Files\\Notepad++\\plugins", L"C:\\Program Files\\Notepad++\\plugins", "full disk");
	CheckShortWrite(full, L"C:\\My Programs\\Notepad++ 8\\plugins\\", L"C:\\My Programs\\Notepad++ 8\\plugins", "full disk, home with a final backslash");
}
