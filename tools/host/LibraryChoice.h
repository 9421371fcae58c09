// Where the tools look for the lexer library by themselves, and in which
// order beside --library and $KINTRELLIS_LIBRARY: one file for each platform
// (LibraryChoicePosix.cpp, LibraryChoiceWindows.cpp), together with the
// texts that tell the user so.
#pragma once

#include <string>

// The library to load, given the --library value (empty when none was given).
std::string ChooseLibrary(const std::string &fromOption);

namespace LibraryChoiceText {

// The system call that loads the library, as the viewer's --help names it.
extern const char *const loader;
// The --library lines of the viewer's and of check's --help.
extern const char *const viewOption;
extern const char *const checkOption;
// The end of a message that the library could not be loaded: how to give it.
extern const char *const ways;

}
