/*
 * Finds and loads the lexer library and reads the options that the program's modes share.
 * ReadOptions drives getopt_long and offers each answer to the mode first, then to
 * TakeCommonOption, which fills CommonOptions. ChooseLibrary can turn the library option into a
 * path, and LoadGedcomLexer loads a path and creates the lexer. TakeCommonOption reads getopt's
 * globals optarg and optind, so it must run before the next getopt_long call changes them.
 */
#include "CommandLine.h"

#include "TerminalText.h"

#include <cstdlib>
#include <getopt.h>
#include <filesystem>
#include <system_error>

#ifndef KINTRELLIS_VERSION
#error "the build defines KINTRELLIS_VERSION"
#endif

namespace {

const char *const libraryVariable = "KINTRELLIS_LIBRARY";
const char *const libraryFileName = "libkintrellis.so";

const char *const libraryWays =
	"give the lexer library with --library PATH or in $KINTRELLIS_LIBRARY, or build it where this program "
	"looks by itself (lexer/libkintrellis.so of its build tree)";

}

// The tool lives in tools/ of its build tree and the library in lexer/
// beside it; an installed copy may also keep the library next to the program.
std::string ChooseLibrary(const std::string &fromOption) {
	if (!fromOption.empty()) {
		return fromOption;
	}
	const char *const fromEnvironment = std::getenv(libraryVariable);
	// A variable that is set but empty counts as not set.
	if (fromEnvironment && *fromEnvironment) {
		return fromEnvironment;
	}
	std::error_code failure;
	const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
	if (failure) {
		return libraryFileName;
	}
	const std::filesystem::path folder = program.parent_path();
	// A program at /b/tools/kintrellis-view tries /b/lexer/libkintrellis.so first, then
	// /b/tools/libkintrellis.so.
	for (const std::filesystem::path &candidate : {folder.parent_path() / "lexer" / libraryFileName, folder / libraryFileName}) {
		if (std::filesystem::exists(candidate, failure)) {
			return candidate.string();
		}
	}
	// With neither file there, the build tree's path is still the answer, so loading is tried at
	// the documented place.
	return (folder.parent_path() / "lexer" / libraryFileName).string();
}

OwnedLexer LoadGedcomLexer(LexerLibrary &library, const std::string &path, std::string &error) {
	if (!library.Load(path)) {
		error = TerminalText::Shown(library.Error()) + "; " + libraryWays;
		return nullptr;
	}
	OwnedLexer lexer(library.Create(gedcomLexerName));
	if (!lexer) {
		std::string offered;
		for (const std::string &name : library.LexerNames()) {
			offered += " \"" + TerminalText::Shown(name) + "\"";
		}
		error = TerminalText::Shown(path) + " offers no lexer named " + gedcomLexerName + " (it offers" +
			(offered.empty() ? std::string(" none") : offered) + "); " + libraryWays;
	}
	return lexer;
}

bool TakeCommonOption(int choice, char **argv, CommonOptions &options, const char *tool, std::ostream &err) {
	switch (choice) {
	case libraryOption:
		if (!*optarg) {
			err << tool << ": --library needs a path\n\n";
			return false;
		}
		options.library = optarg;
		return true;
	case 'h':
		options.help = true;
		return true;
	case versionOption:
		options.version = true;
		return true;
	// getopt_long answers ':' rather than '?' for a missing value because the short options start
	// with a colon.
	case ':':
		err << tool << ": " << TerminalText::Shown(argv[optind - 1]) << " needs a value\n\n";
		return false;
	default:
		err << tool << ": unknown option " << TerminalText::Shown(argv[optind - 1]) << "\n\n";
		return false;
	}
}

bool AnswerHelpOrVersion(const CommonOptions &options, void (*printUsage)(std::ostream &), std::ostream &out) {
	if (options.help) {
		printUsage(out);
	} else {
		// The version comes from the one place where the build writes it.
		out << "kintrellis-view " << KINTRELLIS_VERSION << "\n";
	}
	return static_cast<bool>(out.flush());
}

bool ReadOptions(int argc, char **argv, const char *shortOptions, const option *longOptions, CommonOptions &options,
	const char *tool, std::ostream &err, const std::function<bool(int choice)> &takeOwn) {
	// In glibc 0, unlike 1, also resets getopt's internal scan state, which a second read needs.
	optind = 0;
	// Keeps getopt itself quiet; TakeCommonOption words the errors.
	opterr = 0;
	for (;;) {
		const int choice = getopt_long(argc, argv, shortOptions, longOptions, nullptr);
		if (choice == -1) {
			return true;
		}
		if (!takeOwn(choice) && !TakeCommonOption(choice, argv, options, tool, err)) {
			return false;
		}
	}
}
