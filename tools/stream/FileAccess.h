// The few calls through which the tools read a file or standard input, the
// only part of reading that differs between POSIX and Windows: the POSIX
// calls in FileAccessPosix.cpp, the wide ones of the C runtime in
// FileAccessWindows.cpp. Errors are errno values either way, so that a
// message reads the same on both.
#pragma once

#include <cstddef>
#include <string>

namespace FileAccess {

// A descriptor for reading the file at path (UTF-8), or -1 with errno set.
int OpenForReading(const std::string &path);
// Standard input's descriptor, set to hand over its bytes untranslated.
int StandardInput();
// As read(2): the count read, 0 at the end, or -1 with errno set.
long long ReadSome(int descriptor, char *buffer, size_t capacity);
// Where a regular file is being read, or -1 for any other input.
long long RegularFileOffset(int descriptor);
// Answers false with errno set when the offset cannot be reached.
bool SeekTo(int descriptor, long long offset);
void Close(int descriptor);

// Whether standard input is a terminal that a user types into, and how the
// user ends typed input there.
bool StandardInputIsTerminal();
extern const char *const endOfInputKeys;

}
