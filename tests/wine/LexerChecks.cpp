// The lexer-library exports of the DLL, and Lex/Fold through the host's own
// strict document: on the Windows ABI (64-bit positions, 32-bit long, 16-bit
// wchar_t) the engine must give exactly the styles and levels that the
// example files expect.
#include "Checks.h"

#include "Check.h"
#include "FileTools.h"
#include "LexerResults.h"
#include "SyntheticDocument.h"
#include "PluginModule.h"
#include "HostDocument.h"
#include "WholeText.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace {

// Checks the exported functions that describe and create the lexer, without lexing any text. The
// buffers are filled with '#' before each call, so that a unit the DLL wrote can be told from one
// it left alone, and a write past the announced length shows.
void CheckCatalogue() {
	const PluginModule &plugin = Plugin();
	Report::Check(plugin.getLexerCount() == 1, "GetLexerCount answers 1");

	struct NameCase {
		unsigned index;
		int length;
		const char *expected;
	};
	// The length counts the terminator: 7 just holds "GEDCOM", 4 cuts it to "GED", and 1 leaves
	// room for the NUL alone. Indexes 5 and 0xFFFFFFFF must give the same name as 0. The longest
	// length, 64, stays below the 80 bytes of the buffer, because buffer[test.length] is read as
	// the guard.
	const NameCase names[] = {{0, 7, "GEDCOM"}, {0, 4, "GED"}, {0, 1, ""}, {5, 7, "GEDCOM"}, {0xFFFFFFFFu, 64, "GEDCOM"}};
	for (const NameCase &test : names) {
		char buffer[80];
		std::memset(buffer, '#', sizeof buffer);
		plugin.getLexerName(test.index, buffer, test.length);
		const bool terminated = buffer[test.length - 1] == '\0';
		Report::Check(terminated && std::strcmp(buffer, test.expected) == 0 && buffer[test.length] == '#',
			"GetLexerName(" + std::to_string(test.index) + ", " + std::to_string(test.length) + ") writes \"" + test.expected + "\" and stays in the buffer",
			Escaped(std::string(buffer, static_cast<size_t>(test.length) + 1)));
	}
	// With length 10 the name takes units 0 to 5 and its terminator unit 6. Units 7 and 8 must
	// keep their '#', unit 9, the last one announced, must be zero, and unit 10 is the guard. The
	// comparison uses memcmp because strcmp would stop at unit 6.
	char marked[12];
	std::memset(marked, '#', sizeof marked);
	plugin.getLexerName(0, marked, 10);
	Report::Check(std::memcmp(marked, "GEDCOM\0##\0#", 11) == 0, "GetLexerName with length 10 leaves units 7 and 8 and zeroes unit 9",
		Escaped(std::string(marked, 11)));

	struct StatusCase {
		int length;
		const wchar_t *expected;
	};
	// Lengths count 16-bit units, not bytes: "GEDCOM file" has 11 characters and just fits 12,
	// while 6 leaves "GEDCO" and its NUL. If the DLL took the length as bytes, the NUL would not
	// land in the last unit.
	const StatusCase statuses[] = {{12, L"GEDCOM file"}, {6, L"GEDCO"}, {1, L""}, {40, L"GEDCOM file"}};
	static_assert(sizeof(wchar_t) == 2, "the status text is UTF-16");
	for (const StatusCase &test : statuses) {
		wchar_t buffer[48];
		wmemset(buffer, L'#', 48);
		plugin.getLexerStatusText(0, buffer, test.length);
		Report::Check(buffer[test.length - 1] == L'\0' && std::wcscmp(buffer, test.expected) == 0 && buffer[test.length] == L'#',
			"GetLexerStatusText(0, " + std::to_string(test.length) + ") writes \"" + Narrow(test.expected) + "\" in 16-bit units",
			Narrow(std::wstring(buffer, static_cast<size_t>(test.length))));
	}

	// Here the index does matter, unlike in GetLexerName: only 0 may give a factory.
	const LexerFactoryFunction factory = plugin.getLexerFactory(0);
	Report::Check(factory != nullptr, "GetLexerFactory(0) answers a factory");
	Report::Check(plugin.getLexerFactory(1) == nullptr && plugin.getLexerFactory(0xFFFFFFFFu) == nullptr, "GetLexerFactory answers null for 1 and for the largest index");

	ILexer5 *first = plugin.createLexer("GEDCOM");
	ILexer5 *second = plugin.createLexer("GEDCOM");
	// A missing factory leaves this null, which fails the check below instead of crashing on the
	// call.
	ILexer5 *made = factory ? factory() : nullptr;
	const bool created = first && second && made;
	Report::Check(created && first != second && made != first && made != second, "CreateLexer and the factory make distinct objects");
	if (created) {
		bool same = true;
		// The same answers are wanted from all three objects, so a lexer from the factory cannot
		// differ from one made by name.
		for (ILexer5 *lexer : {first, second, made})
			same &= lexer->Version() == 2 && std::strcmp(lexer->GetName(), "GEDCOM") == 0 && lexer->GetIdentifier() == 1000 &&
				lexer->NamedStyles() == 0 && std::strcmp(lexer->NameOfStyle(0), "") == 0 && std::strcmp(lexer->PropertyGet("fold"), "") == 0 &&
				lexer->PropertySet("fold", "1") == -1 && lexer->WordListSet(0, nullptr) == -1 && lexer->PrivateCall(0, nullptr) == nullptr &&
				lexer->StyleFromSubStyle(42) == 42 && lexer->AllocateSubStyles(0, 1) == -1 && lexer->LineEndTypesSupported() == 0;
		Report::Check(same, "each lexer answers Version 2, name GEDCOM, identifier 1000 and the neutral answers");
	}
	// Runs even when one of the three was not created, so that those which were are still
	// released.
	for (ILexer5 *lexer : {first, second, made})
		if (lexer)
			lexer->Release();
	// Near misses in case, trailing space and length: a comparison that ignores case or looks only
	// at a prefix would accept one of them.
	const char *refused[] = {"gedcom", "GEDCOM ", "GEDCOMX", "GEDCO", ""};
	bool none = true;
	std::string made2;
	for (const char *name : refused) {
		ILexer5 *lexer = plugin.createLexer(name);
		if (lexer) {
			none = false;
			made2 += std::string("\"") + name + "\" ";
			lexer->Release();
		}
	}
	Report::Check(none, "CreateLexer refuses every name but \"GEDCOM\"", made2);
}

// Fails when the document recorded a violation or a call in its list of other calls, and puts both
// lists into the detail. It reads what has been recorded so far, so it belongs after the last Lex
// or Fold call on that document.
void CheckViolations(const StrictDocument &document, const std::string &name) {
	std::string detail;
	for (const std::string &violation : document.Violations())
		detail += violation + "; ";
	for (const std::string &other : document.OtherCalls())
		detail += "called " + other + "; ";
	Report::Check(document.Violations().empty() && document.OtherCalls().empty(), name + ": the document saw only valid, documented calls", detail);
}

// What one pass left behind: a style byte for each position of the text and a fold level for each
// line. These are copies, so they outlive the document they came from.
struct Lexed {
	std::string styles;
	std::vector<int> levels;
};

// Runs one Lex and then one Fold over the whole text in a new document, so no style or level from
// an earlier pass can leak into the result. The document's violations are checked here, and
// callers need not do it again.
Lexed LexAndFold(ILexer5 *lexer, const std::string &text, int codePage, const std::string &name) {
	HostDocument document(text, codePage);
	lexer->Lex(0, document.Length(), 0, &document);
	lexer->Fold(0, document.Length(), 0, &document);
	CheckViolations(document, name);
	return {document.Styles(), document.Levels()};
}

// Line by line, as the editor does while the user types: the same styles;
// the same levels except that a line without a digit, as the first line of
// its own pass, reads as level 0.
void CheckLineByLine(ILexer5 *lexer, const WholeText &example, const Lexed &whole, const std::string &name) {
	HostDocument lines(example.text, example.codePage);
	// Each line is lexed and folded before the next is touched, so a pass finds finished lines
	// above it and unstyled ones below. On the last line, LineStart is asked for the line after
	// it, which has to give the end of the text.
	for (Sci_Position line = 0; line < lines.LineCount(); ++line) {
		const Sci_Position start = lines.LineStart(line);
		const Sci_Position end = lines.LineStart(line + 1);
		lexer->Lex(static_cast<Sci_PositionU>(start), end - start, 0, &lines);
		lexer->Fold(static_cast<Sci_PositionU>(start), end - start, 0, &lines);
	}
	Report::Check(lines.Styles() == whole.styles, name + ": lexing line by line gives the same styles",
		FirstDifference(StyledText(lines.Text(), lines.Styles()), StyledText(example.text, whole.styles)));
	// 0x2400 is the base level 0x400 with the header flag 0x2000. Only lines that have a line end
	// are changed: for "0 HEAD\nabc\n" the second entry becomes 0x2400, and the empty piece after
	// the final line end keeps the level from the whole pass.
	std::vector<int> expected = whole.levels;
	const std::vector<std::string> textLines = SplitLines(example.text);
	for (size_t i = 0; i + 1 < textLines.size(); ++i)
		if (!HasDigit(textLines[i]))
			expected[i] = 0x2400;
	Report::Check(lines.Levels() == expected, name + ": folding line by line gives the same levels",
		FirstDifference(FoldedText(lines.Text(), lines.Levels()), FoldedText(example.text, expected)));
	CheckViolations(lines, name + " line by line");
}

// With CR LF line ends every line keeps its styles and its level; the CR
// takes the style that the LF had and the LF is DEFAULT.
void CheckCrLf(ILexer5 *lexer, const WholeText &example, const Lexed &lf, const std::string &name) {
	std::string text;
	for (const char c : example.text)
		text += c == '\n' ? std::string("\r\n") : std::string(1, c);
	const Lexed crlf = LexAndFold(lexer, text, example.codePage, name + " with CR LF");
	const std::vector<std::string> lfLines = SplitLines(example.text);
	const std::vector<std::string> lines = SplitLines(text);
	std::string detail;
	// Two offsets are needed because each line end adds a byte to the CR LF text: after "0 HEAD"
	// the next line starts at 7 in the LF text and at 8 in the other.
	size_t lfStart = 0;
	size_t start = 0;
	for (size_t i = 0; i < lines.size() && i < lfLines.size() && detail.empty(); ++i) {
		const size_t body = LineBody(lfLines[i]);
		bool same = crlf.styles.compare(start, body, lf.styles, lfStart, body) == 0 && crlf.levels[i] == lf.levels[i];
		// A last line without a line end has no CR or LF to compare, and reading those positions
		// would run past the styles.
		if (body < lfLines[i].size())
			same = same && crlf.styles[start + body] == lf.styles[lfStart + body] && crlf.styles[start + body + 1] == 0;
		if (!same)
			detail = "line " + std::to_string(i + 1) + " differs";
		lfStart += lfLines[i].size();
		start += lines[i].size();
	}
	// The loop above stops at the shorter list, so a missing or extra line shows only here.
	if (lines.size() != lfLines.size())
		detail = "line counts differ";
	Report::Check(detail.empty(), name + ": with CR LF line ends every line keeps its styles and level", detail);
}

// Checks one example against the two files beside it: for "a.ged" these are "a.ged.styled" and
// "a.ged.folded". The whole-text result is compared with them first and then serves as the
// reference for the line-by-line, CR LF and 8-bit passes.
void CheckExample(const std::wstring &path, ILexer5 *lexer) {
	const std::string name = Narrow(path.substr(path.find_last_of(L'\\') + 1));
	const auto bytes = Files::Read(path);
	const auto styled = Files::Read(path + L".styled");
	const auto folded = Files::Read(path + L".folded");
	if (!Report::Check(bytes && styled && folded, name + ": the example and its expected files read"))
		return;
	const WholeText example = DecodeWholeText(*bytes);
	const Lexed whole = LexAndFold(lexer, example.text, example.codePage, name);
	const std::string gotStyled = StyledText(example.text, whole.styles);
	Report::Check(gotStyled == *styled, name + ": styles match the expected file", FirstDifference(gotStyled, *styled));
	const std::string gotFolded = FoldedText(example.text, whole.levels);
	// Fold levels are compared row by row, so one final line end more or less does not count. The
	// styled text above must match byte for byte.
	Report::Check(SameRows(gotFolded, *folded), name + ": fold levels match the expected file", FirstDifference(gotFolded, *folded));
	CheckLineByLine(lexer, example, whole, name);
	CheckCrLf(lexer, example, whole, name);

	// A UTF-8 document, where every character and its width come through
	// GetCharacterAndWidth and its 64-bit out value, styles alike as 8-bit.
	if (example.codePage == 65001) {
		const Lexed asEightBit = LexAndFold(lexer, example.text, 0, name + " as 8-bit");
		Report::Check(asEightBit.styles == whole.styles && asEightBit.levels == whole.levels, name + ": as an 8-bit document it styles and folds alike",
			FirstDifference(StyledText(example.text, asEightBit.styles), gotStyled));
	}
}

#if defined(_WIN64)
// Positions beyond 4 GiB: a 32-bit long or int anywhere on the way would
// cut them. The document is generated, so nothing that large is stored.
void CheckHugeDocument(ILexer5 *lexer) {
	const std::string block = "0 @I1@ INDI\n1 NAME John /Smith/\n2 DATE @#DJULIAN@ 1700\n";
	constexpr Sci_Position compared = 4;
	std::string start;
	// Four blocks lexed at position 0 are the reference for the last four blocks of the huge
	// document, which hold the same text.
	for (Sci_Position i = 0; i < compared; ++i)
		start += block;
	HostDocument reference(start, 0);
	lexer->Lex(0, reference.Length(), 0, &reference);
	lexer->Fold(0, reference.Length(), 0, &reference);

	// A block is 55 bytes long, so 80,000,000 of them make 4,400,000,000 bytes, more than the
	// 4,294,967,296 that 32 bits can count.
	const Sci_Position blocks = 80'000'000;
	SyntheticDocument huge(block, blocks);
	// The range starts on a block boundary, and so at the start of a line, as the reference does.
	// Cut to 32 bits, this position of 4,399,999,780 would become 105,032,484.
	const Sci_Position from = (blocks - compared) * huge.BlockSize();
	Report::Check(huge.Length() > 0x100000000LL, "the generated document is longer than 4 GiB", std::to_string(huge.Length()));
	// The range to keep is set before Lex runs; styles written elsewhere are only counted, and the
	// check below wants that count to be 0.
	huge.CaptureStyles(from, huge.Length() - from);
	lexer->Lex(static_cast<Sci_PositionU>(from), huge.Length() - from, 0, &huge);
	lexer->Fold(static_cast<Sci_PositionU>(from), huge.Length() - from, 0, &huge);
	std::string styles;
	for (Sci_Position position = from; position < huge.Length(); ++position)
		styles += static_cast<char>(huge.CapturedStyle(position));
	Report::Check(styles == reference.Styles() && huge.StrayStyles() == 0, "Lex beyond 4 GiB gives the styles of the same text at the start",
		FirstDifference(StyledText(reference.Text(), styles), StyledText(reference.Text(), reference.Styles())) +
			", " + std::to_string(huge.StrayStyles()) + " positions styled outside the range");
	bool levels = true;
	std::string detail;
	const Sci_Position firstLine = huge.LineFromPosition(from);
	// The reference's last line is left out. Only the first wrong level is described, since later
	// ones often follow from it.
	for (Sci_Position line = 0; line + 1 < reference.LineCount(); ++line) {
		const int got = huge.StoredLevel(firstLine + line);
		if (got != reference.Levels()[line] && levels) {
			levels = false;
			detail = "line " + std::to_string(firstLine + line) + " has " + std::to_string(got) + ", wanted " + std::to_string(reference.Levels()[line]);
		}
	}
	Report::Check(levels, "Fold beyond 4 GiB gives the levels of the same text at the start", detail);
	std::string violations;
	for (const std::string &violation : huge.Violations())
		violations += violation + "; ";
	Report::Check(huge.Violations().empty(), "the huge document saw only valid calls", violations);
}
#endif

}

void CheckLexerExports() {
	Report::Section("lexer-library exports");
	CheckCatalogue();
}

// One lexer serves the huge document and every example in turn, so state that it carried over from
// one text to the next could show up as a wrong style or level.
void CheckLexerOnExamples(const RunSettings &settings) {
	Report::Section("Lex and Fold through the host's document");
	ILexer5 *lexer = Plugin().createLexer("GEDCOM");
	if (!Report::Check(lexer != nullptr, "CreateLexer makes a lexer for the examples"))
		return;
#if defined(_WIN64)
	CheckHugeDocument(lexer);
#else
	Report::Note("positions are 32 bits wide in a 32-bit host: no document beyond 4 GiB");
#endif
	if (settings.examplesDirectory.empty()) {
		Report::Note("no example folder was given");
	} else {
		int count = 0;
		for (const std::wstring &entry : Files::List(settings.examplesDirectory)) {
			// The size test comes first because size() - 4 would wrap around for a shorter name.
			// The suffix match is case-sensitive and also passes over the ".styled" and ".folded"
			// files.
			if (entry.size() < 4 || entry.compare(entry.size() - 4, 4, L".ged") != 0)
				continue;
			CheckExample(Files::Join(settings.examplesDirectory, entry), lexer);
			++count;
		}
		// Without this, a wrong or empty folder would pass with nothing compared.
		Report::Check(count > 0, "the example folder holds examples", std::to_string(count) + " found");
	}
	lexer->Release();
}
