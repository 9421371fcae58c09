// Times a full colouring of the document open in Notepad++, as the editor
// does it when it opens a file or changes its language: clear the document's
// styles, then colourise from 0 to the end. The work runs in Notepad++'s own
// thread; SendMessage to its Scintilla window returns when it is done, so the
// time between sending and the answer is the editor's and the lexer's work
// plus one round trip between the processes, which is timed beside it.
//
// The document is timed with the lexer it opened with (Kintrellis), then with
// props, yaml and cpp switched in on the same buffer, then with Kintrellis
// again, to show how far the machine drifted in between. After each lexer's
// runs the document must be styled to its end and every sampled style and
// fold level must have been written by the lexer; ours must also have
// styled with styles other than 0 and made fold headers.
//
// kintrellis_npp_timing RUNS BYTES
// waits until Notepad++ shows a document of BYTES bytes in our lexer, then
// times it, RUNS colourings per lexer (the fastest counts).
// Prints lines for scripts/npp-timing.sh to read:
//   document BYTES CODEPAGE LINES
//   roundtrip SECONDS
//   lexer NAME LANGTYPE SECONDS CLEAR-SECONDS NONZERO-STYLES/SAMPLES HEADERS/SAMPLES
// and "FAIL ..." with a non-zero exit status when a check fails.
#include "NppWindows.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Scintilla's messages.
constexpr UINT sciClearDocumentStyle = 2005;
constexpr UINT sciGetLength = 2006;
constexpr UINT sciGetEndStyled = 2028;
constexpr UINT sciStartStyling = 2032;
constexpr UINT sciSetStyling = 2033;
constexpr UINT sciGetCodePage = 2137;
constexpr UINT sciGetLineCount = 2154;
constexpr UINT sciSetFoldLevel = 2222;
constexpr UINT sciGetFoldLevel = 2223;
constexpr UINT sciGetStyledTextFull = 2778;
constexpr UINT sciColourise = 4003;
constexpr UINT sciGetLexerLanguage = 4012;

constexpr int foldLevelHeaderFlag = 0x2000;

// Notepad++'s messages.
constexpr UINT nppmGetCurrentLangType = 2029;
constexpr UINT nppmSetCurrentLangType = 2030;

// Notepad++ 8.9.7's numbers for its built-in languages, as it reports them
// (NPPM_GETCURRENTLANGTYPE) after opening a .properties, a .yaml and a .cpp
// file. An external lexer such as ours gets a number after the built-in ones,
// read here from the document that opened as GEDCOM.
struct BuiltInLanguage {
	const char *lexerName;
	int langType;
};
constexpr BuiltInLanguage builtInLanguages[] = {
	{"props", 34},
	{"yaml", 49},
	{"cpp", 3},
};

constexpr char ourLexerName[] = "GEDCOM";

// A style and a level that none of the lexers writes: set on sampled
// positions and lines between clearing and colouring, they show afterwards
// that the lexer reached every sample.
constexpr int sentinelStyle = 0xEE;
constexpr int sentinelFoldLevel = 0x400 | 0x1000 | foldLevelHeaderFlag | 0xBAD;

constexpr LRESULT styleWindow = 4096;
constexpr int styleWindows = 16;
constexpr int lineSamples = 256;
constexpr int roundTrips = 200;
constexpr DWORD documentWaitMs = 300000;
// Before each timed message: time for Notepad++ to paint what the last one
// changed, so that the timed message does not wait behind the painting.
constexpr DWORD paintWaitMs = 100;

struct Editor {
	HWND main;
	HWND view;
};

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
	return SendMessageW(window, message, wParam, lParam);
}

double Now() {
	static const double frequency = [] {
		LARGE_INTEGER ticks;
		QueryPerformanceFrequency(&ticks);
		return static_cast<double>(ticks.QuadPart);
	}();
	LARGE_INTEGER ticks;
	QueryPerformanceCounter(&ticks);
	return static_cast<double>(ticks.QuadPart) / frequency;
}

[[noreturn]] void Fail(const char *what, const char *detail = "") {
	std::printf("FAIL %s%s\n", what, detail);
	std::fflush(stdout);
	std::exit(1);
}

std::string LexerLanguage(const Editor &editor) {
	NppWindows::RemoteBuffer buffer(editor.main, 256);
	if (!buffer.Valid())
		Fail("cannot reach Notepad++'s memory");
	NppWindows::Ask(editor.view, sciGetLexerLanguage, 0, buffer.Address());
	const std::string name = buffer.ReadBytes(buffer.Size() - 1);
	return name.substr(0, name.find('\0'));
}

int CurrentLangType(const Editor &editor) {
	NppWindows::RemoteBuffer buffer(editor.main, sizeof(int));
	if (!buffer.Valid())
		Fail("cannot reach Notepad++'s memory");
	NppWindows::Ask(editor.main, nppmGetCurrentLangType, 0, buffer.Address());
	return buffer.Read<int>();
}

// Scintilla's Sci_TextRangeFull, whose positions are pointer-sized.
struct TextRangeFull {
	INT_PTR cpMin;
	INT_PTR cpMax;
	char *text;
};

// The styles of [start, start + length), read in one message.
std::vector<unsigned char> StylesOf(const Editor &editor, LRESULT start, LRESULT length) {
	const std::size_t textBytes = 2 * static_cast<std::size_t>(length) + 2;
	NppWindows::RemoteBuffer buffer(editor.main, sizeof(TextRangeFull) + textBytes);
	if (!buffer.Valid())
		Fail("cannot reach Notepad++'s memory");
	const TextRangeFull range{start, start + length,
		reinterpret_cast<char *>(buffer.Address() + sizeof(TextRangeFull))};
	if (!buffer.Write(&range, sizeof range))
		Fail("cannot write into Notepad++'s memory");
	NppWindows::Ask(editor.view, sciGetStyledTextFull, 0, buffer.Address());
	// Characters and styles alternate after the range.
	const std::string styled = buffer.ReadBytes(buffer.Size());
	if (styled.empty())
		Fail("cannot read the styles");
	std::vector<unsigned char> styles;
	for (std::size_t i = 0; i < static_cast<std::size_t>(length); i++)
		styles.push_back(static_cast<unsigned char>(styled[sizeof(TextRangeFull) + 2 * i + 1]));
	return styles;
}

// Where styles and fold levels are checked: windows of text evenly spread
// over the document, the last ending at its end, and evenly spread lines
// with the last line that has text (after a final line end comes an empty
// line, which no folder needs to touch).
struct Samples {
	std::vector<LRESULT> windowStarts;
	LRESULT windowLength;
	std::vector<LRESULT> lines;
};

Samples SamplesOf(LRESULT length, LRESULT lines) {
	Samples samples{{}, std::min(styleWindow, length), {}};
	const LRESULT lastStart = length - samples.windowLength;
	for (int i = 0; i < styleWindows; i++)
		samples.windowStarts.push_back(lastStart * i / (styleWindows - 1));
	const LRESULT lastWithText = lines > 1 ? lines - 2 : 0;
	for (int i = 0; i <= lineSamples; i++)
		samples.lines.push_back(lastWithText * i / lineSamples);
	for (auto *list : {&samples.windowStarts, &samples.lines})
		list->erase(std::unique(list->begin(), list->end()), list->end());
	return samples;
}

void PlaceSentinels(const Editor &editor, const Samples &samples) {
	for (const LRESULT start : samples.windowStarts) {
		Send(editor.view, sciStartStyling, start);
		Send(editor.view, sciSetStyling, samples.windowLength, sentinelStyle);
	}
	for (const LRESULT line : samples.lines)
		Send(editor.view, sciSetFoldLevel, line, sentinelFoldLevel);
	// Styling moved the end of the styled text: back to the start, so that
	// the colouring covers the whole document.
	Send(editor.view, sciStartStyling, 0);
}

// Two empty messages, as many crossings as one timed colouring.
double RoundTrip(const Editor &editor) {
	double fastest = 1e9;
	for (int i = 0; i < roundTrips; i++) {
		const double started = Now();
		Send(editor.view, WM_NULL);
		Send(editor.view, WM_NULL);
		fastest = std::min(fastest, Now() - started);
	}
	return fastest;
}

struct Timing {
	double total;
	double clear;
};

// The sentinels go in between the two timed messages: clearing the styles
// also resets every fold level.
Timing TimeColouring(const Editor &editor, const Samples &samples) {
	Sleep(paintWaitMs);
	const double clearStarted = Now();
	Send(editor.view, sciClearDocumentStyle);
	const double clear = Now() - clearStarted;
	PlaceSentinels(editor, samples);
	Sleep(paintWaitMs);
	const double colouriseStarted = Now();
	Send(editor.view, sciColourise, 0, -1);
	return {clear + Now() - colouriseStarted, clear};
}

struct Coverage {
	int nonZeroStyles;
	int styles;
	int headers;
	int lines;
};

Coverage CheckColouring(const Editor &editor, const char *lexerName, LRESULT length, const Samples &samples) {
	if (Send(editor.view, sciGetEndStyled) != length)
		Fail("the document was not styled to its end with ", lexerName);
	Coverage coverage{0, 0, 0, static_cast<int>(samples.lines.size())};
	for (const LRESULT start : samples.windowStarts) {
		for (const unsigned char style : StylesOf(editor, start, samples.windowLength)) {
			if (style == sentinelStyle)
				Fail("a sampled position kept the style set before colouring with ", lexerName);
			coverage.styles++;
			if (style != 0)
				coverage.nonZeroStyles++;
		}
	}
	for (const LRESULT line : samples.lines) {
		const LRESULT level = Send(editor.view, sciGetFoldLevel, line);
		if (level == sentinelFoldLevel)
			Fail("a sampled line kept the level set before colouring with ", lexerName);
		if (level & foldLevelHeaderFlag)
			coverage.headers++;
	}
	if (std::strcmp(lexerName, ourLexerName) == 0 && (coverage.nonZeroStyles == 0 || coverage.headers == 0))
		Fail("no styles or no fold headers with ", lexerName);
	return coverage;
}

void SwitchLanguage(const Editor &editor, int langType, const char *lexerName) {
	Send(editor.main, nppmSetCurrentLangType, 0, langType);
	const std::string now = LexerLanguage(editor);
	if (now != lexerName)
		Fail("the editor's lexer is not ", lexerName);
}

void TimeLexer(const Editor &editor, const char *lexerName, int langType, int runs, LRESULT length,
	const Samples &samples) {
	SwitchLanguage(editor, langType, lexerName);
	Timing fastest{1e9, 0};
	for (int run = 0; run < runs; run++) {
		const Timing timing = TimeColouring(editor, samples);
		if (timing.total < fastest.total)
			fastest = timing;
	}
	const Coverage coverage = CheckColouring(editor, lexerName, length, samples);
	std::printf("lexer %s %d %.6f %.6f %d/%d %d/%d\n", lexerName, langType, fastest.total, fastest.clear,
		coverage.nonZeroStyles, coverage.styles, coverage.headers, coverage.lines);
	std::fflush(stdout);
}

// Notepad++ shows its window before a large file has been read: wait until
// the view holds the whole document, in our lexer.
bool WaitForDocument(Editor &editor, LRESULT bytes, DWORD timeoutMs) {
	const ULONGLONG deadline = GetTickCount64() + timeoutMs;
	for (;;) {
		editor.main = NppWindows::FindMain();
		editor.view = editor.main ? NppWindows::CurrentEditor(editor.main) : nullptr;
		if (editor.view != nullptr && NppWindows::Ask(editor.view, sciGetLength) == bytes &&
			LexerLanguage(editor) == ourLexerName)
			return true;
		if (GetTickCount64() >= deadline)
			return false;
		Sleep(200);
	}
}

}

int main(int argc, char **argv) {
	const int runs = argc == 3 ? std::atoi(argv[1]) : 0;
	const long long bytes = argc == 3 ? std::atoll(argv[2]) : 0;
	if (runs < 1 || bytes < 1) {
		std::fputs("usage: kintrellis_npp_timing RUNS BYTES\n", stderr);
		return 2;
	}
	Editor editor{nullptr, nullptr};
	if (!WaitForDocument(editor, static_cast<LRESULT>(bytes), documentWaitMs))
		Fail("Notepad++ did not show the whole document in ", ourLexerName);
	const int ourLangType = CurrentLangType(editor);

	const LRESULT lines = Send(editor.view, sciGetLineCount);
	std::printf("document %lld %lld %lld\n", bytes, static_cast<long long>(Send(editor.view, sciGetCodePage)),
		static_cast<long long>(lines));
	std::printf("roundtrip %.9f\n", RoundTrip(editor));
	std::fflush(stdout);

	const Samples samples = SamplesOf(bytes, lines);
	TimeLexer(editor, ourLexerName, ourLangType, runs, bytes, samples);
	for (const BuiltInLanguage &language : builtInLanguages)
		TimeLexer(editor, language.lexerName, language.langType, runs, bytes, samples);
	TimeLexer(editor, ourLexerName, ourLangType, runs, bytes, samples);
	return 0;
}
