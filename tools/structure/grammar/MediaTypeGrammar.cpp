// Media types: type "/" subtype parameters, of RFC 2045, 6838 and 9110.
// A type or subtype is a restricted-name (a letter or digit, then up to 126
// of letters, digits and ! # $ & - ^ _ . +) or an x-token ("x-" and any
// token); each parameter is OWS ";" OWS [name "=" value], the value a token
// or a quoted string.
#include "GrammarChecks.h"
#include "GrammarText.h"

namespace {

constexpr bool IsTokenCharacter(int ch) noexcept {
	if (IsAlphanumeric(ch)) {
		return true;
	}
	switch (ch) {
	case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-': case '.':
	case '^': case '_': case '`': case '|': case '~':
		return true;
	default:
		return false;
	}
}

constexpr bool IsRestrictedNameCharacter(int ch) noexcept {
	if (IsAlphanumeric(ch)) {
		return true;
	}
	switch (ch) {
	case '!': case '#': case '$': case '&': case '-': case '^': case '_': case '.': case '+':
		return true;
	default:
		return false;
	}
}

constexpr size_t restrictedNameLength = 127;

// Where a type or subtype from the position stops fitting: its end when it
// fits, else the byte at fault.
size_t NameFault(std::string_view text, size_t position, bool &fits) noexcept {
	const std::string_view name = RunAt(text, position, IsTokenCharacter);
	fits = true;
	if (name.size() > 2 && EqualIgnoringCase(name.substr(0, 2), "x-")) {
		return position + name.size();
	}
	fits = false;
	if (name.empty() || !IsAlphanumeric(static_cast<unsigned char>(name[0]))) {
		return position;
	}
	for (size_t i = 0; i < name.size(); i++) {
		if (i == restrictedNameLength || !IsRestrictedNameCharacter(static_cast<unsigned char>(name[i]))) {
			return position + i;
		}
	}
	fits = true;
	return position + name.size();
}

constexpr bool IsSpaceOrTab(int ch) noexcept {
	return ch == ' ' || ch == '\t';
}

constexpr bool IsQuotedText(int ch) noexcept {
	return ch == '\t' || ch == ' ' || ch == 0x21 || (ch >= 0x23 && ch <= 0x5B) || (ch >= 0x5D && ch <= 0x7E) ||
		ch >= 0x80;
}

constexpr bool IsQuotedPairCharacter(int ch) noexcept {
	return ch == '\t' || (ch >= 0x20 && ch <= 0x7E) || ch >= 0x80;
}

}

GrammarVerdict CheckMediaType(std::string_view payload) noexcept {
	bool fits = false;
	size_t position = NameFault(payload, 0, fits);
	if (!fits) {
		return FailsAt(position, position == 0 ? "a media type such as text/plain or image/jpeg"
											   : "letters, digits or ! # $ & - ^ _ . + in the type");
	}
	if (ByteAt(payload, position) != '/') {
		return FailsAt(position, "a / and the subtype, as in text/plain");
	}
	position++;
	const size_t subtypeAt = position;
	position = NameFault(payload, position, fits);
	if (!fits) {
		return FailsAt(position, position == subtypeAt ? "a subtype after the /, as in text/plain"
													   : "letters, digits or ! # $ & - ^ _ . + in the subtype");
	}
	for (;;) {
		// White space belongs to a parameter: it ends a media type only
		// after a ";".
		const size_t start = position;
		position += RunAt(payload, position, IsSpaceOrTab).size();
		if (ByteAt(payload, position) != ';') {
			if (start == payload.size()) {
				return Fits();
			}
			if (position == payload.size()) {
				return FailsAt(start, "the end of the media type, with no space after it");
			}
			return FailsAt(position, "; and a parameter such as charset=utf-8, or the end of the media type");
		}
		position++;
		position += RunAt(payload, position, IsSpaceOrTab).size();
		const std::string_view name = RunAt(payload, position, IsTokenCharacter);
		if (name.empty()) {
			continue;
		}
		position += name.size();
		if (ByteAt(payload, position) != '=') {
			return FailsAt(position, "= and the parameter's value, as in charset=utf-8");
		}
		position++;
		if (ByteAt(payload, position) != '"') {
			const std::string_view value = RunAt(payload, position, IsTokenCharacter);
			if (value.empty()) {
				return FailsAt(position, "the parameter's value: a token or a quoted string");
			}
			position += value.size();
			continue;
		}
		position++;
		for (;;) {
			const int ch = ByteAt(payload, position);
			if (ch == '"') {
				position++;
				break;
			}
			if (ch == '\\' && IsQuotedPairCharacter(ByteAt(payload, position + 1))) {
				position += 2;
			} else if (IsQuotedText(ch)) {
				position++;
			} else {
				return FailsAt(position, ch < 0 ? "a \" to close the quoted value" : "a character of a quoted value");
			}
		}
	}
}
