// A file or library as every message names it: in double quotes (a quote in
// the name as \"), with what must not reach a terminal escaped. The findings
// of check ("FILE:LINE:COLUMN: ...") keep the bare name, as editors read them.
#pragma once

#include <string>

std::string Quoted(const std::string &name);
// The same for an input given on the command line, where "-" is standard input.
std::string InputName(const std::string &file);
