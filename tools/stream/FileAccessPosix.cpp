/*
 * Passes the calls on to their POSIX counterparts and leaves errno as the system set it.
 */
#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileAccess {

const char *const endOfInputKeys = "Ctrl-D";

int OpenForReading(const std::string &path) {
	// O_CLOEXEC keeps a program started with exec from inheriting the descriptor.
	return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int StandardInput() {
	return STDIN_FILENO;
}

long long ReadSome(int descriptor, char *buffer, size_t capacity) {
	return read(descriptor, buffer, capacity);
}

long long RegularFileOffset(int descriptor) {
	struct stat status {};
	if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
		// Moving by 0 from the current place changes nothing and only tells the offset.
		return lseek(descriptor, 0, SEEK_CUR);
	}
	return -1;
}

bool SeekTo(int descriptor, long long offset) {
	return lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

void Close(int descriptor) {
	close(descriptor);
}

bool StandardInputIsTerminal() {
	return isatty(STDIN_FILENO) != 0;
}

}
