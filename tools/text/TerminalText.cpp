/*
 * Copies a name one character at a time, decoding bytes from 0x80 up and choosing the escape by
 * what the decoder found.
 */
#include "TerminalText.h"

#include "Utf8Text.h"

#include <cstdio>

namespace TerminalText {

std::string Shown(const std::string &name) {
	std::string shown;
	const auto *bytes = reinterpret_cast<const unsigned char *>(name.data());
	size_t position = 0;
	while (position < name.size()) {
		char32_t code = bytes[position];
		size_t width = 1;
		bool byteOnly = false;
		if (code >= 0x80) {
			const int sequence = Utf8Text::WellFormedWidth(bytes + position, name.size() - position, &code);
			byteOnly = sequence == 0;
			width = byteOnly ? 1 : static_cast<size_t>(sequence);
		}
		char escape[12];
		if (byteOnly || (code < 0x80 && MustEscape(code))) {
			std::snprintf(escape, sizeof(escape), "\\x%02X", static_cast<unsigned int>(bytes[position]));
			shown += escape;
		} else if (MustEscape(code)) {
			std::snprintf(escape, sizeof(escape), "\\u%04X", static_cast<unsigned int>(code));
			shown += escape;
		} else {
			shown.append(name, position, width);
		}
		position += width;
	}
	return shown;
}

}
