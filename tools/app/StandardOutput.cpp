/*
 * Collects output in a 64 KiB buffer and hands it on to WriteOut, in order, when the buffer fills,
 * on a flush and at destruction.
 */
#include "StandardOutput.h"

#include <cstring>

namespace {

constexpr size_t bufferSize = 64 * 1024;

}

DescriptorBuffer::DescriptorBuffer(int descriptor_) : descriptor(descriptor_), space(bufferSize) {
	setp(space.data(), space.data() + space.size());
}

DescriptorBuffer::~DescriptorBuffer() {
	// sync comes first, since its write may leave a partial character for FinishOut.
	sync();
	FinishOut();
}

int DescriptorBuffer::sync() {
	const size_t pending = static_cast<size_t>(pptr() - pbase());
	// The buffer is emptied even if the write then fails, so failed bytes are dropped, not
	// retried.
	setp(space.data(), space.data() + space.size());
	return WriteOut(space.data(), pending) ? 0 : -1;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type ch) {
	if (sync() != 0) {
		return traits_type::eof();
	}
	if (!traits_type::eq_int_type(ch, traits_type::eof())) {
		*pptr() = traits_type::to_char_type(ch);
		pbump(1);
	}
	return traits_type::not_eof(ch);
}

std::streamsize DescriptorBuffer::xsputn(const char *text, std::streamsize count) {
	const auto room = static_cast<std::streamsize>(epptr() - pptr());
	if (count <= room) {
		std::memcpy(pptr(), text, static_cast<size_t>(count));
		pbump(static_cast<int>(count));
		return count;
	}
	// Flushing first keeps the order; the text then bypasses the buffer.
	if (sync() != 0 || !WriteOut(text, static_cast<size_t>(count))) {
		return 0;
	}
	return count;
}

std::string WriteError(const std::ostream &out) {
	const auto *buffer = dynamic_cast<const DescriptorBuffer *>(out.rdbuf());
	return buffer && !buffer->Error().empty() ? buffer->Error() : "write error";
}
