// The five functions of the lexer-library protocol, as the library exports them.
#pragma once

#include "ILexer5.h"

#if defined(_WIN32)
#define KINTRELLIS_LEXER_EXPORT extern "C" __declspec(dllexport)
#else
#define KINTRELLIS_LEXER_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The status text is UTF-16 for Notepad++; on Linux wchar_t is 32 bits wide,
// so the unit is spelled as a 16-bit type there.
#if defined(_WIN32)
using StatusTextUnit = wchar_t;
#else
using StatusTextUnit = char16_t;
#endif

KINTRELLIS_LEXER_EXPORT int SCI_METHOD GetLexerCount() noexcept;
KINTRELLIS_LEXER_EXPORT void SCI_METHOD GetLexerName(unsigned int index, char *name, int buflength) noexcept;
KINTRELLIS_LEXER_EXPORT void SCI_METHOD GetLexerStatusText(unsigned int index, StatusTextUnit *desc, int buflength) noexcept;
KINTRELLIS_LEXER_EXPORT LexerFactoryFunction SCI_METHOD GetLexerFactory(unsigned int index) noexcept;
KINTRELLIS_LEXER_EXPORT ILexer5 *SCI_METHOD CreateLexer(const char *name) noexcept;
