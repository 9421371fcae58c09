// Writing the style definition file so that a failure is seen.
#pragma once

#include <cstddef>
#include <cstdio>

// Writes the bytes in one call, flushes and closes the file (always, and it is
// not used afterwards). Answers true only when the write took every byte and
// both the flush and the close succeeded: a buffered write reports the whole
// count even on a full disk, and the error only appears when the buffer is
// written out, which the C runtime's close does not always report.
bool WriteAndClose(std::FILE *file, const char *bytes, std::size_t length) noexcept;
