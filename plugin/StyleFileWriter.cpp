/*
 * Combines the results of write, flush and close, running each even after an earlier failure.
 */
#include "StyleFileWriter.h"

bool WriteAndClose(std::FILE *file, const char *bytes, std::size_t length) noexcept {
	const bool written = std::fwrite(bytes, 1, length, file) == length;
	const bool flushed = std::fflush(file) == 0;
	const bool closed = std::fclose(file) == 0;
	return written && flushed && closed;
}
