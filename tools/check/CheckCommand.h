// The check command of the terminal tool: reports every line of GEDCOM files
// that the lexer library's "GEDCOM" lexer shows INVALID, as
// file:line:column: message, then a summary.
#pragma once

#include <ostream>

namespace CheckExit {
constexpr int clean = 0;        // no line invalid
constexpr int invalidLines = 1; // at least one line invalid
constexpr int trouble = 2;      // bad usage, library or file trouble, or a line not checked
}

// argv[0] is the command's own name ("check"); the options and files follow.
int RunCheckCommand(int argc, char **argv, std::ostream &out, std::ostream &err);
