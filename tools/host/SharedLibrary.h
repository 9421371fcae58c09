// Loading a shared library by path and finding its exports: dlopen on POSIX
// (SharedLibraryPosix.cpp), LoadLibrary on Windows (SharedLibraryWindows.cpp).
#pragma once

#include <string>

namespace SharedLibrary {

// The library's handle, or null with the system's reason in error.
void *Open(const std::string &path, std::string &error);
// The address of the export name, or null.
void *Find(void *handle, const char *name);
void Close(void *handle);

}
