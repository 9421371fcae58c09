// kintrellis-view: loads a lexer library the way an editor does, lexes and
// folds one GEDCOM file with its "GEDCOM" lexer and prints the result.

#include "CheckCommand.h"
#include "EditorEncoding.h"
#include "LexerLibrary.h"
#include "MemoryDocument.h"
#include "TerminalPrinter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 2 stands for an unusable command line; 1 covers whatever fails after that: library, lexer, input
// file, output or a misbehaving lexer.
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

void PrintUsage(std::ostream &out) {
	out << "usage: kintrellis-view [--no-color] [--utf8] LIBRARY FILE\n"
		"       kintrellis-view check [--quiet] [--library LIBRARY] [FILE...]   (see check --help)\n"
		"\n"
		"Loads the lexer library LIBRARY as an editor does (dlopen, then its\n"
		"exported functions), creates its \"GEDCOM\" lexer, styles and folds FILE\n"
		"with it and prints FILE with the style colours and a fold column.\n"
		"\n"
		"  LIBRARY     the shared lexer library, e.g. build/linux/lexer/libkintrellis.so\n"
		"  FILE        a GEDCOM file. As in an editor, a UTF-8 byte-order mark is\n"
		"              removed and UTF-16 with a byte-order mark is converted to\n"
		"              UTF-8; both give a UTF-8 document (code page 65001), any\n"
		"              other file an 8-bit document (code page 0).\n"
		"  --no-color  plain text without terminal colours (also when NO_COLOR is set)\n"
		"  --utf8      lex a file without byte-order mark as UTF-8, not as 8-bit\n"
		"  -h, --help  show this text\n"
		"\n"
		"Fold column: \u229F opens a fold, \u2502 lies inside one, \u2514 ends one.\n"
		"Colours: LEVEL green italic, TAG blue bold, USER_TAG purple bold, ID dark\n"
		"red, POINTER orange underlined, VALUE grey, ESCAPE light blue, INVALID red.\n"
		"\n"
		"Example: kintrellis-view build/linux/lexer/libkintrellis.so tests/examples/data/sample.ged | less -R\n";
}

struct Options {
	bool colour = true;
	bool utf8 = false;
	std::vector<std::string> arguments;
};

// Answers false after printing the reason when the command line is unusable.
bool ParseOptions(int argc, char **argv, Options &options, bool &helpOnly) {
	bool optionsEnd = false;
	for (int i = 1; i < argc; i++) {
		const std::string argument = argv[i];
		// Everything after "--" is an operand, so a file named -odd.ged can be given as: --
		// LIBRARY -odd.ged. An empty argument is an operand too and counts towards the two.
		if (optionsEnd || argument.empty() || argument[0] != '-') {
			options.arguments.push_back(argument);
		} else if (argument == "--") {
			optionsEnd = true;
		} else if (argument == "--no-color" || argument == "--no-colour") {
			options.colour = false;
		} else if (argument == "--utf8") {
			options.utf8 = true;
		} else if (argument == "-h" || argument == "--help") {
			// Leaves before the operand count is checked, so --help works alone. An unknown option
			// that stands before it is still refused.
			helpOnly = true;
			return true;
		} else {
			std::cerr << "kintrellis-view: unknown option " << argument << "\n\n";
			return false;
		}
	}
	if (options.arguments.size() != 2) {
		std::cerr << "kintrellis-view: expected a lexer library and a GEDCOM file, got "
			<< options.arguments.size() << " argument" << (options.arguments.size() == 1 ? "" : "s") << "\n\n";
		return false;
	}
	const char *const noColour = std::getenv("NO_COLOR");
	// An empty NO_COLOR counts as not set.
	if (noColour && *noColour) {
		options.colour = false;
	}
	return true;
}

// On failure the caller prints errno, so each early exit has to leave a fitting value there.
bool ReadFile(const std::string &path, std::string &bytes) {
	std::error_code ignored;
	// On Linux a directory can be opened as a stream and fails only when read, so it is refused
	// beforehand with its own errno. The error_code overload does not throw; a path that does not
	// exist answers false here and fails at the open below.
	if (std::filesystem::is_directory(path, ignored)) {
		errno = EISDIR;
		return false;
	}
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		return false;
	}
	std::ostringstream content;
	// For an empty file this sets the fail bit of content, not of in, so the file still reads as
	// an empty text and the result is true.
	content << in.rdbuf();
	bytes = content.str();
	return !in.bad();
}

// Takes exactly two operands, which ParseOptions has ensured. Library and lexer come before the
// file, so with several faults the library's is the one reported.
int Run(const Options &options) {
	const std::string &libraryPath = options.arguments[0];
	const std::string &filePath = options.arguments[1];

	// Declared before the lexer and therefore destroyed after it: releasing the lexer runs code
	// that lives in the library.
	LexerLibrary library;
	if (!library.Load(libraryPath)) {
		std::cerr << "kintrellis-view: " << library.Error() << "\n";
		return exitFailure;
	}
	const std::vector<std::string> names = library.LexerNames();
	unsigned int lexerIndex = 0;
	// Ends at names.size() when the name is missing. The index is kept because StatusText is asked
	// by number, while Create goes by name.
	while (lexerIndex < names.size() && names[lexerIndex] != gedcomLexerName) {
		lexerIndex++;
	}
	if (lexerIndex == names.size()) {
		std::cerr << "kintrellis-view: " << libraryPath << " offers no lexer named " << gedcomLexerName << " (it offers";
		for (const std::string &name : names) {
			std::cerr << " \"" << name << "\"";
		}
		std::cerr << (names.empty() ? " none)\n" : ")\n");
		return exitFailure;
	}
	const OwnedLexer lexer(library.Create(gedcomLexerName));
	if (!lexer) {
		std::cerr << "kintrellis-view: CreateLexer(\"" << gedcomLexerName << "\") answered null\n";
		return exitFailure;
	}

	std::string fileBytes;
	if (!ReadFile(filePath, fileBytes)) {
		std::cerr << "kintrellis-view: cannot read " << filePath << ": " << std::strerror(errno) << "\n";
		return exitFailure;
	}

	EditorText decoded = DecodeAsEditor(fileBytes);
	// Only the code page changes, not the bytes. A file with a byte-order mark already has a code
	// page other than 0 and is left as decoded.
	if (options.utf8 && decoded.codePage == 0) {
		decoded.codePage = MemoryDocument::utf8CodePage;
		decoded.encodingName = "UTF-8 (as asked)";
	}
	// The document points into decoded.text without copying it, so that string must stay unchanged
	// until the last use of the document.
	MemoryDocument document(decoded.text, decoded.codePage);
	// The editor's first pass over a newly opened file: the whole text from
	// position 0, styled and then folded.
	lexer->Lex(0, document.Length(), 0, &document);
	lexer->Fold(0, document.Length(), 0, &document);

	std::cout << (options.colour ? "\x1b[0;2m" : "") << filePath << ": " << gedcomLexerName << " ("
		<< library.StatusText(lexerIndex) << "), " << decoded.encodingName << ", code page " << decoded.codePage
		<< (options.colour ? "\x1b[0m\n" : "\n");
	const PrintSummary summary = PrintDocument(document, options.colour, std::cout);
	// Flushed before the stream is tested, so that a write that fails only now, as on a full disk,
	// still gives the failure status.
	std::cout.flush();

	int status = std::cout ? EXIT_SUCCESS : exitFailure;
	// A misbehaving lexer does not suppress the output: the file is printed in full, then the
	// complaint goes to stderr and the status becomes a failure.
	if (summary.unknownStyles > 0) {
		std::cerr << "kintrellis-view: the lexer gave " << summary.unknownStyles
			<< " positions a style number outside 0 to 8 (shown reversed)\n";
		status = exitFailure;
	}
	if (document.StrayWrites() > 0) {
		std::cerr << "kintrellis-view: the lexer wrote " << document.StrayWrites()
			<< " styles or fold levels outside the document\n";
		status = exitFailure;
	}
	return status;
}

}

int main(int argc, char **argv) {
	// The mode is known only by the first argument, so a library called check has to be given as
	// ./check. The shifted argv makes "check" stand where the program name would, and option
	// reading starts after it.
	if (argc > 1 && std::strcmp(argv[1], "check") == 0) {
		return RunCheckCommand(argc - 1, argv + 1, std::cout, std::cerr);
	}
	Options options;
	bool helpOnly = false;
	// The reason is already on stderr, so the usage follows it there; asked-for help goes to
	// stdout and counts as success.
	if (!ParseOptions(argc, argv, options, helpOnly)) {
		PrintUsage(std::cerr);
		return exitUsage;
	}
	if (helpOnly) {
		PrintUsage(std::cout);
		return EXIT_SUCCESS;
	}
	try {
		return Run(options);
	} catch (const std::exception &failure) {
		std::cerr << "kintrellis-view: " << failure.what() << "\n";
		return exitFailure;
	}
}
