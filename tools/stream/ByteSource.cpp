/*
 * Reads bytes from a descriptor or from a string behind one interface. For a descriptor, the first
 * failure is kept in errorNumber; from then on reads give 0 and rewinding is refused, so Error()
 * must be asked once a read gives 0.
 */
#include "ByteSource.h"

#include "FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

FileSource::FileSource(const std::string &path) {
	if (path == "-") {
		descriptor = FileAccess::StandardInput();
	} else {
		descriptor = FileAccess::OpenForReading(path);
		// Standard input is not owned, so the destructor leaves it open.
		ownsDescriptor = descriptor >= 0;
		if (descriptor < 0) {
			errorNumber = errno;
			return;
		}
	}
	// Standard input redirected from a regular file may already stand past byte 0; Rewind returns
	// to this offset, not to the file's first byte.
	startOffset = FileAccess::RegularFileOffset(descriptor);
}

FileSource::~FileSource() {
	if (ownsDescriptor) {
		FileAccess::Close(descriptor);
	}
}

size_t FileSource::Read(char *buffer, size_t capacity) {
	if (descriptor < 0 || errorNumber != 0 || capacity == 0) {
		return 0;
	}
	for (;;) {
		const long long count = FileAccess::ReadSome(descriptor, buffer, capacity);
		if (count >= 0) {
			return static_cast<size_t>(count);
		}
		// EINTR means a signal came before any byte was read, so the read is tried again.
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
	if (!FileAccess::SeekTo(descriptor, startOffset)) {
		errorNumber = errno;
		return false;
	}
	return true;
}

TextSource::TextSource(std::string text_, size_t pieceSize_, bool rereadable_) :
	text(std::move(text_)),
	pieceSize(pieceSize_),
	rereadable(rereadable_) {
}

size_t TextSource::Read(char *buffer, size_t capacity) {
	// With the text "abcde" and a pieceSize of 2, a large buffer gets 2, 2, 1 and then 0 bytes.
	const size_t count = std::min({capacity, pieceSize, text.size() - position});
	std::memcpy(buffer, text.data() + position, count);
	position += count;
	return count;
}

std::string TextSource::Error() const {
	return std::string();
}

bool TextSource::CanRewind() const {
	return rereadable;
}

bool TextSource::Rewind() {
	position = 0;
	return rereadable;
}
