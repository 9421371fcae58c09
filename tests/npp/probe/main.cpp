// kintrellis_npp_probe: reads what a running Notepad++ shows, from outside,
// for the real-editor stage. Run it under the same Wine prefix as Notepad++:
//
//   kintrellis_npp_probe wait-main SECONDS     the main window is up (prints its title);
//                                              exit 3 and the dialog if a box shows first
//   kintrellis_npp_probe dialogs               every dialog and message box of Notepad++
//   kintrellis_npp_probe lang                  "N NAME LEXER": the current document's
//                                              language number, its name, the lexer's name
//   kintrellis_npp_probe dump STYLED FOLDED    the current document's styles and fold
//                                              levels, in the formats of tests/examples
//   kintrellis_npp_probe dump-all FOLDER       each document of the main view in turn:
//                                              FOLDER\NAME.styled and NAME.folded, and a
//                                              line "NAME N LANGUAGE LEXER" (as lang)
//   kintrellis_npp_probe visible               the numbers (from 1) of the visible lines
//   kintrellis_npp_probe colours               "STYLE FORE BACK" (RRGGBB) for styles 0-8
//   kintrellis_npp_probe dialog TITLE SECONDS  waits for that dialog and describes it
//   kintrellis_npp_probe press TITLE ID SECONDS  clicks button ID of that dialog and
//                                              waits for the dialog to close
//   kintrellis_npp_probe close SECONDS         closes Notepad++ and waits for its end
//
// and for the editing help (tests/npp/probe/EditingHelp.h):
//
//   kintrellis_npp_probe type TEXT             types TEXT into the current editor (WM_CHAR)
//   kintrellis_npp_probe key return|escape|tab presses that key in the current editor
//   kintrellis_npp_probe completion            "list ACTIVE CURRENT", "tip ACTIVE"
//   kintrellis_npp_probe line                  the text of the caret's line
//   kintrellis_npp_probe clear                 empties the current document, marked unmodified
//   kintrellis_npp_probe activate NAME         makes document NAME the current one
//   kintrellis_npp_probe function-list         opens or closes the Function List (prints seconds)
//   kintrellis_npp_probe tree                  the Function List's tree ("count N", the items)
//   kintrellis_npp_probe refresh NAME          seconds to activate NAME with its Function List, items
//   kintrellis_npp_probe refresh-trees NAME... for each NAME: "file NAME", refresh, tree
//   kintrellis_npp_probe keystrokes COUNT      "move S type S": seconds for one caret move and
//                                              for one typing key in the current editor
//   kintrellis_npp_probe switch-away NAME      seconds to leave NAME for another document
//   kintrellis_npp_probe leaf INDEX            "X Y" on the screen of the tree's leaf INDEX
//   kintrellis_npp_probe caret                 the line of the caret (from 1)
//
// A dialog is described as `dialog "TITLE" X Y WIDTH HEIGHT CX CY CWIDTH CHEIGHT`
// (the window, then its client area, in screen pixels) and one line
// `control ID CLASS "TEXT"` per child, with CR and LF written as \r and \n.
// Exit status: 0 done, 1 the answer was not what a check needs, 2 usage.
#include "EditingHelp.h"
#include "ExampleText.h"
#include "NppWindows.h"

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

using NppWindows::Ask;
using NppWindows::RequireEditor;
using NppWindows::RequireMain;
using NppWindows::Utf8;

namespace {

constexpr UINT sciGetLength = 2006;
constexpr UINT sciGetStyledTextFull = 2778;
constexpr UINT sciGetEndStyled = 2028;
constexpr UINT sciGetLineCount = 2154;
constexpr UINT sciLineFromPosition = 2166;
constexpr UINT sciPositionFromLine = 2167;
constexpr UINT sciGetText = 2182;
constexpr UINT sciGetFoldLevel = 2223;
constexpr UINT sciGetLineVisible = 2228;
constexpr UINT sciStyleGetFore = 2481;
constexpr UINT sciStyleGetBack = 2482;
constexpr UINT sciColourise = 4003;
constexpr UINT sciGetLexerLanguage = 4012;
constexpr UINT nppmGetCurrentLangType = 2029;
constexpr UINT nppmGetLanguageName = 2107;
constexpr UINT nppmGetNbOpenFiles = 2031;
constexpr UINT nppmActivateDoc = 2052;
constexpr UINT nppmGetFileName = 4027;
constexpr LPARAM primaryView = 1;
constexpr WPARAM mainView = 0;

constexpr int styleCount = 9;

// One line per text: line breaks are shown, not written.
std::string Quoted(const std::wstring &text) {
	std::string out = "\"";
	for (const char c : Utf8(text)) {
		if (c == '\r')
			out += "\\r";
		else if (c == '\n')
			out += "\\n";
		else
			out.push_back(c);
	}
	return out + "\"";
}

void Describe(HWND dialog) {
	RECT rect{};
	GetWindowRect(dialog, &rect);
	RECT client{};
	GetClientRect(dialog, &client);
	POINT origin{0, 0};
	ClientToScreen(dialog, &origin);
	std::printf("dialog %s %ld %ld %ld %ld %ld %ld %ld %ld\n", Quoted(NppWindows::Text(dialog)).c_str(), rect.left, rect.top,
		rect.right - rect.left, rect.bottom - rect.top, origin.x, origin.y, client.right, client.bottom);
	for (const HWND child : NppWindows::Children(dialog))
		std::printf("control %d %s %s\n", GetDlgCtrlID(child), Utf8(NppWindows::ClassName(child)).c_str(),
			Quoted(NppWindows::Text(child)).c_str());
}

HWND FindDialog(HWND main, const std::wstring &title) {
	for (const HWND dialog : NppWindows::Dialogs(main))
		if (NppWindows::Text(dialog) == title)
			return dialog;
	return nullptr;
}

DWORD Milliseconds(const wchar_t *seconds) {
	return static_cast<DWORD>(std::wcstoul(seconds, nullptr, 10) * 1000);
}

int WaitMain(DWORD timeoutMs) {
	const ULONGLONG deadline = GetTickCount64() + timeoutMs;
	for (;;) {
		const HWND main = NppWindows::FindMain();
		if (main != nullptr) {
			const std::vector<HWND> dialogs = NppWindows::Dialogs(main);
			if (!dialogs.empty()) {
				for (const HWND dialog : dialogs)
					Describe(dialog);
				return 3;
			}
			if (IsWindowVisible(main) && NppWindows::CurrentEditor(main) != nullptr && !NppWindows::Text(main).empty()) {
				std::printf("main %s\n", Quoted(NppWindows::Text(main)).c_str());
				return 0;
			}
		}
		if (GetTickCount64() >= deadline) {
			std::printf("no Notepad++ main window after %lu s\n", timeoutMs / 1000);
			return 1;
		}
		Sleep(100);
	}
}

int Dialogs() {
	const HWND main = RequireMain();
	if (main == nullptr)
		return 1;
	for (const HWND dialog : NppWindows::Dialogs(main))
		Describe(dialog);
	return 0;
}

// "N NAME LEXER" of the current document, or empty when memory in
// Notepad++'s process cannot be had.
std::string LanguageLine(HWND main, HWND editor) {
	NppWindows::RemoteBuffer langType(main, sizeof(int));
	NppWindows::RemoteBuffer name(main, 256 * sizeof(wchar_t));
	NppWindows::RemoteBuffer lexer(editor, 256);
	if (!langType.Valid() || !name.Valid() || !lexer.Valid())
		return "";
	Ask(main, nppmGetCurrentLangType, 0, langType.Address());
	const int number = langType.Read<int>();
	std::wstring languageName;
	if (Ask(main, nppmGetLanguageName, number, 0) < 255) {
		Ask(main, nppmGetLanguageName, number, name.Address());
		wchar_t text[256] = L"";
		name.ReadInto(text, sizeof(text) - sizeof(wchar_t));
		languageName = text;
	}
	std::string lexerName;
	if (Ask(editor, sciGetLexerLanguage, 0, 0) < 255) {
		Ask(editor, sciGetLexerLanguage, 0, lexer.Address());
		lexerName = lexer.ReadBytes(255).c_str();
	}
	return std::to_string(number) + " " + (languageName.empty() ? "-" : Utf8(languageName)) + " " +
		(lexerName.empty() ? "-" : lexerName);
}

int Language() {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	const std::string line = LanguageLine(NppWindows::FindMain(), editor);
	if (line.empty()) {
		std::printf("no memory could be reserved in Notepad++'s process\n");
		return 1;
	}
	std::printf("%s\n", line.c_str());
	return 0;
}

// Styles the rest of the document as the editor does when it comes into
// view: from the start of the line where styling stopped.
void StyleToEnd(HWND editor, LRESULT length) {
	const LRESULT endStyled = Ask(editor, sciGetEndStyled);
	if (endStyled >= length)
		return;
	const LRESULT line = Ask(editor, sciLineFromPosition, endStyled);
	Ask(editor, sciColourise, Ask(editor, sciPositionFromLine, line), -1);
}

// The range record of SCI_GETSTYLEDTEXTFULL: two positions of the pointer's
// width, then the pointer to the text.
struct TextRange {
	std::int64_t first;
	std::int64_t last;
	std::uint64_t text;
};

// One message per block instead of one SCI_GETSTYLEAT per position, which
// costs milliseconds across processes. The answer alternates character and
// style, and ends in two NULs.
bool ReadStyles(HWND editor, LRESULT length, std::string &styles) {
	constexpr LRESULT block = 65536;
	NppWindows::RemoteBuffer range(editor, sizeof(TextRange) + 2 * block + 2);
	if (!range.Valid())
		return false;
	for (LRESULT first = 0; first < length; first += block) {
		const LRESULT last = first + block < length ? first + block : length;
		const TextRange request{first, last,
			static_cast<std::uint64_t>(range.Address()) + sizeof(TextRange)};
		if (!range.Write(&request, sizeof(request)))
			return false;
		if (Ask(editor, sciGetStyledTextFull, 0, range.Address()) != 2 * (last - first))
			return false;
		const std::string pairs = range.ReadBytes(sizeof(TextRange) + 2 * static_cast<std::size_t>(last - first));
		if (pairs.empty())
			return false;
		for (std::size_t i = sizeof(TextRange) + 1; i < pairs.size(); i += 2)
			styles.push_back(pairs[i]);
	}
	return true;
}

bool WriteFile(const wchar_t *path, const std::string &bytes) {
	FILE *file = _wfopen(path, L"wb");
	if (file == nullptr)
		return false;
	const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	return std::fclose(file) == 0 && written;
}

bool DumpEditor(HWND editor, const std::wstring &styledPath, const std::wstring &foldedPath) {
	const LRESULT length = Ask(editor, sciGetLength);
	StyleToEnd(editor, length);
	NppWindows::RemoteBuffer buffer(editor, static_cast<std::size_t>(length) + 1);
	if (!buffer.Valid()) {
		std::printf("no memory could be reserved in Notepad++'s process\n");
		return false;
	}
	Ask(editor, sciGetText, static_cast<WPARAM>(length) + 1, buffer.Address());
	const std::string text = buffer.ReadBytes(static_cast<std::size_t>(length));
	std::string styles;
	if (!ReadStyles(editor, length, styles)) {
		std::printf("the styles could not be read\n");
		return false;
	}
	std::vector<int> levels;
	const LRESULT lines = Ask(editor, sciGetLineCount);
	for (LRESULT line = 0; line < lines; line++)
		levels.push_back(static_cast<int>(Ask(editor, sciGetFoldLevel, line)));
	if (!WriteFile(styledPath.c_str(), FormatStyled(text, styles)) || !WriteFile(foldedPath.c_str(), FormatFolded(text, levels))) {
		std::printf("the results could not be written\n");
		return false;
	}
	return true;
}

int Dump(const wchar_t *styledPath, const wchar_t *foldedPath) {
	const HWND editor = RequireEditor();
	return editor != nullptr && DumpEditor(editor, styledPath, foldedPath) ? 0 : 1;
}

int DumpAll(const std::wstring &folder) {
	const HWND main = RequireMain();
	if (main == nullptr)
		return 1;
	NppWindows::RemoteBuffer nameBuffer(main, MAX_PATH * sizeof(wchar_t));
	if (!nameBuffer.Valid()) {
		std::printf("no memory could be reserved in Notepad++'s process\n");
		return 1;
	}
	const LRESULT documents = Ask(main, nppmGetNbOpenFiles, 0, primaryView);
	for (LRESULT index = 0; index < documents; index++) {
		Ask(main, nppmActivateDoc, mainView, index);
		const HWND editor = NppWindows::CurrentEditor(main);
		Ask(main, nppmGetFileName, MAX_PATH, nameBuffer.Address());
		wchar_t name[MAX_PATH + 1] = L"";
		nameBuffer.ReadInto(name, MAX_PATH * sizeof(wchar_t));
		const std::string line = editor != nullptr ? LanguageLine(main, editor) : "";
		const std::wstring base = folder + L"\\" + name;
		if (line.empty() || !DumpEditor(editor, base + L".styled", base + L".folded"))
			return 1;
		std::printf("%s %s\n", Utf8(name).c_str(), line.c_str());
	}
	return 0;
}

int Visible() {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	const LRESULT lines = Ask(editor, sciGetLineCount);
	for (LRESULT line = 0; line < lines; line++)
		if (Ask(editor, sciGetLineVisible, line) != 0)
			std::printf("%lld\n", static_cast<long long>(line) + 1);
	return 0;
}

// Scintilla keeps colours as 0x00BBGGRR.
unsigned long Rgb(LRESULT colour) {
	const auto value = static_cast<unsigned long>(colour);
	return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

int Colours() {
	const HWND editor = RequireEditor();
	if (editor == nullptr)
		return 1;
	for (int style = 0; style < styleCount; style++)
		std::printf("%d %06lX %06lX\n", style, Rgb(Ask(editor, sciStyleGetFore, style)), Rgb(Ask(editor, sciStyleGetBack, style)));
	return 0;
}

HWND WaitForDialog(HWND main, const std::wstring &title, DWORD timeoutMs) {
	const ULONGLONG deadline = GetTickCount64() + timeoutMs;
	for (;;) {
		const HWND dialog = FindDialog(main, title);
		if (dialog != nullptr || GetTickCount64() >= deadline)
			return dialog;
		Sleep(100);
	}
}

int Dialog(const std::wstring &title, DWORD timeoutMs) {
	const HWND main = RequireMain();
	if (main == nullptr)
		return 1;
	const HWND dialog = WaitForDialog(main, title, timeoutMs);
	if (dialog == nullptr) {
		std::printf("no dialog %s after %lu s\n", Quoted(title).c_str(), timeoutMs / 1000);
		Dialogs();
		return 1;
	}
	Describe(dialog);
	return 0;
}

int Press(const std::wstring &title, int id, DWORD timeoutMs) {
	const HWND main = RequireMain();
	if (main == nullptr)
		return 1;
	const HWND dialog = FindDialog(main, title);
	const HWND button = dialog != nullptr ? GetDlgItem(dialog, id) : nullptr;
	if (button == nullptr) {
		std::printf("no button %d in a dialog %s\n", id, Quoted(title).c_str());
		return 1;
	}
	// Posted: the click ends a modal loop inside Notepad++, which may
	// answer only after it has run.
	PostMessageW(button, BM_CLICK, 0, 0);
	const ULONGLONG deadline = GetTickCount64() + timeoutMs;
	while (IsWindow(dialog) && IsWindowVisible(dialog)) {
		if (GetTickCount64() >= deadline) {
			std::printf("the dialog %s is still open %lu s after button %d\n", Quoted(title).c_str(), timeoutMs / 1000, id);
			return 1;
		}
		Sleep(100);
	}
	return 0;
}

int Close(DWORD timeoutMs) {
	const HWND main = RequireMain();
	if (main == nullptr)
		return 1;
	DWORD processId = 0;
	GetWindowThreadProcessId(main, &processId);
	const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
	PostMessageW(main, WM_CLOSE, 0, 0);
	const bool ended = process != nullptr && WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0;
	if (process != nullptr)
		CloseHandle(process);
	if (!ended) {
		std::printf("Notepad++ is still running %lu s after it was asked to close\n", timeoutMs / 1000);
		Dialogs();
		return 1;
	}
	return 0;
}

int Usage() {
	std::printf("usage: kintrellis_npp_probe wait-main SECONDS | dialogs | lang | dump STYLED FOLDED | visible | colours"
		" | dump-all FOLDER | dialog TITLE SECONDS | press TITLE ID SECONDS | close SECONDS"
		" | type TEXT | key KEY | completion | line | clear | activate NAME | function-list | tree | refresh NAME"
		" | refresh-trees NAME... | keystrokes COUNT | switch-away NAME | leaf INDEX | caret\n");
	return 2;
}

}

int wmain(int argc, wchar_t **argv) {
	// Plain LF lines for the shell that reads them.
	_setmode(_fileno(stdout), _O_BINARY);
	setvbuf(stdout, nullptr, _IONBF, 0);
	if (argc < 2)
		return Usage();
	const std::wstring command = argv[1];
	if (command == L"wait-main" && argc == 3)
		return WaitMain(Milliseconds(argv[2]));
	if (command == L"dialogs" && argc == 2)
		return Dialogs();
	if (command == L"lang" && argc == 2)
		return Language();
	if (command == L"dump" && argc == 4)
		return Dump(argv[2], argv[3]);
	if (command == L"dump-all" && argc == 3)
		return DumpAll(argv[2]);
	if (command == L"visible" && argc == 2)
		return Visible();
	if (command == L"colours" && argc == 2)
		return Colours();
	if (command == L"dialog" && argc == 4)
		return Dialog(argv[2], Milliseconds(argv[3]));
	if (command == L"press" && argc == 5)
		return Press(argv[2], static_cast<int>(std::wcstol(argv[3], nullptr, 10)), Milliseconds(argv[4]));
	if (command == L"close" && argc == 3)
		return Close(Milliseconds(argv[2]));
	if (command == L"type" && argc == 3)
		return EditingHelp::Type(argv[2]);
	if (command == L"key" && argc == 3)
		return EditingHelp::Press(argv[2]);
	if (command == L"completion" && argc == 2)
		return EditingHelp::Completion();
	if (command == L"line" && argc == 2)
		return EditingHelp::CurrentLine();
	if (command == L"clear" && argc == 2)
		return EditingHelp::Clear();
	if (command == L"activate" && argc == 3)
		return EditingHelp::Activate(argv[2], false);
	if (command == L"function-list" && argc == 2)
		return EditingHelp::ToggleFunctionList();
	if (command == L"tree" && argc == 2)
		return EditingHelp::FunctionListTree();
	if (command == L"refresh" && argc == 3)
		return EditingHelp::Activate(argv[2], true);
	if (command == L"refresh-trees" && argc >= 3)
		return EditingHelp::RefreshTrees(std::vector<std::wstring>(argv + 2, argv + argc));
	if (command == L"keystrokes" && argc == 3)
		return EditingHelp::Keystrokes(static_cast<int>(std::wcstol(argv[2], nullptr, 10)));
	if (command == L"switch-away" && argc == 3)
		return EditingHelp::SwitchAway(argv[2]);
	if (command == L"leaf" && argc == 3)
		return EditingHelp::Leaf(static_cast<int>(std::wcstol(argv[2], nullptr, 10)));
	if (command == L"caret" && argc == 2)
		return EditingHelp::CaretLine();
	return Usage();
}
