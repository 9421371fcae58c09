#include "ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

FileSource::FileSource(const std::string &path) {
	if (path == "-") {
		descriptor = STDIN_FILENO;
	} else {
		descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
		ownsDescriptor = descriptor >= 0;
		if (descriptor < 0) {
			errorNumber = errno;
			return;
		}
	}
	struct stat status {};
	if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
		startOffset = lseek(descriptor, 0, SEEK_CUR);
	}
}

FileSource::~FileSource() {
	if (ownsDescriptor) {
		close(descriptor);
	}
}

size_t FileSource::Read(char *buffer, size_t capacity) {
	if (descriptor < 0 || errorNumber != 0 || capacity == 0) {
		return 0;
	}
	for (;;) {
		const ssize_t count = read(descriptor, buffer, capacity);
		if (count >= 0) {
			return static_cast<size_t>(count);
		}
		if (errno != EINTR) {
			errorNumber = errno;
			return 0;
		}
	}
}

std::string FileSource::Error() const {
	return errorNumber == 0 ? std::string() : std::string(std::strerror(errorNumber));
}

bool FileSource::CanRewind() const {
	return startOffset >= 0 && errorNumber == 0;
}

bool FileSource::Rewind() {
	if (!CanRewind()) {
		return false;
	}
	if (lseek(descriptor, startOffset, SEEK_SET) < 0) {
		errorNumber = errno;
		return false;
	}
	return true;
}

TextSource::TextSource(std::string text_, size_t pieceSize_) : text(std::move(text_)), pieceSize(pieceSize_) {
}

size_t TextSource::Read(char *buffer, size_t capacity) {
	const size_t count = std::min({capacity, pieceSize, text.size() - position});
	std::memcpy(buffer, text.data() + position, count);
	position += count;
	return count;
}

std::string TextSource::Error() const {
	return std::string();
}
