/*
 * Builds the string in one pass: ASCII goes straight to the escaping tests, while a byte from 0x80
 * up is decoded first so that the tests see a whole code point.
 */
#include "JsonText.h"

#include "TerminalText.h"
#include "Utf8Text.h"

#include <cstdio>

namespace JsonText {

std::string Quoted(std::string_view text) {
	std::string quoted = "\"";
	const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
	size_t position = 0;
	while (position < text.size()) {
		char32_t code = bytes[position];
		size_t width = 1;
		if (code >= 0x80) {
			const int sequence = Utf8Text::WellFormedWidth(bytes + position, text.size() - position, &code);
			if (sequence == 0) {
				quoted += "\\ufffd";
				position++;
				continue;
			}
			width = static_cast<size_t>(sequence);
		}
		if (code == '"' || code == '\\') {
			quoted += '\\';
			quoted += static_cast<char>(code);
		} else if (TerminalText::MustEscape(code)) {
			char escape[12];
			// Four digits are enough, as MustEscape accepts nothing above U+2069.
			std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned int>(code));
			quoted += escape;
		} else {
			quoted.append(text.data() + position, width);
		}
		position += width;
	}
	quoted += '"';
	return quoted;
}

}
