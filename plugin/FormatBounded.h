// printf-style formatting of UTF-16 text into a buffer of fixed capacity.
//
// Only three conversions exist: %s takes a UTF-16 text, %u an unsigned and %d
// a signed 32-bit integer; %% writes one percent sign. The arguments are typed,
// so a conversion that meets an argument of another kind fails instead of
// reading garbage (the C runtime's wide printf family reads %s as a narrow or
// a wide string depending on its mode, which is exactly the trap avoided here).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "TextUnit.h"

class FormatArgument {
public:
	enum class Kind { Text, Signed, Unsigned };

	constexpr FormatArgument(const TextUnit *value) noexcept : kind(Kind::Text), text(value) {}
	constexpr FormatArgument(std::int32_t value) noexcept : kind(Kind::Signed), signedValue(value) {}
	constexpr FormatArgument(std::uint32_t value) noexcept : kind(Kind::Unsigned), unsignedValue(value) {}

	Kind kind;
	const TextUnit *text = nullptr;
	std::int32_t signedValue = 0;
	std::uint32_t unsignedValue = 0;
};

// Answers the number of units written without the terminator, or -1 when the
// text does not fit, the format is malformed, a conversion meets an argument
// of another kind or a null text, or the arguments and conversions do not pair
// up one to one. On -1 the buffer holds the empty string (if it has any room).
int FormatBoundedArguments(TextUnit *buffer, std::size_t capacity, const TextUnit *format,
	const FormatArgument *arguments, std::size_t argumentCount) noexcept;

template <typename... Arguments>
int FormatBounded(TextUnit *buffer, std::size_t capacity, const TextUnit *format, Arguments... arguments) noexcept {
	const std::array<FormatArgument, sizeof...(Arguments)> list{{FormatArgument(arguments)...}};
	return FormatBoundedArguments(buffer, capacity, format, list.data(), list.size());
}
