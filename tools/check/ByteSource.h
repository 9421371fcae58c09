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

private:
	int descriptor = -1;
	bool ownsDescriptor = false;
	int errorNumber = 0;
};
