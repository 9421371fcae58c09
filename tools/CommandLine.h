// What both modes of kintrellis-view share on the command line: the version,
// where the lexer library is found, and how it is loaded.
#pragma once

#include "LexerLibrary.h"

#include <functional>
#include <getopt.h>
#include <ostream>
#include <string>

// The library to load: the --library value when one was given, else
// $KINTRELLIS_LIBRARY, else lexer/libkintrellis.so of the build tree that
// the program was built in.
std::string ChooseLibrary(const std::string &fromOption);

// Loads the library at path and creates its GEDCOM lexer; on failure answers
// null with the reason in error, which then also names the three ways of
// giving the library.
OwnedLexer LoadGedcomLexer(LexerLibrary &library, const std::string &path, std::string &error);

// The options of both modes: --library, --help (-h) and --version. Their
// getopt_long values; a mode's own long-only options count on from
// firstModeOption.
struct CommonOptions {
	std::string library;
	bool help = false;
	bool version = false;
};
enum CommonOption { libraryOption = 1000, versionOption, firstModeOption };

// For --help or --version: prints the usage or the program's version to out
// and answers whether out took it all.
bool AnswerHelpOrVersion(const CommonOptions &options, void (*printUsage)(std::ostream &), std::ostream &out);

// Takes an answer of getopt_long (called with ":" first in its short
// options) that is not one of the mode's own; answers false after saying,
// as "TOOL: ...", what is wrong: an empty --library, an unknown option or
// one without its value.
bool TakeCommonOption(int choice, char **argv, CommonOptions &options, const char *tool, std::ostream &err);

// Reads the options of argv with getopt_long from the start (also when a
// command reads them more than once). Each answer goes to takeOwn first,
// which answers false for one that is not the mode's own, and then to
// TakeCommonOption; answers false as soon as that fails.
bool ReadOptions(int argc, char **argv, const char *shortOptions, const option *longOptions, CommonOptions &options,
	const char *tool, std::ostream &err, const std::function<bool(int choice)> &takeOwn);
