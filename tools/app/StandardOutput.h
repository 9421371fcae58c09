// Standard output as a stream that remembers why a write failed, so that a
// tool can say "cannot write standard output: ..." and stop at once. The
// buffering is the same everywhere; the writing itself is the platform's
// (StandardOutputPosix.cpp, StandardOutputWindows.cpp).
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

class DescriptorBuffer final : public std::streambuf {
public:
	explicit DescriptorBuffer(int descriptor);
	DescriptorBuffer(const DescriptorBuffer &) = delete;
	DescriptorBuffer &operator=(const DescriptorBuffer &) = delete;
	~DescriptorBuffer() override;

	// The reason of the first failed write, empty while all went well.
	const std::string &Error() const noexcept { return error; }

protected:
	int_type overflow(int_type ch) override;
	std::streamsize xsputn(const char *text, std::streamsize count) override;
	int sync() override;

private:
	// Writes all of text[0..count) or sets error.
	bool WriteOut(const char *text, size_t count);
	// Writes what WriteOut held back, once nothing more follows.
	void FinishOut();

	int descriptor;
	std::vector<char> space;
	std::string error;
	// The start of a UTF-8 character that a write held back until its
	// remaining bytes come (a Windows console takes whole characters).
	std::string unfinished;
};

// Whether the text for descriptor may carry the terminal's colour
// sequences: always on POSIX (a file keeps them for less -R); on Windows a
// file or pipe, or a console once its virtual-terminal mode is on.
bool TakesTerminalColours(int descriptor);

// Why out failed: the reason its descriptor gave, else a plain one.
std::string WriteError(const std::ostream &out);
