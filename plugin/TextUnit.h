// The unit of the plug-in's UTF-16 texts. On Windows it is wchar_t, so the
// texts go to the system as they are; the Windows-free code also builds on
// Linux, where wchar_t is 32 bits wide and char16_t is the 16-bit unit.
#pragma once

#if defined(_WIN32)
using TextUnit = wchar_t;
#define KINTRELLIS_TEXT(literal) L##literal
#else
using TextUnit = char16_t;
#define KINTRELLIS_TEXT(literal) u##literal
#endif
