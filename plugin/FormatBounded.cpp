// A formatter with exactly the conversions that the plug-in's texts use.
#include "FormatBounded.h"

namespace {

// Appends units while keeping one unit free for the terminator.
class BoundedWriter {
public:
	BoundedWriter(TextUnit *buffer_, std::size_t capacity_) noexcept : buffer(buffer_), capacity(capacity_) {}

	bool Put(TextUnit unit) noexcept {
		// With capacity 4, units go in at lengths 0, 1 and 2; at length 3 the test 3 + 1 >= 4
		// refuses, so index 3 stays for the terminator.
		if (length + 1 >= capacity) {
			return false;
		}
		buffer[length++] = unit;
		return true;
	}

	bool PutText(const TextUnit *text) noexcept {
		for (; *text; ++text) {
			if (!Put(*text)) {
				return false;
			}
		}
		return true;
	}

	bool PutDecimal(std::uint32_t value, bool negative) noexcept {
		// Ten digits hold the largest 32-bit value, 4294967295.
		TextUnit digits[10];
		int count = 0;
		// Digits come out lowest first, so 407 is stored as 7, 0, 4 and written backwards below.
		// Testing after the first pass lets 0 produce one digit.
		do {
			digits[count++] = static_cast<TextUnit>(KINTRELLIS_TEXT('0') + value % 10);
			value /= 10;
		} while (value != 0);
		if (negative && !Put(KINTRELLIS_TEXT('-'))) {
			return false;
		}
		while (count > 0) {
			if (!Put(digits[--count])) {
				return false;
			}
		}
		return true;
	}

	int Finish() noexcept {
		// In bounds because Put keeps length below capacity and a zero capacity is refused before
		// a writer is made.
		buffer[length] = 0;
		return static_cast<int>(length);
	}

private:
	TextUnit *buffer;
	std::size_t capacity;
	std::size_t length = 0;
};

// The conversion must match the argument's kind exactly; a mismatch, a null text or an unknown
// letter fails the whole format.
bool PutArgument(BoundedWriter &writer, TextUnit conversion, const FormatArgument &argument) noexcept {
	switch (conversion) {
	case KINTRELLIS_TEXT('s'):
		return argument.kind == FormatArgument::Kind::Text && argument.text && writer.PutText(argument.text);
	case KINTRELLIS_TEXT('u'):
		return argument.kind == FormatArgument::Kind::Unsigned && writer.PutDecimal(argument.unsignedValue, false);
	case KINTRELLIS_TEXT('d'):
		if (argument.kind != FormatArgument::Kind::Signed) {
			return false;
		}
		// The magnitude is taken in unsigned arithmetic so that INT32_MIN has one.
		if (argument.signedValue < 0) {
			return writer.PutDecimal(0u - static_cast<std::uint32_t>(argument.signedValue), true);
		}
		return writer.PutDecimal(static_cast<std::uint32_t>(argument.signedValue), false);
	default:
		return false;
	}
}

bool Format(BoundedWriter &writer, const TextUnit *format, const FormatArgument *arguments,
	std::size_t argumentCount) noexcept {
	std::size_t used = 0;
	for (const TextUnit *at = format; *at; ++at) {
		if (*at != KINTRELLIS_TEXT('%')) {
			if (!writer.Put(*at)) {
				return false;
			}
			continue;
		}
		++at;
		if (*at == KINTRELLIS_TEXT('%')) {
			if (!writer.Put(*at)) {
				return false;
			}
			// "%%" writes one percent sign and consumes no argument.
			continue;
		}
		// A lone % at the end lands here with the terminator as its conversion.
		if (used == argumentCount || !PutArgument(writer, *at, arguments[used])) {
			return false;
		}
		++used;
	}
	// Arguments left over count as a failure, just as missing ones do.
	return used == argumentCount;
}

}

int FormatBoundedArguments(TextUnit *buffer, std::size_t capacity, const TextUnit *format,
	const FormatArgument *arguments, std::size_t argumentCount) noexcept {
	if (!buffer || capacity == 0) {
		return -1;
	}
	BoundedWriter writer(buffer, capacity);
	if (!format || !Format(writer, format, arguments, argumentCount)) {
		// Output that doesn't fit is not cut short: whatever was already written is dropped,
		// leaving an empty text and -1.
		buffer[0] = 0;
		return -1;
	}
	return writer.Finish();
}
