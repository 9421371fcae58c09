#include "EditorEncoding.h"

#include "Utf8Text.h"

namespace {

constexpr int utf8CodePage = 65001;
constexpr char32_t replacementCharacter = 0xFFFD;

// Converts the UTF-16 units after the byte-order mark. Unpaired surrogates and
// a dangling odd byte become U+FFFD rather than being dropped, so the text
// keeps a trace of every damaged place.
std::string Utf16ToUtf8(const std::string &bytes, bool bigEndian) {
	std::string out;
	out.reserve(bytes.size());
	const size_t count = bytes.size();
	auto unitAt = [&](size_t i) -> char32_t {
		const auto first = static_cast<unsigned char>(bytes[i]);
		const auto second = static_cast<unsigned char>(bytes[i + 1]);
		return bigEndian ? (first << 8) | second : (second << 8) | first;
	};
	size_t i = 2;
	while (i + 1 < count) {
		const char32_t unit = unitAt(i);
		i += 2;
		if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
			const char32_t low = unitAt(i);
			if (low >= 0xDC00 && low < 0xE000) {
				i += 2;
				Utf8Text::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
				continue;
			}
		}
		Utf8Text::Append(out, (unit >= 0xD800 && unit < 0xE000) ? replacementCharacter : unit);
	}
	if (i < count) {
		Utf8Text::Append(out, replacementCharacter);
	}
	return out;
}

bool StartsWith(const std::string &bytes, const char *prefix, size_t length) {
	return bytes.compare(0, length, prefix, length) == 0;
}

}

EditorText DecodeAsEditor(const std::string &fileBytes) {
	EditorText decoded;
	if (StartsWith(fileBytes, "\xEF\xBB\xBF", 3)) {
		decoded.text = fileBytes.substr(3);
		decoded.codePage = utf8CodePage;
		decoded.encodingName = "UTF-8 with byte-order mark";
	} else if (StartsWith(fileBytes, "\xFF\xFE", 2)) {
		decoded.text = Utf16ToUtf8(fileBytes, false);
		decoded.codePage = utf8CodePage;
		decoded.encodingName = "UTF-16 LE, converted to UTF-8";
	} else if (StartsWith(fileBytes, "\xFE\xFF", 2)) {
		decoded.text = Utf16ToUtf8(fileBytes, true);
		decoded.codePage = utf8CodePage;
		decoded.encodingName = "UTF-16 BE, converted to UTF-8";
	} else {
		decoded.text = fileBytes;
	}
	return decoded;
}
