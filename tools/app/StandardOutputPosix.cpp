/*
 * Writes through the POSIX write call, keeping the first failure as a text that makes later writes
 * fail at once.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

bool DescriptorBuffer::WriteOut(const char *text, size_t count) {
	if (!error.empty()) {
		return false;
	}
	while (count > 0) {
		const ssize_t written = write(descriptor, text, count);
		// A signal came before any byte went out: try again.
		if (written < 0 && errno == EINTR) {
			continue;
		}
		if (written <= 0) {
			error = written < 0 ? std::strerror(errno) : "nothing written";
			return false;
		}
		// write may take only part.
		text += written;
		count -= static_cast<size_t>(written);
	}
	return true;
}

// Bytes go out as they come: nothing is held back.
void DescriptorBuffer::FinishOut() {
}

bool TakesTerminalColours(int) {
	return true;
}
