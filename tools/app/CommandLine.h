// What both modes of kintrellis-view share on the command line: the version,
// where the lexer library is found and how it is loaded, how a file is named
// in a message, and the usage text.
#pragma once

#include "LexerLibrary.h"
#include "LibraryChoice.h"

#include <functional>
#include <getopt.h>
#include <ostream>
#include <string>
#include <vector>

// Loads the library at path and creates its GEDCOM lexer; on failure answers
// null with the reason in error, which then also names the three ways of
// giving the library.
OwnedLexer LoadGedcomLexer(LexerLibrary &library, const std::string &path, std::string &error);

// Whether the file begins as a shared library does: an ELF shared object, or
// a PE image marked as a DLL. Only a regular file is opened, so that a FIFO
// cannot block; its name does not count.
bool IsSharedLibraryFile(const std::string &path);

// A file or library as every message names it: in double quotes (a quote in
// the name as \"), with what must not reach a terminal escaped. The findings
// of check ("FILE:LINE:COLUMN: ...") keep the bare name, as editors read them.
std::string Quoted(const std::string &name);
// The same for an input given on the command line, where "-" is standard input.
std::string InputName(const std::string &file);

// The options of both modes: --library, --help (-h) and --version. Their
// getopt_long values; a mode's own long-only options count on from
// firstModeOption.
struct CommonOptions {
	std::string library;
	bool help = false;
	bool version = false;
};
enum CommonOption { libraryOption = 1000, versionOption, firstModeOption };

// The synopsis of each mode, written once: each mode's usage shows its own
// first and the other's after it, so that either names both modes.
inline constexpr const char *viewSynopsis = "kintrellis-view [--no-color] [--utf8] [--library LIBRARY] FILE";
inline constexpr const char *checkSynopsis =
	"kintrellis-view check [--quiet] [--no-refs] [--format FORMAT] [--library LIBRARY] [FILE...]";

// What a mode tells its user: the name that its messages begin with, its
// usage lines, and the rest of its --help, which follows them.
struct ModeText {
	const char *tool;
	const char *synopsis;
	const char *otherSynopsis;
	std::string details;
};

// The usage lines alone.
void PrintUsage(const ModeText &mode, std::ostream &out);

// After a usage error has been said: the usage lines and where to read more,
// the same lines for the same mistake in either mode; the whole text is for
// --help.
void PrintUsageError(const ModeText &mode, std::ostream &err);

// For --help or --version: prints the whole help or the program's version
// to out and answers whether out took it all.
bool AnswerHelpOrVersion(const CommonOptions &options, const ModeText &mode, std::ostream &out);

// Takes an answer of getopt_long (called with ":" first in its short
// options) that is not one of the mode's own; answers false after saying,
// as "TOOL: ...", what is wrong: an empty --library, an unknown option or
// one without its value.
bool TakeCommonOption(int choice, char **argv, CommonOptions &options, const char *tool, std::ostream &err);

// Reads the options of argv with getopt_long from the start (also when a
// command reads them more than once), the mode's own longOptions and the
// common ones (--library, --help, --version). Each answer goes to takeOwn first,
// which answers false for one that is not the mode's own, and then to
// TakeCommonOption; answers false as soon as that fails.
bool ReadOptions(int argc, char **argv, const char *shortOptions, std::vector<option> longOptions,
	CommonOptions &options, const char *tool, std::ostream &err, const std::function<bool(int choice)> &takeOwn);
