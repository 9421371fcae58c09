// What both modes of kintrellis-view share on the command line: the version,
// the common options and the usage text.
#pragma once

#include <functional>
#include <getopt.h>
#include <ostream>
#include <string>
#include <vector>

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
