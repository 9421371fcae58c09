// The lexer library as the tools load it: by a path that a user gave or
// that LibraryChoice found, with a message that says what went wrong and
// how to give the library instead.
#pragma once

#include "LexerLibrary.h"

#include <string>

// Loads the library at path and creates its GEDCOM lexer; on failure answers
// null with the reason in error, which then also names the three ways of
// giving the library.
OwnedLexer LoadGedcomLexer(LexerLibrary &library, const std::string &path, std::string &error);

// Whether the file begins as a shared library does: an ELF shared object, or
// a PE image marked as a DLL. Only a regular file is opened, so that a FIFO
// cannot block; its name does not count.
bool IsSharedLibraryFile(const std::string &path);
