// Standard output as a stream that remembers why a write failed, so that a
// tool can say "cannot write standard output: ..." and stop at once.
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
	bool WriteOut(const char *text, size_t count);

	int descriptor;
	std::vector<char> space;
	std::string error;
};

// Why out failed: the reason its descriptor gave, else a plain one.
std::string WriteError(const std::ostream &out);
