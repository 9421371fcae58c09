// How CrossReferences writes numbers into its arena and its log of waiting
// pointers: variable-length integers, differences zigzag-coded, and what a
// waiting pointer expects of its record as one number.
#pragma once

#include <cstdint>

namespace PointerLog {

inline uint64_t Zigzag(uint64_t difference) noexcept {
	return (difference << 1) ^ (0 - (difference >> 63));
}

inline uint64_t Unzigzag(uint64_t coded) noexcept {
	return (coded >> 1) ^ (0 - (coded & 1));
}

template <typename Output>
inline void PutVarint(Output &out, uint64_t value) {
	while (value >= 0x80) {
		*out++ = static_cast<unsigned char>((value & 0x7f) | 0x80);
		value >>= 7;
	}
	*out++ = static_cast<unsigned char>(value);
}

template <typename Input>
inline uint64_t GetVarint(Input &in) noexcept {
	uint64_t value = 0;
	for (int shift = 0;; shift += 7) {
		const unsigned char byte = *in++;
		value |= static_cast<uint64_t>(byte & 0x7f) << shift;
		if (byte < 0x80) {
			return value;
		}
	}
}

// What a waiting pointer expects, as one number in the log: the record type
// and the tag's code, and whether the entry only carries a type learned
// later, for a pointer that is logged (or resolved) already; 0 where it
// expects nothing, which the log does not write.
inline uint64_t Expectation(unsigned char expected, unsigned short tag, bool typeOnly) noexcept {
	return expected == 0 ? 0 : ((static_cast<uint64_t>(tag) << 8 | expected) << 1) | (typeOnly ? 1 : 0);
}

inline unsigned char ExpectedOf(uint64_t expectation) noexcept {
	return static_cast<unsigned char>(expectation >> 1);
}

inline unsigned short TagOfExpectation(uint64_t expectation) noexcept {
	return static_cast<unsigned short>(expectation >> 9);
}

inline bool IsTypeOnly(uint64_t expectation) noexcept {
	return (expectation & 1) != 0;
}

// The record type, when it is known and not the one expected.
inline unsigned char Mistyped(unsigned char expected, unsigned char actual) noexcept {
	return expected != 0 && actual != 0 && actual != expected ? actual : 0;
}

}
