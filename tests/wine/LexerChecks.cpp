// The lexer-library exports of the DLL, and Lex/Fold through the host's own
// strict document: on the Windows ABI (64-bit positions, 32-bit long, 16-bit
// wchar_t) the engine must give exactly the styles and levels that the
// example files expect.
#include "Checks.h"

#include "Check.h"
#include "FileTools.h"
#include "LexerResults.h"
#include "PatternDocument.h"
#include "PluginModule.h"
#include "StrictDocument.h"

#include <cstring>
#include <cwchar>

namespace {

void CheckCatalogue() {
	const PluginModule &plugin = Plugin();
	Report::Check(plugin.getLexerCount() == 1, "GetLexerCount answers 1");

	struct NameCase {
		unsigned index;
		int length;
		const char *expected;
	};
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
	char marked[12];
	std::memset(marked, '#', sizeof marked);
	plugin.getLexerName(0, marked, 10);
	Report::Check(std::memcmp(marked, "GEDCOM\0##\0#", 11) == 0, "GetLexerName with length 10 leaves units 7 and 8 and zeroes unit 9",
		Escaped(std::string(marked, 11)));

	struct StatusCase {
		int length;
		const wchar_t *expected;
	};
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

	const LexerFactoryFunction factory = plugin.getLexerFactory(0);
	Report::Check(factory != nullptr, "GetLexerFactory(0) answers a factory");
	Report::Check(plugin.getLexerFactory(1) == nullptr && plugin.getLexerFactory(0xFFFFFFFFu) == nullptr, "GetLexerFactory answers null for 1 and for the largest index");

	ILexer5 *first = plugin.createLexer("GEDCOM");
	ILexer5 *second = plugin.createLexer("GEDCOM");
	ILexer5 *made = factory ? factory() : nullptr;
	const bool created = first && second && made;
	Report::Check(created && first != second && made != first && made != second, "CreateLexer and the factory make distinct objects");
	if (created) {
		bool same = true;
		for (ILexer5 *lexer : {first, second, made})
			same &= lexer->Version() == 2 && std::strcmp(lexer->GetName(), "GEDCOM") == 0 && lexer->GetIdentifier() == 1000 &&
				lexer->NamedStyles() == 0 && std::strcmp(lexer->NameOfStyle(0), "") == 0 && std::strcmp(lexer->PropertyGet("fold"), "") == 0 &&
				lexer->PropertySet("fold", "1") == -1 && lexer->WordListSet(0, nullptr) == -1 && lexer->PrivateCall(0, nullptr) == nullptr &&
				lexer->StyleFromSubStyle(42) == 42 && lexer->AllocateSubStyles(0, 1) == -1 && lexer->LineEndTypesSupported() == 0;
		Report::Check(same, "each lexer answers Version 2, name GEDCOM, identifier 1000 and the neutral answers");
	}
	for (ILexer5 *lexer : {first, second, made})
		if (lexer)
			lexer->Release();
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

void CheckViolations(const StrictDocument &document, const std::string &name) {
	std::string detail;
	for (const std::string &violation : document.Violations())
		detail += violation + "; ";
	for (const std::string &other : document.OtherCalls())
		detail += "called " + other + "; ";
	Report::Check(document.Violations().empty() && document.OtherCalls().empty(), name + ": the document saw only valid, documented calls", detail);
}

void CheckExample(const std::wstring &path, ILexer5 *lexer) {
	const std::string name = Narrow(path.substr(path.find_last_of(L'\\') + 1));
	const auto text = Files::Read(path);
	const auto styled = Files::Read(path + L".styled");
	const auto folded = Files::Read(path + L".folded");
	if (!Report::Check(text && styled && folded, name + ": the example and its expected files read"))
		return;
	const int codePage = ExampleCodePage(*text);
	StrictDocument whole(*text, codePage);
	lexer->Lex(0, whole.Length(), 0, &whole);
	lexer->Fold(0, whole.Length(), 0, &whole);
	const std::string gotStyled = StyledText(whole.Text(), whole.Styles());
	Report::Check(gotStyled == *styled, name + ": styles match the expected file", FirstDifference(gotStyled, *styled));
	const std::string gotFolded = FoldedText(whole.Text(), whole.Levels());
	Report::Check(SameRows(gotFolded, *folded), name + ": fold levels match the expected file", FirstDifference(gotFolded, *folded));
	CheckViolations(whole, name);

	// The same document lexed and folded one line at a time, as the editor
	// does while the user types.
	StrictDocument lines(*text, codePage);
	for (Sci_Position line = 0; line < lines.LineCount(); ++line) {
		const Sci_Position start = lines.LineStart(line);
		const Sci_Position end = lines.LineStart(line + 1);
		lexer->Lex(static_cast<Sci_PositionU>(start), end - start, 0, &lines);
		lexer->Fold(static_cast<Sci_PositionU>(start), end - start, 0, &lines);
	}
	Report::Check(lines.Styles() == whole.Styles(), name + ": lexing line by line gives the same styles",
		FirstDifference(StyledText(lines.Text(), lines.Styles()), gotStyled));
	Report::Check(lines.Levels() == whole.Levels(), name + ": folding line by line gives the same levels",
		FirstDifference(FoldedText(lines.Text(), lines.Levels()), gotFolded));
	CheckViolations(lines, name + " line by line");
}

// Positions beyond 4 GiB: a 32-bit long or int anywhere on the way would
// cut them. The document is generated, so nothing that large is stored.
void CheckHugeDocument(ILexer5 *lexer) {
	const PatternDocument small(4);
	StrictDocument reference(small.Text(), 0);
	lexer->Lex(0, reference.Length(), 0, &reference);
	lexer->Fold(0, reference.Length(), 0, &reference);

	const long long blocks = 80'000'000;
	PatternDocument huge(blocks);
	const Sci_Position from = huge.BlockStart(blocks - 4);
	Report::Check(huge.Length() > 0x100000000LL, "the generated document is longer than 4 GiB", std::to_string(huge.Length()));
	huge.WatchFrom(from);
	lexer->Lex(static_cast<Sci_PositionU>(from), huge.Length() - from, 0, &huge);
	lexer->Fold(static_cast<Sci_PositionU>(from), huge.Length() - from, 0, &huge);
	Report::Check(huge.WatchedStyles() == reference.Styles(), "Lex beyond 4 GiB gives the styles of the same text at the start",
		FirstDifference(StyledText(reference.Text(), huge.WatchedStyles()), StyledText(reference.Text(), reference.Styles())));
	bool levels = true;
	std::string detail;
	const Sci_Position firstLine = huge.LineFromPosition(from);
	for (Sci_Position line = 0; line + 1 < reference.LineCount(); ++line) {
		const int got = huge.LevelOf(firstLine + line);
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

}

void CheckLexerExports() {
	Report::Section("lexer-library exports");
	CheckCatalogue();
}

void CheckLexerOnExamples(const RunSettings &settings) {
	Report::Section("Lex and Fold through the host's document");
	ILexer5 *lexer = Plugin().createLexer("GEDCOM");
	if (!Report::Check(lexer != nullptr, "CreateLexer makes a lexer for the examples"))
		return;
	CheckHugeDocument(lexer);
	if (settings.examplesDirectory.empty()) {
		Report::Note("no example folder was given");
	} else {
		int count = 0;
		for (const std::wstring &entry : Files::List(settings.examplesDirectory)) {
			if (entry.size() < 4 || entry.compare(entry.size() - 4, 4, L".ged") != 0)
				continue;
			CheckExample(Files::Join(settings.examplesDirectory, entry), lexer);
			++count;
		}
		Report::Check(count > 0, "the example folder holds examples", std::to_string(count) + " found");
	}
	lexer->Release();
}
