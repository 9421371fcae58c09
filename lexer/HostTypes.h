// Position types and calling convention shared by the host's interfaces.
#pragma once

#include <cstddef>

// Positions are pointer sized: 64 bits on every 64-bit platform, including
// Windows, where `long` would be only 32 bits.
using Sci_Position = std::ptrdiff_t;
using Sci_PositionU = std::size_t;

// The host's interface methods and lexer-library exports use __stdcall on
// 32-bit Windows; the keyword is ignored on x64 and absent elsewhere.
#if defined(_WIN32)
#define SCI_METHOD __stdcall
#else
#define SCI_METHOD
#endif
