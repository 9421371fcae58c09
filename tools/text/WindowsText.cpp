/*
 * Converts between UTF-8 and UTF-16 through the Windows calls and fetches system error texts. Each
 * conversion calls Windows twice, first without a buffer to learn the size and then into a string
 * of that size; the overloads without a length pass on to these. SystemMessage sends its UTF-16
 * text through Utf8FromWide.
 */
#include "WindowsText.h"

#include <climits>
#include <windows.h>

namespace WindowsText {

std::string Utf8FromWide(const wchar_t *text, size_t length) {
	// The Windows call takes an int length and fails on zero, so empty text and text beyond
	// INT_MAX both give an empty string.
	if (length == 0 || length > INT_MAX) {
		return std::string();
	}
	const int units = static_cast<int>(length);
	const int size = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
	std::string converted(static_cast<size_t>(size > 0 ? size : 0), '\0');
	if (size > 0) {
		WideCharToMultiByte(CP_UTF8, 0, text, units, converted.data(), size, nullptr, nullptr);
	}
	return converted;
}

std::string Utf8FromWide(const wchar_t *text) {
	return Utf8FromWide(text, wcslen(text));
}

std::wstring WideFromUtf8(const char *text, size_t length) {
	if (length == 0 || length > INT_MAX) {
		return std::wstring();
	}
	const int bytes = static_cast<int>(length);
	const int size = MultiByteToWideChar(CP_UTF8, 0, text, bytes, nullptr, 0);
	std::wstring converted(static_cast<size_t>(size > 0 ? size : 0), L'\0');
	if (size > 0) {
		MultiByteToWideChar(CP_UTF8, 0, text, bytes, converted.data(), size);
	}
	return converted;
}

std::wstring WideFromUtf8(const std::string &text) {
	return WideFromUtf8(text.data(), text.size());
}

std::string SystemMessage(unsigned long error) {
	wchar_t *message = nullptr;
	// FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call store a pointer to a new buffer in message,
	// hence the cast; FORMAT_MESSAGE_IGNORE_INSERTS leaves placeholders such as %1 alone, as no
	// arguments are passed.
	const DWORD length = FormatMessageW(
		FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
		reinterpret_cast<wchar_t *>(&message), 0, nullptr);
	if (length == 0 || !message) {
		return "error " + std::to_string(error);
	}
	std::string text = Utf8FromWide(message, length);
	LocalFree(message);
	// The full stop goes too: "Access is denied.\r\n" becomes "Access is denied".
	while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
		text.pop_back();
	}
	return text;
}

}
