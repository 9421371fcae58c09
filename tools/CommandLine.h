// What both modes of kintrellis-view share on the command line: the version,
// where the lexer library is found, and how it is loaded.
#pragma once

#include "LexerLibrary.h"

#include <ostream>
#include <string>

// The program's version, from the one place where the build writes it.
const char *ToolVersion() noexcept;

// The library to load: the --library value when one was given, else
// $KINTRELLIS_LIBRARY, else lexer/libkintrellis.so of the build tree that
// the program was built in.
std::string ChooseLibrary(const std::string &fromOption);

// Loads the library at path and creates its GEDCOM lexer; on failure answers
// null with the reason in error, which then also names the three ways of
// giving the library.
OwnedLexer LoadGedcomLexer(LexerLibrary &library, const std::string &path, std::string &error);

// What both modes do with the answers of getopt_long (called with ":" first
// in its short options): a --library value, which must not be empty, and
// an option that is unknown or lacks its value. Each answers false after
// saying what is wrong, as "TOOL: ...".
bool TakeLibraryOption(const char *value, std::string &library, const char *tool, std::ostream &err);
bool ReportBadOption(int choice, char **argv, const char *tool, std::ostream &err);
