// setInfo writes the style definition file only where nothing exists yet;
// beNotified copies it to the backup at shutdown and for nothing else.
#include "Checks.h"

#include "Check.h"
#include "FileTools.h"
#include "PluginCalls.h"
#include "StyleFileTemplate.h"

#include <vector>

namespace {

// The backup name has 15 characters and the style name 14. CheckLongConfigurationPath needs this
// difference of one to build a folder where only the style file's path fits, so a change of either
// name changes the lengths used there.
const std::wstring styleName = L"Kintrellis.xml";
const std::wstring backupName = L"Kintrellis.last";

// Describes a file for a failed check: its size and at most its first 60 bytes, escaped. A file of
// 5000 bytes shows its full size, 60 bytes and then "...".
std::string Content(const std::wstring &path) {
	const auto bytes = Files::Read(path);
	if (!bytes)
		return "<missing>";
	return std::to_string(bytes->size()) + " bytes \"" + Escaped(bytes->substr(0, 60)) + (bytes->size() > 60 ? "...\"" : "\"");
}

// A file that cannot be read never matches, not even when the expected content is empty, so a
// missing file is told apart from an empty one.
bool Holds(const std::wstring &path, const std::string &expected) {
	const auto bytes = Files::Read(path);
	return bytes && *bytes == expected;
}

void CheckHolds(const std::wstring &path, const std::string &expected, const std::string &name) {
	Report::Check(Holds(path, expected), name, Content(path));
}

void CheckListing(const std::wstring &directory, const std::vector<std::wstring> &names, const std::string &name) {
	// The lists are compared element by element, so the order of the expected names counts;
	// callers name the backup before the style file.
	Report::Check(Files::List(directory) == names, name, Narrow(Files::Listing(directory)));
}

void CheckNothingShown(const Modal::Outcome &outcome, const std::string &name) {
	Report::Check(outcome.windows.empty(), name, Shown(outcome));
}

// A file that must stay as it is: same bytes and still the old time stamp.
void CheckUntouched(const std::wstring &path, const std::string &bytes, const std::string &name) {
	// The time stamp reveals a file rewritten with the same bytes, which comparing contents would
	// miss. It works only if the caller has called Files::Age on the file beforehand.
	Report::Check(Holds(path, bytes) && Files::IsAged(path), name, Content(path) + (Files::IsAged(path) ? "" : ", time stamp changed"));
}

// Calls setInfo twice on one folder: the first call has to create the file, and the second has to
// find it and leave it alone.
void CheckFreshInstall() {
	const std::wstring directory = CaseDirectory(L"fresh install\\plugins config");
	const Modal::Outcome outcome = CallSetInfo(HostWithConfig(directory));
	const std::wstring style = Files::Join(directory, styleName);
	CheckHolds(style, ExpectedStyleFile(), "setInfo writes Kintrellis.xml with exactly the 1398 template bytes");
	CheckListing(directory, {styleName}, "setInfo writes nothing else into the configuration folder");
	CheckNothingShown(outcome, "setInfo on a fresh folder shows nothing");
	// Copied before the second setInfo, so that the requests of that call cannot enter these
	// counts.
	const HostRequests requests = FakeHost::Requests();
	Report::Check(requests.configDirectory == 1 && requests.configCapacity == 260, "setInfo asks the configuration folder once, for 260 characters",
		std::to_string(requests.configDirectory) + " requests, capacity " + std::to_string(requests.configCapacity));
	Report::Check(requests.pluginHome == 0, "setInfo does not ask the plug-in home when the file was written");

	// The second setInfo would write the same template bytes, so only an aged time stamp can show
	// that it wrote at all.
	Files::Age(style);
	const Modal::Outcome second = CallSetInfo(HostWithConfig(directory));
	CheckUntouched(style, ExpectedStyleFile(), "a second setInfo leaves the written file untouched");
	CheckListing(directory, {styleName}, "a second setInfo writes nothing");
	CheckNothingShown(second, "a second setInfo shows nothing");
}

void CheckExistingFiles() {
	struct Existing {
		const char *name;
		std::string bytes;
	};
	// The contents run from 0 to 5000 bytes, on both sides of the template's 1398. Whatever exists
	// must stay, even when it is empty or is the template's own beginning, as a broken-off write
	// would leave it.
	const Existing cases[] = {
		{"an empty file", ""},
		{"a one-byte file", "x"},
		{"another style file", "<NotepadPlus><LexerStyles/></NotepadPlus>\r\n"},
		{"a file longer than the template", std::string(5000, 'k')},
		{"a cut copy of the template", ExpectedStyleFile().substr(0, 700)},
	};
	int number = 0;
	for (const Existing &existing : cases) {
		// Each case has its own numbered folder, so the listing below cannot pick up a file from
		// the case before.
		const std::wstring directory = CaseDirectory(L"existing " + std::to_wstring(++number));
		const std::wstring style = Files::Join(directory, styleName);
		Files::Write(style, existing.bytes);
		Files::Age(style);
		const Modal::Outcome outcome = CallSetInfo(HostWithConfig(directory));
		const std::string what = std::string("setInfo with ") + existing.name + " at the path";
		CheckUntouched(style, existing.bytes, what + " leaves it untouched");
		CheckListing(directory, {styleName}, what + " creates nothing");
		CheckNothingShown(outcome, what + " shows nothing");
	}
}

void CheckFolderAtPath() {
	const std::wstring directory = CaseDirectory(L"folder at path");
	const std::wstring style = Files::Join(directory, styleName);
	// The folder takes the style file's own name, so a test that looks only for ordinary files
	// would take the path as free.
	Files::MakeDirectory(style);
	const Modal::Outcome outcome = CallSetInfo(HostWithConfig(directory));
	Report::Check(Files::IsDirectory(style) && Files::List(style).empty(), "setInfo with a folder at the path leaves the folder as it is",
		Narrow(Files::Listing(style)));
	CheckListing(directory, {styleName}, "setInfo with a folder at the path creates nothing");
	CheckNothingShown(outcome, "setInfo with a folder at the path shows nothing");
}

// A portable installation names a configuration folder that nobody has made
// yet, and perhaps not its parent either: the plug-in makes what is missing.
void CheckMissingFolders() {
	struct Missing {
		const char *what;
		// Below the case's folder: what exists, and what the host names.
		std::wstring existing;
		std::wstring named;
		// The first folder that had to be made.
		std::wstring firstMade;
	};
	// The cases lack one, two and three levels of folders. In the second, "bare" exists and
	// "bare\plugins\Config" is named, so "bare\plugins" is the first folder to be made.
	const Missing cases[] = {
		{"a missing configuration folder", L"portable\\plugins", L"portable\\plugins\\Config", L"portable\\plugins\\Config"},
		{"a missing configuration folder and parent", L"bare", L"bare\\plugins\\Config", L"bare\\plugins"},
		{"three missing folders given with a final backslash", L"deep", L"deep\\a b\\c\\Config\\", L"deep\\a b"},
	};
	const std::wstring base = CaseDirectory(L"missing folders");
	for (const Missing &missing : cases) {
		const std::wstring existing = Files::Join(base, missing.existing);
		Files::MakeDirectory(existing);
		const std::wstring named = Files::Join(base, missing.named);
		const Modal::Outcome outcome = CallSetInfo(HostWithConfig(named));
		const std::string what = std::string("setInfo with ") + missing.what;
		CheckHolds(Files::Join(named, styleName), ExpectedStyleFile(), what + " makes it and writes the template into it");
		CheckListing(named, {styleName}, what + " writes nothing else into it");
		const std::wstring firstMade = Files::Join(base, missing.firstMade);
		// Cuts the existing folder and one backslash off the path, leaving the name expected in
		// the listing: "bare\plugins" without "bare\" is "plugins". The existing folder was empty,
		// so this must be its only entry.
		CheckListing(existing, {firstMade.substr(existing.size() + 1)}, what + " makes nothing beside it");
		CheckNothingShown(outcome, what + " shows nothing");
	}
}

void CheckTrailingBackslash() {
	const std::wstring directory = CaseDirectory(L"trailing backslash");
	const Modal::Outcome outcome = CallSetInfo(HostWithConfig(directory + L"\\"));
	// Looks in the folder as it was written without the backslash, so the file must end up inside
	// it and not under a joined or altered name.
	CheckHolds(Files::Join(directory, styleName), ExpectedStyleFile(), "a configuration folder given with a final backslash gets the file inside it");
	CheckNothingShown(outcome, "setInfo with a final backslash shows nothing");
}

}

// Must run before any other setInfo of the process: the plug-in's path
// buffers are process-wide, and a host that answers nothing leaves them as
// they were at load, empty.
void CheckStyleFileWithoutAnswers() {
	Report::Section("setInfo with a host that answers nothing");
	const std::wstring directory = CaseDirectory(L"current folder");
	wchar_t previous[MAX_PATH] = L"";
	GetCurrentDirectoryW(MAX_PATH, previous);
	// Bare file names resolve against the current folder, so it is moved to an empty case folder
	// where whatever gets written can be listed.
	SetCurrentDirectoryW(directory.c_str());
	HostAnswers silent;
	silent.answersConfigDirectory = false;
	silent.answersPluginHome = false;
	const Modal::Outcome outcome = CallSetInfo(silent);
	CheckHolds(Files::Join(directory, styleName), ExpectedStyleFile(), "without an answer the file is written under its bare name in the current folder");
	CheckNothingShown(outcome, "without an answer setInfo shows nothing");
	// The notification carries no path, so the backup depends on the paths that the setInfo before
	// it left in the plug-in.
	const Modal::Outcome shutdown = CallBeNotified(1009);
	CheckHolds(Files::Join(directory, backupName), ExpectedStyleFile(), "without an answer the backup is copied under its bare name in the current folder");
	CheckListing(directory, {backupName, styleName}, "without an answer only the two bare names are created");
	CheckNothingShown(shutdown, "without an answer the shutdown shows nothing");
	// The current folder belongs to the whole process; later checks would otherwise run inside
	// this case's folder.
	SetCurrentDirectoryW(previous);
}

void CheckStyleFile() {
	Report::Section("setInfo and the style definition file");
	CheckFreshInstall();
	CheckExistingFiles();
	CheckFolderAtPath();
	CheckMissingFolders();
	CheckTrailingBackslash();
}

void CheckBackup() {
	Report::Section("beNotified and the backup");
	const std::wstring directory = CaseDirectory(L"backup\\config folder");
	const std::wstring style = Files::Join(directory, styleName);
	const std::wstring backup = Files::Join(directory, backupName);
	// Puts the style file in place and also sets the paths that the notifications below work with.
	CallSetInfo(HostWithConfig(directory));
	Files::Write(backup, "old backup");
	// Both files are aged after their last write, so a copy in either direction would show in a
	// time stamp.
	Files::Age(style);
	Files::Age(backup);

	// Codes around and among the editor's other notifications.
	const UINT otherCodes[] = {0, 1, 1000, 1001, 1004, 1008, 1010, 1020, 2001, 0x7FFFFFFFu, 0xFFFFFFFFu};
	// The &= below still makes the call after a window has been seen, so every code is sent before
	// the files are checked.
	bool quiet = true;
	for (const UINT code : otherCodes)
		quiet &= CallBeNotified(code).windows.empty();
	CheckUntouched(backup, "old backup", "beNotified with other codes leaves the backup untouched");
	CheckUntouched(style, ExpectedStyleFile(), "beNotified with other codes leaves the style file untouched");
	CheckListing(directory, {backupName, styleName}, "beNotified with other codes creates nothing");
	Report::Check(quiet, "beNotified with other codes shows nothing");

	Modal::Outcome outcome = CallBeNotified(1009);
	CheckHolds(backup, ExpectedStyleFile(), "shutdown copies the style file over the old backup");
	CheckNothingShown(outcome, "shutdown shows nothing");

	// The new bytes differ from the template, so a backup made from the template or from an
	// earlier read would fail the next check.
	Files::Write(style, "edited by the user");
	outcome = CallBeNotified(1009);
	CheckHolds(backup, "edited by the user", "the next shutdown copies the file as it stands then");

	// With the source gone, a copy that emptied its target first would destroy the last good
	// backup. The backup is aged again because the shutdown before has just written it.
	Files::Remove(style);
	Files::Age(backup);
	outcome = CallBeNotified(1009);
	CheckUntouched(backup, "edited by the user", "with the style file missing the old backup stays");
	CheckListing(directory, {backupName}, "with the style file missing nothing is created");
	CheckNothingShown(outcome, "with the style file missing nothing is shown");

	const std::wstring first = CaseDirectory(L"first backup");
	// This setInfo points the plug-in at the new folder. Above, the backup had to replace an old
	// file; here it has to be created.
	CallSetInfo(HostWithConfig(first));
	for (const UINT code : otherCodes)
		CallBeNotified(code);
	CheckListing(first, {styleName}, "other codes create no backup where none exists");
	CallBeNotified(1009);
	CheckHolds(Files::Join(first, backupName), ExpectedStyleFile(), "the first shutdown creates the backup");
}

// Paths live in buffers of 260 characters. A folder whose file path does not
// fit must lead to no write and no copy at all, not to a cut path.
void CheckLongConfigurationPath() {
	Report::Section("configuration paths at the 260-character limit");
	const std::wstring base = CaseDirectory(L"long");
	// Makes a folder whose full path has exactly the given length, provided that the base is
	// shorter than that. Names stop at 120 characters to stay well below the limit of 255 for a
	// single name.
	auto deepFolder = [&](size_t length) {
		std::wstring path = base;
		while (path.size() < length) {
			// One character is set aside for the backslash. From a base of 60 to 243, the first
			// round leaves room for 182, takes 120 and reaches 181; the second has room for 61 and
			// ends at 243.
			const size_t room = length - path.size() - 1;
			path += L"\\" + std::wstring(room > 120 ? 120 : room, L'd');
		}
		Files::MakeDirectory(path);
		return path;
	};

	// D\Kintrellis.last is exactly 259 characters: both paths fit.
	const std::wstring fits = deepFolder(243);
	// The style path has 243 + 1 + 14 = 258 characters and the backup path 259, which with the
	// terminating zero fills the 260.
	Modal::Outcome outcome = CallSetInfo(HostWithConfig(fits));
	CheckHolds(Files::Join(fits, styleName), ExpectedStyleFile(), "a folder whose paths just fit (259 characters) gets the file");
	CallBeNotified(1009);
	CheckHolds(Files::Join(fits, backupName), ExpectedStyleFile(), "a folder whose paths just fit gets the backup");
	CheckNothingShown(outcome, "a folder whose paths just fit shows nothing");

	// D\Kintrellis.xml is 259 characters, D\Kintrellis.last would be 260:
	// the file is written, and no backup is made under a cut name.
	const std::wstring half = deepFolder(244);
	outcome = CallSetInfo(HostWithConfig(half));
	CheckHolds(Files::Join(half, styleName), ExpectedStyleFile(), "a folder where only the style file path fits gets the file");
	CallBeNotified(1009);
	CheckListing(half, {styleName}, "a folder where the backup path does not fit gets no backup");
	CheckNothingShown(outcome, "a folder where only the style file path fits shows nothing");

	// A path cut to nothing would name a file in the current folder.
	const std::wstring current = CaseDirectory(L"long current folder");
	wchar_t previous[MAX_PATH] = L"";
	GetCurrentDirectoryW(MAX_PATH, previous);
	// Moved to an empty folder that stays current until the end, so the listings of it below catch
	// a write under a bare name.
	SetCurrentDirectoryW(current.c_str());
	// 250 + 1 + 14 gives 265 characters for the style file and 266 for the backup, so neither path
	// fits.
	const std::wstring tooLong = deepFolder(250);
	const std::wstring parent = tooLong.substr(0, tooLong.find_last_of(L'\\'));
	// Taken after the folder was made, so the folder itself is in the list. The folders built for
	// 243 and 244 can lie in the same parent, which is why the check compares with a snapshot and
	// not with a fixed list.
	const std::vector<std::wstring> parentBefore = Files::List(parent);
	outcome = CallSetInfo(HostWithConfig(tooLong));
	CheckListing(tooLong, {}, "a folder whose file path is too long gets no file");
	Report::Check(Files::List(parent) == parentBefore, "a folder whose file path is too long leads to no write beside it",
		Narrow(Files::Listing(parent)));
	CheckNothingShown(outcome, "a folder whose file path is too long shows nothing");

	// A style file placed there by other means must not be copied either.
	Files::Write(Files::Join(tooLong, styleName), ExpectedStyleFile());
	// The source now exists, so a missing file can no longer be the reason for making no backup;
	// only the length of the path can.
	outcome = CallBeNotified(1009);
	CheckListing(tooLong, {styleName}, "a folder whose file path is too long gets no backup copy");
	Report::Check(Files::List(parent) == parentBefore, "a folder whose file path is too long leads to no copy beside it",
		Narrow(Files::Listing(parent)));
	CheckNothingShown(outcome, "the shutdown with a too-long folder shows nothing");
	CheckListing(current, {}, "a folder whose file path is too long leads to nothing in the current folder");

	// A host that fills the whole buffer without a terminator.
	HostAnswers unterminated = HostWithConfig(std::wstring(300, L'u'));
	// The 300 characters are more than the 260 that the plug-in asks for, so no zero comes within
	// its buffer and a search for the end would run past it.
	unterminated.terminatesPaths = false;
	outcome = CallSetInfo(unterminated);
	CallBeNotified(1009);
	CheckListing(current, {}, "a configuration folder answer without a terminator leads to no write or copy");
	CheckNothingShown(outcome, "a configuration folder answer without a terminator shows nothing");
	// Put back only after the last listing, since the calls above must run with the case folder as
	// the current one.
	SetCurrentDirectoryW(previous);
}
