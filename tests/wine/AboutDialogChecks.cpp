// The About dialog, run by the menu command as the editor runs it, and driven
// from the watcher thread: its template, its two changing lines for many host
// answers, its keys and its links.
#include "Checks.h"

#include "AboutSettings.h"
#include "Check.h"
#include "DialogTemplate.h"
#include "FileTools.h"
#include "FakeHost.h"
#include "ModalWatcher.h"
#include "PluginModule.h"

#include <commctrl.h>

#include <cstdio>

#include <map>
#include <vector>

namespace {

// The version line names the DLL's bitness, which is this program's.
#if defined(_WIN64)
constexpr wchar_t expectedVersionLine[] = L"Version: 0.5.0  (64-bit)";
#else
constexpr wchar_t expectedVersionLine[] = L"Version: 0.5.0  (32-bit)";
#endif

// These numbers must match the dialog template, which CheckTemplate compares with them. The
// showing finds its live controls by the same numbers.
constexpr int versionControl = 1003;
constexpr int languageControl = 1004;
constexpr int authorLink = 1001;
constexpr int notesLink = 1002;
constexpr int projectLink = 1005;

// The text is the whole markup of the control, leading spaces included, while the target is only
// the address inside its href.
struct ExpectedLink {
	int id;
	std::wstring text;
	std::wstring target;
};

// The order is part of the contract: CheckTemplate takes the entries by index, and CheckShowing
// pairs them with the links that Show reads in the order author, notes, project.
std::vector<ExpectedLink> ExpectedLinks() {
	const std::wstring email = KINTRELLIS_EXPECTED_AUTHOR_EMAIL;
	return {
		{authorLink, std::wstring(11, L' ') + L"Author: " + KINTRELLIS_EXPECTED_AUTHOR_NAME + L"\n " +
				L"<a href=\"mailto:" + email + L"\">[" + email + L"]</a>",
			L"mailto:" + email},
		{notesLink, std::wstring(24, L' ') + L"<a href=\"" + KINTRELLIS_EXPECTED_NOTES_URL + L"\">Kintrellis Tech Notes</a>",
			KINTRELLIS_EXPECTED_NOTES_URL},
		{projectLink, std::wstring(16, L' ') + KINTRELLIS_EXPECTED_HOSTING_SERVICE + L" Project:  <a href=\"" +
				KINTRELLIS_EXPECTED_PROJECT_URL + L"\">kintrellis</a>",
			KINTRELLIS_EXPECTED_PROJECT_URL},
	};
}

// --- the template -----------------------------------------------------------

struct ExpectedItem {
	// An id of -1 marks a control without a number of its own. Place and size are in dialog units,
	// as the template stores them, not in pixels.
	int id;
	const wchar_t *className;
	DWORD style;
	short x, y, cx, cy;
	std::wstring text;
};

// Reads the dialog from the DLL's resources without opening it, and compares every field with
// fixed values. It stops early when the template does not load or the number of controls differs,
// as the later steps index into the items.
void CheckTemplate() {
	Report::Section("About dialog template");
	DialogTemplate dialog;
	if (!Report::Check(LoadDialogTemplate(Plugin().module, 101, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), dialog),
			"dialog 101 (English, United States) is an extended template"))
		return;
	const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_3DLOOK;
	// The styles are compared for equality, so an extra bit fails just as a missing one does.
	Report::Check(dialog.style == style && dialog.exStyle == 0, "the dialog's styles are exactly popup, visible, caption, modal frame, centred, font, 3D look",
		"style " + std::to_string(dialog.style) + ", extended " + std::to_string(dialog.exStyle));
	// The equality above already covers this bit. The line of its own names the missing close
	// button in the log.
	Report::Check(!(dialog.style & WS_SYSMENU), "the dialog has no system menu and so no close button");
	Report::Check(dialog.caption == L"About", "the dialog's caption is \"About\"", Narrow(dialog.caption));
	Report::Check(dialog.x == 0 && dialog.y == 0 && dialog.cx == 187 && dialog.cy == 132, "the dialog is 187 by 132 units at 0, 0");
	Report::Check(dialog.menu.empty() && dialog.className.empty(), "the dialog has no menu and no class of its own");
	Report::Check(dialog.typeface == L"Ms Shell Dlg" && dialog.pointSize == 8 && dialog.weight == 0 && dialog.italic == 0 && dialog.charset == 1,
		"the dialog's font is Ms Shell Dlg, 8 points, weight 0, upright, character set 1", Narrow(dialog.typeface));

	const DWORD child = WS_CHILD | WS_VISIBLE;
	const DWORD centred = child | SS_CENTER | WS_GROUP;
	const std::vector<ExpectedLink> links = ExpectedLinks();
	// The entries stand in template order, because the loop below compares by index. The version
	// and langID texts are only what the template holds: a running dialog shows other text there,
	// which the showings check.
	const ExpectedItem expected[] = {
		{IDOK, L"Button", child | BS_DEFPUSHBUTTON | WS_TABSTOP, 69, 112, 50, 14, L"OK"},
		{-1, L"Static", centred, 7, 34, 172, 8, L"A GEDCOM lexer plugin for Notepad++"},
		{-1, L"Static", centred, 71, 9, 45, 8, L"Kintrellis"},
		{versionControl, L"Static", centred, 52, 19, 82, 8, L"Version: 0.1.0.0"},
		{authorLink, L"SysLink", child | WS_GROUP, 39, 58, 115, 16, links[0].text},
		{notesLink, L"SysLink", child | WS_GROUP, 7, 92, 172, 9, links[1].text},
		{languageControl, L"Static", centred, 75, 43, 37, 8, L"langID:  ??"},
		{projectLink, L"SysLink", child | WS_GROUP, 7, 83, 172, 9, links[2].text},
	};
	if (!Report::Check(dialog.items.size() == 8, "the template has eight controls", std::to_string(dialog.items.size())))
		return;
	int tabStops = 0;
	for (size_t i = 0; i < 8; ++i) {
		const DialogItem &item = dialog.items[i];
		const ExpectedItem &want = expected[i];
		const std::string name = "control " + std::to_string(i + 1) + " (" + std::to_string(want.id) + ")";
		// An unnumbered control may be stored as 0xFFFF or as 0xFFFFFFFF. Taking the low word as a
		// signed short turns both into -1, and leaves a number such as 1003 as it is.
		const int id = static_cast<short>(LOWORD(item.id));
		Report::Check(id == want.id, name + " has its identifier", std::to_string(id));
		// Window class names do not depend on letter case, so "SysLink" and "SYSLINK" must both
		// pass.
		Report::Check(lstrcmpiW(item.className.c_str(), want.className) == 0, name + " is of class " + Narrow(want.className), Narrow(item.className));
		Report::Check(item.style == want.style, name + " has exactly its styles",
			"style " + std::to_string(item.style) + ", wanted " + std::to_string(want.style));
		Report::Check(item.x == want.x && item.y == want.y && item.cx == want.cx && item.cy == want.cy, name + " has its place and size",
			std::to_string(item.x) + "," + std::to_string(item.y) + " " + std::to_string(item.cx) + "x" + std::to_string(item.cy));
		Report::Check(item.text == want.text, name + " has its text \"" + Narrow(want.text) + "\"", Narrow(item.text));
		tabStops += (item.style & WS_TABSTOP) ? 1 : 0;
	}
	// The count alone would accept a tab stop on another control, so the first item, the OK
	// button, is tested as well.
	Report::Check(tabStops == 1 && (dialog.items[0].style & WS_TABSTOP), "only the OK button is a tab stop");
}

// --- one showing ------------------------------------------------------------

struct LinkItem {
	// The url stays empty when the control gives no answer. The point is in the control's client
	// coordinates and has a meaning only when hit is true.
	int id = 0;
	std::wstring url;
	bool hit = false;
	POINT point {};
};

// Holds what the watcher saw and did during one showing, because the windows are gone by the time
// the checks run. The flags start as false and the count as -1, so a step that was never reached
// fails its check instead of passing by default.
struct Showing {
	bool shown = false;
	HWND dialog = nullptr;
	// Dark-mode requests that had reached the host when the dialog appeared.
	int darkModeRequestsWhenShown = -1;
	bool ownedByHost = false;
	bool hostDisabled = false;
	std::wstring caption;
	std::wstring version;
	std::wstring language;
	bool focusOnOk = false;
	// Numbered controls are kept by their id. The unnumbered ones share one id, so statics is
	// keyed by the order in which they were found: 0, 1 and so on.
	std::map<int, std::wstring> classes;
	std::map<int, std::wstring> statics;
	std::vector<LinkItem> links;
	bool openAfterCancel = false;
	bool openAfterEscape = false;
	bool openAfterClicks = false;
	// Holds the URL recorded after each click, or an empty string when none arrived in time.
	std::vector<std::wstring> opened;
	bool focusOnLastLink = false;
	std::wstring openedByEnter;
	// Tells only whether the requested way of closing worked. A later click that merely gets rid
	// of the dialog does not set it.
	bool closeAccepted = false;
};

enum class CloseBy { OkButton, EnterKey };

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
	auto *showing = reinterpret_cast<Showing *>(parameter);
	const int id = GetDlgCtrlID(window);
	const std::wstring className = Modal::ClassOf(window);
	// The id -1 can come back as the full number or as its low 16 bits, so both forms count as
	// unnumbered. Their text is kept, as they can't be told apart by id.
	if (id == -1 || id == 0xFFFF)
		showing->statics[static_cast<int>(showing->statics.size())] = Modal::Text(window);
	else
		showing->classes[id] = className;
	// A FALSE here would end the enumeration after the first child.
	return TRUE;
}

// Asks the live control for the target of its first link and for a point on which a click would
// hit it. A missing control or a failed request leaves the defaults, which then fail the checks.
LinkItem ReadLink(HWND dialog, int id) {
	LinkItem link;
	link.id = id;
	const HWND control = GetDlgItem(dialog, id);
	if (!control)
		return link;
	// The control writes straight into this structure. That works because the watcher is a thread
	// of the same process, so the pointer is valid on both sides.
	LITEM item {};
	item.mask = LIF_ITEMINDEX | LIF_URL;
	item.iLink = 0;
	DWORD_PTR answer = 0;
	// The timeout keeps a hanging dialog from blocking the watcher for good: after five seconds
	// the url simply stays empty.
	if (SendMessageTimeoutW(control, LM_GETITEM, 0, reinterpret_cast<LPARAM>(&item), SMTO_BLOCK, 5000, &answer) && answer)
		link.url = item.szUrl;
	// The link's place is found by asking the control itself, point by point.
	RECT client {};
	GetClientRect(control, &client);
	// Every second pixel in both directions is tried, starting at 1, so a width of 20 gives x = 1,
	// 3, up to 19. Both loops test the flag, so the first hit ends the whole search.
	for (int y = 1; y < client.bottom && !link.hit; y += 2) {
		for (int x = 1; x < client.right && !link.hit; x += 2) {
			LHITTESTINFO hit {};
			hit.pt = {x, y};
			hit.item.mask = LIF_ITEMINDEX;
			if (SendMessageTimeoutW(control, LM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit), SMTO_BLOCK, 5000, &answer) && answer && hit.item.iLink == 0) {
				link.hit = true;
				link.point = hit.pt;
			}
		}
	}
	return link;
}

// Reads the whole record again on each call and gives its lines in order. A record that can't be
// read counts as having no URLs, so callers can compare counts before the first one is written.
std::vector<std::wstring> RecordedUrls(const std::wstring &record) {
	std::vector<std::wstring> urls;
	const auto bytes = Files::Read(record);
	if (!bytes)
		return urls;
	size_t start = 0;
	while (start < bytes->size()) {
		size_t end = bytes->find('\n', start);
		if (end == std::string::npos)
			end = bytes->size();
		// Blank lines are dropped, and a last line without a line feed still counts. For
		// "u1\n\nu2" the pieces are 0 to 2, the empty 3 to 3 and 4 to 6, which gives u1 and u2.
		if (end > start)
			urls.push_back(Widen(bytes->substr(start, end - start)));
		start = end + 1;
	}
	return urls;
}

// The pause gives the dialog's thread time to act on what was just posted to it; asked at once, a
// closing dialog could still look open. A hidden window counts as closed.
bool StillOpen(HWND dialog) {
	Sleep(150);
	return IsWindow(dialog) && IsWindowVisible(dialog);
}

void ClickLinks(HWND dialog, Showing &showing, const std::wstring &record) {
	for (LinkItem &link : showing.links) {
		if (!link.hit)
			continue;
		// The record can already hold earlier URLs, so the count is taken before the click and
		// only a longer list counts as an answer.
		const size_t before = RecordedUrls(record).size();
		const HWND control = GetDlgItem(dialog, link.id);
		const LPARAM where = MAKELPARAM(link.point.x, link.point.y);
		// Button down and button up are posted in this order to the point that the hit test found.
		// They pass through the dialog's message loop like real input.
		PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
		PostMessageW(control, WM_LBUTTONUP, 0, where);
		std::wstring opened;
		Modal::WaitUntil([&]() {
			const std::vector<std::wstring> urls = RecordedUrls(record);
			if (urls.size() <= before)
				return false;
			opened = urls.back();
			return true;
		}, 15000);
		// After a timeout the string is still empty and is added all the same, so the check for
		// that link fails.
		showing.opened.push_back(opened);
	}
	// The click left the focus on the last link; Enter there opens it again
	// instead of pressing the default button.
	if (!showing.links.empty() && showing.links.back().hit) {
		const size_t before = RecordedUrls(record).size();
		const HWND control = GetDlgItem(dialog, showing.links.back().id);
		GUITHREADINFO thread {};
		thread.cbSize = sizeof thread;
		// Focus belongs to a thread, and GetFocus would report the watcher's own. The call needs
		// cbSize filled in, and it must come before Enter is posted to show where the click left
		// the focus.
		GetGUIThreadInfo(Modal::UiThread(), &thread);
		showing.focusOnLastLink = thread.hwndFocus == control;
		PostMessageW(control, WM_KEYDOWN, VK_RETURN, 1);
		// The low word is a repeat count of 1. Bits 30 and 31 say that the key was down before and
		// is now being released, as in a real key-up message.
		PostMessageW(control, WM_KEYUP, VK_RETURN, 0xC0000001);
		Modal::WaitUntil([&]() {
			const std::vector<std::wstring> urls = RecordedUrls(record);
			if (urls.size() <= before)
				return false;
			showing.openedByEnter = urls.back();
			return true;
		}, 15000);
	}
	showing.openAfterClicks = StillOpen(dialog);
}

// Runs the first menu command and, while its dialog is open, records its state, tries the ways
// that must not close it, clicks the links if there is a record, and closes it as asked. With an
// empty record no link is clicked.
Showing Show(CloseBy closeBy, const std::wstring &record = {}) {
	Showing showing;
	const HWND host = FakeHost::Window();
	int count = 0;
	FuncItem *commands = Plugin().getFuncsArray(&count);
	const Modal::Outcome outcome = Modal::Run([&]() { commands[0].pFunc(); }, [&](HWND dialog) {
		showing.shown = true;
		showing.dialog = dialog;
		// Taken before anything is done to the dialog, so that AskedForDarkMode can tell a request
		// made during the start from a later one.
		showing.darkModeRequestsWhenShown = FakeHost::Requests().darkMode;
		showing.caption = Modal::Text(dialog);
		showing.ownedByHost = GetWindow(dialog, GW_OWNER) == host;
		showing.hostDisabled = !IsWindowEnabled(host);
		showing.version = Modal::Text(GetDlgItem(dialog, versionControl));
		showing.language = Modal::Text(GetDlgItem(dialog, languageControl));
		GUITHREADINFO thread {};
		thread.cbSize = sizeof thread;
		GetGUIThreadInfo(Modal::UiThread(), &thread);
		const HWND ok = GetDlgItem(dialog, IDOK);
		// Without the test of ok, a missing button and a missing focus would both be null and
		// compare as equal.
		showing.focusOnOk = ok && thread.hwndFocus == ok;
		// The enumeration finishes before the call returns, so the address of the local showing
		// stays valid throughout.
		EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&showing));
		for (const int id : {authorLink, notesLink, projectLink})
			showing.links.push_back(ReadLink(dialog, id));

		// The dialog manager turns Escape into IDCANCEL; neither may close it.
		DWORD_PTR ignored = 0;
		// The command is sent, not posted, so the dialog has handled it, or the timeout has
		// passed, before the window is examined.
		SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0, SMTO_BLOCK, 5000, &ignored);
		showing.openAfterCancel = StillOpen(dialog);
		// Escape has to be posted, because the dialog manager translates keys while it takes
		// messages from the queue. A key message sent directly would bypass that step.
		PostMessageW(ok, WM_KEYDOWN, VK_ESCAPE, 1);
		PostMessageW(ok, WM_KEYUP, VK_ESCAPE, 0xC0000001);
		showing.openAfterEscape = showing.openAfterCancel && StillOpen(dialog);
		// If the dialog has already gone there is nothing left to click or close. The result keeps
		// closeAccepted false.
		if (!showing.openAfterEscape)
			return;
		if (!record.empty())
			ClickLinks(dialog, showing, record);

		if (closeBy == CloseBy::OkButton) {
			PostMessageW(ok, BM_CLICK, 0, 0);
		} else {
			PostMessageW(ok, WM_KEYDOWN, VK_RETURN, 1);
			PostMessageW(ok, WM_KEYUP, VK_RETURN, 0xC0000001);
		}
		showing.closeAccepted = Modal::WaitUntil([&]() { return !IsWindow(dialog); }, 5000);
		// When the requested way failed, a click on OK is tried so that the menu command can
		// return and the run can go on. The failure stays recorded.
		if (!showing.closeAccepted)
			PostMessageW(ok, BM_CLICK, 0, 0);
		if (!showing.closeAccepted)
			Modal::WaitUntil([&]() { return !IsWindow(dialog); }, 5000);
	});
	// A second window during one command counts as a failed showing, even if the first one behaved
	// as expected.
	if (outcome.windows.size() > 1)
		showing.shown = false;
	return showing;
}

// The dialog asks the host, once and while it starts, to follow the host's
// dark mode: the flags of a first showing and the dialog's own handle.
bool AskedForDarkMode(const Showing &showing) {
	const HostRequests &requests = FakeHost::Requests();
	// A total of 1 rules out a second request, and a count of 1 at the time of showing proves that
	// the request came before the dialog appeared. The window is compared with the handle that the
	// watcher saw.
	return requests.darkMode == 1 && showing.darkModeRequestsWhenShown == 1 && requests.darkModeFlags == 0x0B &&
		requests.darkModeWindow == showing.dialog;
}

std::string DarkModeRequests(const Showing &showing) {
	const HostRequests &requests = FakeHost::Requests();
	char detail[160];
	// The casts give each argument the type that its format needs, since a variadic call converts
	// none of them. Longer text would be cut at the buffer's size.
	std::snprintf(detail, sizeof detail, "%d requests (%d before showing), flags 0x%llX, window %p, dialog %p", requests.darkMode,
		showing.darkModeRequestsWhenShown, static_cast<unsigned long long>(requests.darkModeFlags),
		static_cast<void *>(requests.darkModeWindow), static_cast<void *>(showing.dialog));
	return detail;
}

// --- the checks -------------------------------------------------------------

void CheckShowing(const RunSettings &settings) {
	Report::Section("About dialog, shown by the menu command");
	HostAnswers answers;
	answers.languages = {{58, L"GEDCOM"}};
	FakeHost::Answer(answers);
	const Showing showing = Show(CloseBy::OkButton, settings.browserRecord);
	// Past this point the watcher has filled all three link entries, which the loop over the
	// expected links reads by index.
	if (!Report::Check(showing.shown, "the menu command shows one dialog"))
		return;
	Report::Check(showing.caption == L"About", "the dialog's caption is \"About\"", Narrow(showing.caption));
	Report::Check(showing.ownedByHost, "the dialog is owned by the host's main window");
	Report::Check(showing.hostDisabled, "the dialog is modal: the host window is disabled while it runs");
	Report::Check(showing.version == expectedVersionLine, "the version line reads \"" + Narrow(expectedVersionLine) + "\"", Narrow(showing.version));
	Report::Check(showing.focusOnOk, "the focus starts on the OK button");
	Report::Check(AskedForDarkMode(showing), "the dialog asks the host to theme it for dark mode (2136, flags 0x0B, its handle) as it starts",
		DarkModeRequests(showing));
	const std::map<int, std::wstring> classes = {{IDOK, L"Button"}, {versionControl, L"Static"}, {languageControl, L"Static"},
		{authorLink, L"SysLink"}, {notesLink, L"SysLink"}, {projectLink, L"SysLink"}};
	for (const auto &[id, className] : classes) {
		const auto found = showing.classes.find(id);
		Report::Check(found != showing.classes.end() && lstrcmpiW(found->second.c_str(), className.c_str()) == 0,
			"the live control " + std::to_string(id) + " is a " + Narrow(className), found == showing.classes.end() ? "missing" : Narrow(found->second));
	}
	std::vector<std::wstring> statics;
	// The map is sorted by its key, so the texts come out in the order in which the controls were
	// found.
	for (const auto &[index, text] : showing.statics)
		statics.push_back(text);
	Report::Check(statics == std::vector<std::wstring> {L"A GEDCOM lexer plugin for Notepad++", L"Kintrellis"},
		"the two fixed lines read as in the template");
	Report::Check(showing.openAfterCancel, "IDCANCEL leaves the dialog open");
	Report::Check(showing.openAfterEscape, "the Escape key leaves the dialog open");

	const std::vector<ExpectedLink> expected = ExpectedLinks();
	for (size_t i = 0; i < expected.size(); ++i) {
		const LinkItem &link = showing.links[i];
		const std::string name = "link " + std::to_string(expected[i].id);
		Report::Check(link.url == expected[i].target, name + " targets " + Narrow(expected[i].target), Narrow(link.url));
		// Without a record no link was clicked, so only the targets can be compared.
		if (settings.browserRecord.empty())
			continue;
		Report::Check(link.hit, name + " has a clickable place");
		// A missing entry is read as an empty string, which matches no target and so fails the
		// check.
		const std::wstring opened = i < showing.opened.size() ? showing.opened[i] : L"";
		Report::Check(opened == expected[i].target, "a click on " + name + " reaches ShellExecuteW with its target", Narrow(opened));
	}
	if (!settings.browserRecord.empty()) {
		Report::Check(showing.focusOnLastLink, "a click gives its link the focus");
		// The expected URL is the last one because ClickLinks presses Enter on the last link of
		// the same order.
		Report::Check(showing.openedByEnter == expected.back().target, "Enter on the focused link reaches ShellExecuteW with its target",
			Narrow(showing.openedByEnter));
		Report::Check(showing.openAfterClicks, "the dialog stays open after its links were clicked and Enter on a link");
	}
	Report::Check(showing.closeAccepted, "the OK button closes the dialog");
}

// One host to imitate and the line that the dialog must then show. The languages map a number to
// the name that the host gives for it.
struct LanguageCase {
	const char *name;
	unsigned major;
	unsigned minor;
	std::map<int, std::wstring> languages;
	// What the host answers for a number that has no name. Both 0 and -1 occur, and the search has
	// to pass over either.
	LRESULT unknownLength;
	const wchar_t *expected;
	// Highest language number asked; -1 when none is asked.
	int lastAsked;
};

void CheckLanguageLines() {
	Report::Section("About dialog, the langID line");
	const std::wstring gedcom = L"GEDCOM";
	// The cases sit on the edges of the rule: hosts before 5.93 are not asked at all, and the
	// numbers 56 and 100 are found while 55 and 101 are not. The name must match whole and in
	// letter case, so GED, GEDCOMX and Gedcom are passed over. With GEDCOM at 70 and 58, the
	// search goes up from 56 and stops at 58.
	const LanguageCase cases[] = {
		{"host 4.99", 4, 99, {{60, gedcom}}, 0, L"langID: -- ", -1},
		{"host 5.92", 5, 92, {{60, gedcom}}, 0, L"langID: -- ", -1},
		{"host 5.93", 5, 93, {{60, gedcom}}, 0, L"langID: 60 ", 60},
		{"host 6.0", 6, 0, {{60, gedcom}}, 0, L"langID: 60 ", 60},
		{"host 6.1", 6, 1, {{60, gedcom}}, 0, L"langID: 60 ", 60},
		{"GEDCOM at 56", 8, 6, {{56, gedcom}}, 0, L"langID: 56 ", 56},
		{"GEDCOM at 100", 8, 6, {{100, gedcom}}, 0, L"langID: 100 ", 100},
		{"GEDCOM at 101", 8, 6, {{101, gedcom}}, 0, L"langID:  ??", 100},
		{"GEDCOM at 55", 8, 6, {{55, gedcom}}, 0, L"langID:  ??", 100},
		{"GEDCOM absent", 8, 6, {{56, L"Normal text"}, {60, L"C++"}, {75, L"GEDCOMX"}, {80, L"GED"}}, 0, L"langID:  ??", 100},
		{"GEDCOM at 70 and 58", 8, 6, {{70, gedcom}, {58, gedcom}}, 0, L"langID: 58 ", 58},
		{"GEDCOM in other letter case", 8, 6, {{60, L"gedcom"}, {61, L"Gedcom"}, {62, L"GEDCOm"}}, 0, L"langID:  ??", 100},
		{"unknown numbers answering -1", 8, 6, {{90, gedcom}}, -1, L"langID: 90 ", 90},
	};
	bool versionEverywhere = true;
	bool darkModeEverywhere = true;
	int number = 0;
	for (const LanguageCase &test : cases) {
		HostAnswers answers;
		answers.major = test.major;
		answers.minor = test.minor;
		answers.languages = test.languages;
		answers.unknownLength = test.unknownLength;
		// Half of the hosts know the dark-mode request; the dialog is the same.
		answers.darkModeAnswer = number % 2;
		FakeHost::Answer(answers);
		// The counter goes up here, after the dark-mode answer was taken from its old value. The
		// first case thus has answer 0 and closes by Enter, the second has answer 1 and closes by
		// OK. The message about closing below reads the new value.
		const Showing showing = Show(++number % 2 ? CloseBy::EnterKey : CloseBy::OkButton);
		const std::string name = std::string(test.name) + ": ";
		if (!Report::Check(showing.shown, name + "the dialog is shown"))
			continue;
		Report::Check(showing.language == test.expected, name + "the line reads \"" + Narrow(test.expected) + "\"", Narrow(showing.language));
		const HostRequests requests = FakeHost::Requests();
		// A search that succeeds ends at the number it found, and one that fails runs on to 100.
		// The value -1 stands for a host that was never asked.
		Report::Check(requests.lastLanguage == test.lastAsked, name + (test.lastAsked < 0 ? "no language is asked" : "the search stops at " + std::to_string(test.lastAsked)),
			"last asked " + std::to_string(requests.lastLanguage));
		if (test.lastAsked >= 0)
			Report::Check(requests.firstLanguage == 56, name + "the search starts at 56", std::to_string(requests.firstLanguage));
		Report::Check(showing.openAfterCancel && showing.openAfterEscape, name + "IDCANCEL and Escape leave it open");
		Report::Check(showing.closeAccepted, name + (number % 2 ? "Enter closes it" : "OK closes it"));
		// One false result keeps the flag false for the rest of the loop, so a single line after
		// it speaks for all the cases whose dialog was shown.
		versionEverywhere &= showing.version == expectedVersionLine;
		darkModeEverywhere &= AskedForDarkMode(showing);
	}
	Report::Check(versionEverywhere, "every showing has the version line");
	Report::Check(darkModeEverywhere, "every showing asks once for dark mode, whether the host answers 0 or 1");
}

void CheckVersionResource() {
	Report::Section("version resource");
	const std::wstring &path = Plugin().path;
	DWORD handle = 0;
	const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
	std::vector<unsigned char> block(size);
	VS_FIXEDFILEINFO *fixed = nullptr;
	UINT length = 0;
	// The size is tested first because 0 means that there is no version information to read. The
	// pointer fixed leads into block, which must therefore live until the last comparison.
	const bool read = size && GetFileVersionInfoW(path.c_str(), 0, size, block.data()) &&
		VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) && fixed;
	if (!Report::Check(read, "the DLL's version information reads"))
		return;
	// Each half packs two 16-bit numbers: 0x00000005 is 0 and 5, and 0x000000AA is 0 and 170,
	// which together read 0.5.0.170.
	Report::Check(fixed->dwProductVersionMS == 0x00000005 && fixed->dwProductVersionLS == 0x000000AA &&
			fixed->dwFileVersionMS == 0x00000005 && fixed->dwFileVersionLS == 0x000000AA,
		"file and product versions are 0.5.0.170");
}

}

void CheckAboutDialog(const RunSettings &settings) {
	// The first two checks read only resources of the DLL and open no window. The other two run
	// the menu command and need the fake host.
	CheckTemplate();
	CheckVersionResource();
	CheckShowing(settings);
	CheckLanguageLines();
}
