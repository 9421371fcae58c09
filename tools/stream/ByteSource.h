// Where the checker's bytes come from: a file or standard input, read in
// pieces so that a file of any size passes through a fixed buffer.
#pragma once

#include <cstddef>
#include <string>

class ByteSource {
public:
	virtual ~ByteSource() = default;
	// Fills buffer with up to capacity bytes; answers 0 at the end of the
	// input and after a read error (then Error() tells which).
	virtual size_t Read(char *buffer, size_t capacity) = 0;
	virtual std::string Error() const = 0;
	// True when the input can be read again from its start, as a regular
	// file can and a pipe cannot.
	virtual bool CanRewind() const {
		return false;
	}
	// Goes back to the start of the input; answers false on failure (then
	// Error() tells why).
	virtual bool Rewind() {
		return false;
	}
};

// A file opened by path, or standard input for the path "-".
class FileSource final : public ByteSource {
public:
	explicit FileSource(const std::string &path);
	FileSource(const FileSource &) = delete;
	FileSource &operator=(const FileSource &) = delete;
	~FileSource() override;

	bool IsOpen() const noexcept { return descriptor >= 0; }
	size_t Read(char *buffer, size_t capacity) override;
	std::string Error() const override;
	bool CanRewind() const override;
	bool Rewind() override;

private:
	int descriptor = -1;
	// Where a regular file began to be read, or -1 for any other input.
	long long startOffset = -1;
	bool ownsDescriptor = false;
	int errorNumber = 0;
};

// Text held in memory, handed out in pieces of at most pieceSize bytes as a
// pipe may hand them out; read once, like a pipe, unless made rereadable.
class TextSource final : public ByteSource {
public:
	// rereadable: the text can be read again from its start, as a file can.
	TextSource(std::string text, size_t pieceSize, bool rereadable = false);

	size_t Read(char *buffer, size_t capacity) override;
	std::string Error() const override;
	bool CanRewind() const override;
	bool Rewind() override;

private:
	std::string text;
	size_t pieceSize;
	bool rereadable;
	size_t position = 0;
};
