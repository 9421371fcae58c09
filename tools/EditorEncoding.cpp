/*
 * Judges a file by its byte-order mark alone: the first of three prefix tests that matches decides
 * the text, the code page and the name. Without a match the defaults of EditorText stand.
 */
#include "EditorEncoding.h"

#include "Utf16Text.h"

namespace {

constexpr int utf8CodePage = 65001;

// Bytes shorter than the prefix compare as unequal, so an empty file ends up as 8-bit text.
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
		decoded.text = Utf16Text::ToUtf8(fileBytes, 2, false);
		decoded.codePage = utf8CodePage;
		decoded.encodingName = "UTF-16 LE, converted to UTF-8";
	} else if (StartsWith(fileBytes, "\xFE\xFF", 2)) {
		decoded.text = Utf16Text::ToUtf8(fileBytes, 2, true);
		decoded.codePage = utf8CodePage;
		decoded.encodingName = "UTF-16 BE, converted to UTF-8";
	} else {
		decoded.text = fileBytes;
	}
	return decoded;
}
