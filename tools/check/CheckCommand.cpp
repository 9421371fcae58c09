/*
 * Runs the check command from arguments to exit status. The options give the files and perhaps a
 * library; the lexer created from that library serves one StreamChecker, which goes through the
 * files in turn. Findings are printed as they come, while the totals of each file are added to one
 * sum for the summary. Trouble with a file is reported and remembered, but the remaining files are
 * still checked.
 */
#include "CheckCommand.h"

#include "ByteSource.h"
#include "LexerLibrary.h"
#include "StreamChecker.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

const char *const libraryVariable = "KINTRELLIS_LIBRARY";
const char *const libraryFileName = "libkintrellis.so";
const char *const standardInputName = "<stdin>";

void PrintUsage(std::ostream &out) {
	out << "usage: kintrellis-view check [--quiet] [--library LIBRARY] [FILE...]\n"
		"\n"
		"Lexes each GEDCOM FILE (standard input when none is given, or for \"-\")\n"
		"with the \"GEDCOM\" lexer of a lexer library, as an editor would, and reports\n"
		"every line that the lexer shows INVALID as FILE:LINE:COLUMN: message. The\n"
		"column is the first INVALID character, counted from 1 (a UTF-8 sequence is\n"
		"one character). A summary follows. Files are read in blocks, so their size\n"
		"does not matter.\n"
		"\n"
		"  --quiet, -q        print nothing but errors; the exit status tells\n"
		"  --library LIBRARY  the shared lexer library to load; by default\n"
		"                     $KINTRELLIS_LIBRARY, else libkintrellis.so of the\n"
		"                     build tree this program belongs to\n"
		"  -h, --help         show this text\n"
		"\n"
		"A UTF-8 byte-order mark is removed. UTF-16 is converted to UTF-8 when it has\n"
		"a byte-order mark or, without one, begins with two ASCII characters, as\n"
		"every GEDCOM file does. Any other file is read as UTF-8 when its first block\n"
		"is valid UTF-8, else as 8-bit text.\n"
		"\n"
		"Exit status: 0 no line invalid, 1 some line invalid, 2 trouble (usage,\n"
		"library, unreadable file, or a line that could not be checked).\n";
}

struct Options {
	bool quiet = false;
	std::string library;
	std::vector<std::string> files;
};

// Answers false after writing the reason to err; the caller adds the usage text. Options and files
// may be mixed, and a repeated --library replaces the earlier one.
bool ParseOptions(int argc, char **argv, Options &options, bool &helpOnly, std::ostream &err) {
	bool optionsEnd = false;
	for (int i = 1; i < argc; i++) {
		const std::string argument = argv[i];
		// An empty argument counts as a file name, which also keeps argument[0] below from looking
		// at an empty string. After "--", even "-q" is a file.
		if (optionsEnd || argument == "-" || argument.empty() || argument[0] != '-') {
			options.files.push_back(argument);
		} else if (argument == "--") {
			optionsEnd = true;
		} else if (argument == "--quiet" || argument == "-q") {
			options.quiet = true;
		} else if (argument == "--library") {
			if (i + 1 >= argc) {
				err << "kintrellis-view check: --library needs a path\n\n";
				return false;
			}
			// The next argument is taken whatever it looks like, so "--library -q" names a library
			// "-q".
			options.library = argv[++i];
		} else if (argument.rfind("--library=", 0) == 0) {
			options.library = argument.substr(std::string("--library=").size());
		} else if (argument == "-h" || argument == "--help") {
			// Help ends the parsing: a wrong option after it goes unreported, one before it has
			// already failed.
			helpOnly = true;
			return true;
		} else {
			err << "kintrellis-view check: unknown option " << argument << "\n\n";
			return false;
		}
	}
	if (options.files.empty()) {
		options.files.push_back("-");
	}
	return true;
}

// The library of the build tree that this program was built in: the tool
// lives in tools/ and the library in lexer/ beside it; an installed copy
// may also keep the library next to the program.
std::string DefaultLibrary() {
	const char *const fromEnvironment = std::getenv(libraryVariable);
	// A variable set to nothing counts as not set.
	if (fromEnvironment && *fromEnvironment) {
		return fromEnvironment;
	}
	std::error_code failure;
	const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
	if (failure) {
		// Without the program's own path only the bare file name is left, and finding it is up to
		// the loader.
		return libraryFileName;
	}
	const std::filesystem::path folder = program.parent_path();
	// For a program /b/tools/kintrellis-view this tries /b/lexer/libkintrellis.so, then
	// /b/tools/libkintrellis.so.
	for (const std::filesystem::path &candidate : {folder.parent_path() / "lexer" / libraryFileName, folder / libraryFileName}) {
		if (std::filesystem::exists(candidate, failure)) {
			return candidate.string();
		}
	}
	// Neither was found: the build tree's path is answered all the same, and loading it decides.
	return (folder.parent_path() / "lexer" / libraryFileName).string();
}

const char *Plural(long long count, const char *one, const char *many) {
	return count == 1 ? one : many;
}

void PrintSummary(const CheckTotals &totals, size_t fileCount, std::ostream &out) {
	out << fileCount << Plural(static_cast<long long>(fileCount), " file, ", " files, ")
		<< totals.lines << Plural(totals.lines, " line", " lines") << " checked, "
		<< totals.invalidLines << Plural(totals.invalidLines, " line", " lines") << " invalid";
	if (totals.uncheckedLines > 0) {
		out << ", " << totals.uncheckedLines << Plural(totals.uncheckedLines, " line", " lines")
			<< " not checked to the end";
	}
	out << "\n";
	// Faults are listed in the order of the LineFault values, those that never occurred left out.
	for (size_t fault = 0; fault < lineFaultCount; fault++) {
		if (totals.faultCounts[fault] > 0) {
			std::string count = std::to_string(totals.faultCounts[fault]);
			// Right-aligns the count in 8 columns: "42" gets 6 spaces before it. A longer count is
			// printed whole, and the test keeps the unsigned subtraction from wrapping round.
			count.insert(0, count.size() < 8 ? 8 - count.size() : 0, ' ');
			out << count << "  " << LineFaultText(static_cast<LineFault>(fault)) << "\n";
		}
	}
}

// Adds the numbers only; readError stays with its file, and RunChecked reports it there.
void Accumulate(CheckTotals &sum, const CheckTotals &part) {
	sum.lines += part.lines;
	sum.invalidLines += part.invalidLines;
	sum.uncheckedLines += part.uncheckedLines;
	sum.strayWrites += part.strayWrites;
	for (size_t fault = 0; fault < lineFaultCount; fault++) {
		sum.faultCounts[fault] += part.faultCounts[fault];
	}
}

}

namespace {

int RunChecked(int argc, char **argv, std::ostream &out, std::ostream &err) {
	Options options;
	bool helpOnly = false;
	if (!ParseOptions(argc, argv, options, helpOnly, err)) {
		PrintUsage(err);
		return CheckExit::trouble;
	}
	if (helpOnly) {
		PrintUsage(out);
		return CheckExit::clean;
	}
	const std::string libraryPath = options.library.empty() ? DefaultLibrary() : options.library;
	LexerLibrary library;
	if (!library.Load(libraryPath)) {
		err << "kintrellis-view check: " << library.Error() << "\n";
		return CheckExit::trouble;
	}
	// Declared after library, so it is destroyed first, while the library it came from still
	// exists.
	const OwnedLexer lexer(library.Create(gedcomLexerName));
	if (!lexer) {
		err << "kintrellis-view check: " << libraryPath << " offers no lexer named " << gedcomLexerName << "\n";
		return CheckExit::trouble;
	}

	StreamChecker checker(*lexer);
	CheckTotals sum;
	size_t filesChecked = 0;
	bool trouble = false;
	for (const std::string &file : options.files) {
		const std::string shownName = file == "-" ? standardInputName : file;
		FileSource source(file);
		if (!source.IsOpen()) {
			err << "kintrellis-view check: cannot read " << shownName << ": " << source.Error() << "\n";
			trouble = true;
			// A file that cannot be opened is not counted in the summary, unlike one whose reading
			// fails later.
			continue;
		}
		const FindingSink print = [&](const LineFinding &finding) {
			out << shownName << ":" << finding.line << ":" << finding.column << ": " << LineFaultText(finding.fault);
			if (!finding.found.empty()) {
				out << " (found " << finding.found << ")";
			}
			out << "\n";
		};
		// With --quiet the checker gets an empty sink; the totals alone then decide the exit
		// status.
		const CheckTotals totals = checker.Check(source, options.quiet ? FindingSink() : print);
		filesChecked++;
		// Added before the read error is looked at, so the lines checked up to the error still
		// count.
		Accumulate(sum, totals);
		if (!totals.readError.empty()) {
			err << "kintrellis-view check: cannot read " << shownName << ": " << totals.readError << "\n";
			trouble = true;
		}
		if (totals.strayWrites > 0) {
			err << "kintrellis-view check: the lexer styled " << totals.strayWrites << " positions outside "
				<< shownName << "'s text\n";
			trouble = true;
		}
	}
	if (!options.quiet) {
		PrintSummary(sum, filesChecked, out);
	}
	// Buffered output must go out before the status is chosen: a failed write may show in out only
	// now.
	out.flush();
	// Trouble outranks invalid lines: a run with both answers 2, since its result is not complete.
	if (trouble || sum.uncheckedLines > 0 || !out) {
		return CheckExit::trouble;
	}
	return sum.invalidLines > 0 ? CheckExit::invalidLines : CheckExit::clean;
}

}

// Turns an exception from anywhere in the run into a message and the trouble status, so that the
// caller gets an exit status either way. Findings already written to out stay there, but no
// summary follows them.
int RunCheckCommand(int argc, char **argv, std::ostream &out, std::ostream &err) {
	try {
		return RunChecked(argc, argv, out, err);
	} catch (const std::exception &failure) {
		err << "kintrellis-view check: " << failure.what() << "\n";
		return CheckExit::trouble;
	}
}
