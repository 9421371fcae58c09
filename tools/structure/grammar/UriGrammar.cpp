// URI references of RFC 3986: URI-reference = URI / relative-ref, that is
// an optional scheme and ":", then "//" and an authority with a path after
// it, or a path alone (a relative one without a ":" in its first segment),
// then a query after "?" and a fragment after "#" if any. An empty
// reference fits, as the RFC's grammar has it.
#include "GrammarChecks.h"
#include "GrammarText.h"

#include <algorithm>

namespace {

constexpr bool IsUnreserved(int ch) noexcept {
	return IsAlphanumeric(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~';
}

constexpr bool IsSubDelimiter(int ch) noexcept {
	switch (ch) {
	case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
		return true;
	default:
		return false;
	}
}

constexpr bool IsSchemeCharacter(int ch) noexcept {
	return IsAlphanumeric(ch) || ch == '+' || ch == '-' || ch == '.';
}

// The bytes from position on that are of the class or percent-encoded
// ("%" and two hex digits): the position after them.
template <typename Class>
size_t Characters(std::string_view text, size_t position, Class inClass) noexcept {
	for (;;) {
		const int ch = ByteAt(text, position);
		if (ch == '%' && IsHexDigit(ByteAt(text, position + 1)) && IsHexDigit(ByteAt(text, position + 2))) {
			position += 3;
		} else if (ch >= 0 && inClass(ch)) {
			position++;
		} else {
			return position;
		}
	}
}

constexpr bool IsPathCharacter(int ch) noexcept {
	return IsUnreserved(ch) || IsSubDelimiter(ch) || ch == ':' || ch == '@' || ch == '/';
}

constexpr bool IsQueryCharacter(int ch) noexcept {
	return IsPathCharacter(ch) || ch == '?';
}

constexpr bool IsUserCharacter(int ch) noexcept {
	return IsUnreserved(ch) || IsSubDelimiter(ch) || ch == ':';
}

constexpr bool IsRegisteredNameCharacter(int ch) noexcept {
	return IsUnreserved(ch) || IsSubDelimiter(ch);
}

// dec-octet: 0 to 255 without a leading zero.
constexpr bool IsOctet(std::string_view digits) noexcept {
	if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) {
		return false;
	}
	int value = 0;
	for (const char ch : digits) {
		value = value * 10 + (ch - '0');
	}
	return value <= 255;
}

bool IsIpv4Address(std::string_view text) noexcept {
	size_t position = 0;
	for (int octet = 0; octet < 4; octet++) {
		if (octet > 0) {
			if (ByteAt(text, position) != '.') {
				return false;
			}
			position++;
		}
		const std::string_view digits = RunAt(text, position, IsDigit);
		if (!IsOctet(digits)) {
			return false;
		}
		position += digits.size();
	}
	return position == text.size();
}

// IPv6address: eight groups of 1-4 hex digits, the last two of which may be
// an IPv4 address, with one "::" in place of one or more groups.
bool IsIpv6Address(std::string_view text) noexcept {
	size_t groups = 0;
	bool compressed = false;
	size_t position = 0;
	if (text.substr(0, 2) == "::") {
		compressed = true;
		position = 2;
	}
	while (position < text.size()) {
		const std::string_view hex = RunAt(text, position, IsHexDigit);
		if (ByteAt(text, position + hex.size()) == '.') {
			if (!IsIpv4Address(text.substr(position))) {
				return false;
			}
			groups += 2;
			position = text.size();
			break;
		}
		if (hex.empty() || hex.size() > 4) {
			return false;
		}
		groups++;
		position += hex.size();
		if (position == text.size()) {
			break;
		}
		if (text[position] != ':') {
			return false;
		}
		position++;
		if (ByteAt(text, position) == ':') {
			if (compressed) {
				return false;
			}
			compressed = true;
			position++;
		} else if (position == text.size()) {
			return false;
		}
	}
	return compressed ? groups <= 7 : groups == 8;
}

// IPvFuture: "v" hex digits "." and then unreserved, sub-delims or ":".
bool IsIpFuture(std::string_view text) noexcept {
	if (text.empty() || UpperOf(static_cast<unsigned char>(text[0])) != 'V') {
		return false;
	}
	const std::string_view version = RunAt(text, 1, IsHexDigit);
	size_t position = 1 + version.size();
	if (version.empty() || ByteAt(text, position) != '.') {
		return false;
	}
	position++;
	const size_t start = position;
	while (position < text.size()) {
		const int ch = static_cast<unsigned char>(text[position]);
		if (!IsUnreserved(ch) && !IsSubDelimiter(ch) && ch != ':') {
			return false;
		}
		position++;
	}
	return position > start;
}

constexpr const char *uriExpected = "a URI such as https://example.com/tag";
constexpr const char *characterExpected = "a character of a URI: letters, digits, - . _ ~ or %XX escapes";

// authority = [userinfo "@"] host [":" port], up to end.
GrammarVerdict CheckAuthority(std::string_view text, size_t position, size_t end) noexcept {
	const std::string_view authority = text.substr(position, end - position);
	const size_t at = authority.find('@');
	if (at != std::string_view::npos) {
		const size_t userEnd = Characters(text, position, IsUserCharacter);
		if (userEnd != position + at) {
			return FailsAt(userEnd, "a character of the user name before the @");
		}
		position = userEnd + 1;
	}
	if (ByteAt(text, position) == '[') {
		const size_t close = text.find(']', position);
		if (close == std::string_view::npos || close > end) {
			return FailsAt(position, "an IP address in brackets, closed by ]");
		}
		const std::string_view literal = text.substr(position + 1, close - position - 1);
		if (!IsIpv6Address(literal) && !IsIpFuture(literal)) {
			return FailsAt(position + 1, "an IPv6 address in the brackets");
		}
		position = close + 1;
	} else {
		position = Characters(text, position, IsRegisteredNameCharacter);
	}
	if (position < end && text[position] == ':') {
		position += RunAt(text.substr(0, end), position + 1, IsDigit).size() + 1;
	}
	if (position != end) {
		return FailsAt(position, "the host name, then a : and a port if any");
	}
	return Fits();
}

}

GrammarVerdict CheckUriReference(std::string_view text, size_t start) noexcept {
	size_t position = start;
	// A scheme, where the first segment holds a ":".
	const size_t delimiter = text.find_first_of(":/?#", start);
	if (delimiter != std::string_view::npos && text[delimiter] == ':') {
		if (delimiter == start || !IsAlpha(static_cast<unsigned char>(text[start]))) {
			return FailsAt(start, "a URI that begins with its scheme, as in https://example.com/tag");
		}
		for (size_t i = start; i < delimiter; i++) {
			if (!IsSchemeCharacter(static_cast<unsigned char>(text[i]))) {
				return FailsAt(i, "letters, digits, + - or . in the URI's scheme");
			}
		}
		position = delimiter + 1;
	}
	if (text.substr(position, 2) == "//") {
		position += 2;
		const size_t end = std::min(text.find_first_of("/?#", position), text.size());
		const GrammarVerdict authority = CheckAuthority(text, position, end);
		if (!authority.fits) {
			return authority;
		}
		position = end;
	}
	position = Characters(text, position, IsPathCharacter);
	if (ByteAt(text, position) == '?') {
		position = Characters(text, position + 1, IsQueryCharacter);
	}
	if (ByteAt(text, position) == '#') {
		position = Characters(text, position + 1, IsQueryCharacter);
	}
	if (position != text.size()) {
		return FailsAt(position, position == start ? uriExpected : characterExpected);
	}
	return Fits();
}
