// Windows only: the conversions between the tools' UTF-8 and the UTF-16 of
// the wide Windows calls, and the system's text for an error code.
#pragma once

#include <string>

namespace WindowsText {

// An unpaired surrogate, which a Windows name may hold, becomes U+FFFD.
std::string Utf8FromWide(const wchar_t *text, size_t length);
std::string Utf8FromWide(const wchar_t *text);
// A byte that is not UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(const char *text, size_t length);
std::wstring WideFromUtf8(const std::string &text);

// What FormatMessage says of error (a GetLastError value), without the
// line end it ends in.
std::string SystemMessage(unsigned long error);

}
