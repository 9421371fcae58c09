// The check command of the terminal tool: reports every line of GEDCOM files
// that the lexer library's "GEDCOM" lexer shows INVALID, and every pointer
// that names no record and id defined twice, as file:line:column: message,
// then a summary.
#pragma once

#include <ostream>

namespace CheckExit {
constexpr int clean = 0;        // nothing found
constexpr int findings = 1;     // a line invalid or a cross-reference broken
constexpr int trouble = 2;      // bad usage, library or file trouble, or a line not checked
}

// Writes to out and err; a failed write to out ends it with trouble.
// argv[0] is the command's own name ("check"); the options and files follow.
int RunCheckCommand(int argc, char **argv, std::ostream &out, std::ostream &err);
