// kintrellis-view: loads a lexer library the way an editor does, lexes and
// folds one GEDCOM file with its "GEDCOM" lexer and prints the result.

#include "KintrellisView.h"

#include "ByteSource.h"
#include "CheckCommand.h"
#include "CommandLine.h"
#include "LexerLibrary.h"
#include "LexerLoading.h"
#include "LibraryChoice.h"
#include "QuotedNames.h"
#include "StandardOutput.h"
#include "StreamViewer.h"
#include "TerminalPrinter.h"
#include "TerminalText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Failure means that the file was shown although the lexer misbehaved; trouble means that it could
// not be shown, or not to its end.
constexpr int exitFailure = 1;
constexpr int exitTrouble = 2;

const ModeText viewText = {
	"kintrellis-view", viewSynopsis, checkSynopsis,
	std::string("Shows one GEDCOM FILE as an editor would: loads the lexer library as an\n"
	"editor does (") + LibraryChoiceText::loader + ", then its exported functions), creates its \"GEDCOM\"\n"
	"lexer, styles and folds FILE with it and prints FILE with the style colours\n"
	"and a fold column, from the start on: a file of any size passes through a\n"
	"fixed amount of memory. The check mode checks any number of files for what\n"
	"the lexer shows invalid (kintrellis-view check --help).\n"
	"\n"
	"  FILE        a GEDCOM file, or \"-\" for standard input. As in an editor, a\n"
	"              UTF-8 byte-order mark is removed and UTF-16 is converted to\n"
	"              UTF-8; both give a UTF-8 document (code page 65001), any\n"
	"              other file an 8-bit document (code page 0).\n" +
	LibraryChoiceText::viewOption +
	"  --no-color  plain text without terminal colours (also when NO_COLOR is set)\n"
	"  --utf8      lex a file without byte-order mark as UTF-8, not as 8-bit\n"
	"  -h, --help  show this text\n"
	"  --version   show the version\n"
	"\n"
	"The older form kintrellis-view [--no-color] [--utf8] LIBRARY FILE still\n"
	"works where LIBRARY is a shared library (an ELF shared object or a DLL, told\n"
	"by its first bytes).\n"
	"\n"
	"Fold column: \u229F opens a fold, \u2502 lies inside one, \u2514 ends one. Control\n"
	"characters show as symbols, and characters that would reorder or break a\n"
	"row (bidirectional controls, U+2028, U+2029) as <U+XXXX>. Rows are numbered\n"
	"as the editor numbers lines. The columns of check count characters as the\n"
	"editor does: in a UTF-8 document a UTF-8 sequence is one and a byte that the\n"
	"editor takes as invalid is one, so U+FFFE and U+FFFF count one for each of\n"
	"their three bytes; in an 8-bit document each byte is one.\n"
	"\n"
	"Exit status: 0 shown, 1 the lexer misbehaved, 2 trouble (usage, library,\n"
	"unreadable file, unwritable output).\n"
	"\n"
	"Example: kintrellis-view tests/examples/data/sample.ged | less -R\n",
};

// An empty library means that --library was not given, which TakeArguments needs to know for the
// older form. ParseOptions may still turn colour off after the options are read.
struct Options : CommonOptions {
	bool colour = true;
	bool utf8 = false;
	std::string file;
};

// Counted on from the common options, so that takeOwn and TakeCommonOption never claim the same
// value.
enum ViewOption { noColourOption = firstModeOption, utf8Option };

// Compared with the first argument to choose the mode, and again in TakeArguments to explain a
// check that stands too late.
const char *const checkMode = "check";

// No file or folder has that name ("-" is standard input).
bool NamesNothing(const std::string &argument) {
	std::error_code failure;
	// The overload with an error code does not throw. Only not_found counts: a path that cannot be
	// examined for another reason, such as a forbidden folder, is not called missing here and
	// fails later with its own message.
	return argument != "-" &&
		std::filesystem::status(std::filesystem::u8path(argument), failure).type() == std::filesystem::file_type::not_found;
}

// Letters alone, as a mode is written: a missing "chek" is a mistyped mode
// rather than a missing file.
bool IsWord(const std::string &argument) {
	// all_of is true for an empty range, so the empty argument is ruled out first. The plain
	// ranges accept ASCII letters whatever the locale.
	return !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char ch) {
		return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
	});
}

// Takes the one FILE, or the older LIBRARY FILE, from what follows the
// options; answers false after saying what is wrong.
bool TakeArguments(const std::vector<std::string> &arguments, Options &options) {
	if (arguments.empty()) {
		std::cerr << "kintrellis-view: no FILE given\n";
		return false;
	}
	const std::string &first = arguments[0];
	// Both tests are needed. "chek" without such a file is reported as no mode, "chek.ged" is not
	// a word and goes on to the error of opening it, and an existing file named "chek" is shown.
	if (IsWord(first) && NamesNothing(first)) {
		if (first == checkMode) {
			std::cerr << "kintrellis-view: the mode check comes first, before the options\n";
		} else {
			std::cerr << "kintrellis-view: " << Quoted(first) << " names no mode and no file\n";
		}
		return false;
	}
	// The older form names the library first: only a file that is one is
	// taken as a library, so that two GEDCOM files are not.
	const bool olderForm = arguments.size() == 2 && options.library.empty();
	// Reached only with exactly two arguments and no --library; with that option, two arguments
	// are two files and are refused below.
	if (olderForm && IsSharedLibraryFile(first)) {
		options.library = first;
		options.file = arguments[1];
		return true;
	}
	if (arguments.size() > 1) {
		std::cerr << "kintrellis-view: got " << arguments.size() << " files";
		// The hint about the library is added only where the older form was possible; "-" is
		// standard input and gets none.
		if (olderForm && first != "-") {
			std::cerr << ", and " << Quoted(first) << " is not a shared library";
		}
		std::cerr << "; the viewer shows one FILE, check checks several\n";
		return false;
	}
	options.file = first;
	return true;
}

// Answers false after printing the reason when the command line is unusable.
bool ParseOptions(int argc, char **argv, Options &options) {
	// Both spellings of the colour option give the same value, so one case handles them.
	const std::vector<option> longOptions = {
		{"no-color", no_argument, nullptr, noColourOption},
		{"no-colour", no_argument, nullptr, noColourOption},
		{"utf8", no_argument, nullptr, utf8Option},
	};
	const auto takeOwn = [&options](int choice) {
		switch (choice) {
		case noColourOption:
			options.colour = false;
			return true;
		case utf8Option:
			options.utf8 = true;
			return true;
		default:
			return false;
		}
	};
	if (!ReadOptions(argc, argv, ":h", longOptions, options, viewText.tool, std::cerr, takeOwn)) {
		return false;
	}
	// Returning here lets --help and --version work without a FILE.
	if (options.help || options.version) {
		return true;
	}
	if (!TakeArguments(std::vector<std::string>(argv + optind, argv + argc), options)) {
		return false;
	}
	// Read after the options, and it can only switch colour off. An empty NO_COLOR counts as not
	// set, and output that takes no terminal colours is plain in any case.
	const char *const noColour = std::getenv("NO_COLOR");
	if ((noColour && *noColour) || !TakesTerminalColours(STDOUT_FILENO)) {
		options.colour = false;
	}
	return true;
}

int CannotWrite(const std::ostream &out) {
	std::cerr << "kintrellis-view: cannot write standard output: " << WriteError(out) << "\n";
	return exitTrouble;
}

// Loads the lexer, opens the file and streams it through the viewer. Trouble returns at once with
// its message, while misbehaviour of the lexer is counted on the way and reported after the file
// has been shown.
int Run(const Options &options, std::ostream &out) {
	// Must outlive lexer, which comes from it; locals are destroyed in reverse order, so it is
	// declared first.
	LexerLibrary library;
	std::string loadError;
	const std::string libraryPath = ChooseLibrary(options.library);
	const OwnedLexer lexer = LoadGedcomLexer(library, libraryPath, loadError);
	if (!lexer) {
		std::cerr << "kintrellis-view: " << loadError << "\n";
		return exitTrouble;
	}
	const std::string shownName = options.file == "-" ? "<stdin>" : TerminalText::Shown(options.file);
	FileSource source(options.file);
	if (!source.IsOpen()) {
		std::cerr << "kintrellis-view: cannot read " << InputName(options.file) << ": " << source.Error() << "\n";
		return exitTrouble;
	}
	std::string description;
	const std::vector<std::string> names = library.LexerNames();
	// The position in names is also the index that StatusText takes. If no name matches, the
	// description stays empty and the header shows empty parentheses.
	for (unsigned int index = 0; index < names.size(); index++) {
		if (names[index] == gedcomLexerName) {
			description = TerminalText::Shown(library.StatusText(index));
		}
	}

	TerminalPrinter printer(out, options.colour);
	StreamViewer viewer(*lexer, printer, out);
	// The header names the encoding and code page, which are known only inside View, so it is
	// printed from this callback instead of before the call.
	const ViewTotals totals = viewer.View(source, options.utf8, [&](const ViewTotals &encoding) {
		printer.PrintHeader(shownName + ": " + gedcomLexerName + " (" + description + "), " + encoding.encodingName +
			", code page " + std::to_string(encoding.codePage));
	});
	// Looked at before the read error: when the output is gone, that is the reason to report.
	if (totals.writeFailed) {
		return CannotWrite(out);
	}
	if (!totals.readError.empty()) {
		std::cerr << "kintrellis-view: cannot read " << InputName(options.file) << ": " << totals.readError << "\n";
		return exitTrouble;
	}
	int status = EXIT_SUCCESS;
	// This and the next test are independent, so both messages can appear in one run; either makes
	// the status 1.
	if (printer.UnknownStyles() > 0) {
		std::cerr << "kintrellis-view: the lexer gave " << printer.UnknownStyles()
			<< " positions a style number outside 0 to 8 (shown reversed)\n";
		status = exitFailure;
	}
	if (totals.strayWrites > 0) {
		std::cerr << "kintrellis-view: the lexer wrote " << totals.strayWrites
			<< " styles or fold levels outside the document\n";
		status = exitFailure;
	}
	return status;
}

}

// Chooses the mode and makes the one output stream that both use. Errors go to std::cerr, so they
// do not mix with output that is piped on.
int RunKintrellisView(int argc, char **argv) {
	// Declared before out, which writes through it and must be destroyed first.
	DescriptorBuffer outBuffer(STDOUT_FILENO);
	std::ostream out(&outBuffer);
	// Only the very first argument selects the mode, so a file named check can be given as
	// ./check.
	if (argc > 1 && std::strcmp(argv[1], checkMode) == 0) {
		// Moving argv on by one puts "check" in the place of the program's name, which getopt_long
		// skips.
		return RunCheckCommand(argc - 1, argv + 1, out, std::cerr);
	}
	Options options;
	if (!ParseOptions(argc, argv, options)) {
		PrintUsageError(viewText, std::cerr);
		return exitTrouble;
	}
	if (options.help || options.version) {
		return AnswerHelpOrVersion(options, viewText, out) ? EXIT_SUCCESS : CannotWrite(out);
	}
	// RunCheckCommand has its own handler of this kind; here it covers loading the library and
	// viewing.
	try {
		return Run(options, out);
	} catch (const std::exception &failure) {
		std::cerr << "kintrellis-view: " << failure.what() << "\n";
		return exitTrouble;
	}
}
