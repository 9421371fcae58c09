#include "StandardOutput.h"

#include "Utf8Text.h"
#include "WindowsText.h"

#include <io.h>
#include <windows.h>

namespace {

// Larger writes go in pieces of this many bytes, well below what one call takes.
constexpr DWORD pieceSize = 1 << 20;

HANDLE HandleOf(int descriptor) {
	return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

bool IsConsole(HANDLE handle) {
	DWORD mode = 0;
	return GetConsoleMode(handle, &mode) != 0;
}

// How many bytes at the end of text begin a UTF-8 character whose remaining
// bytes are still to come.
size_t UnfinishedTail(const std::string &text) {
	const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
	for (size_t back = 1; back <= 3 && back <= text.size(); back++) {
		const size_t start = text.size() - back;
		if (!Utf8Text::IsTrailByte(bytes[start])) {
			return Utf8Text::MayBecomeWellFormed(bytes + start, back) ? back : 0;
		}
	}
	return 0;
}

// Hands text[0..count) to write, one of WriteConsoleW and WriteFile, piece by
// piece until all of it is written; answers the reason when that fails.
template <typename Unit, typename Write>
std::string WriteInPieces(const Unit *text, size_t count, Write write) {
	while (count > 0) {
		const DWORD piece = count < pieceSize ? static_cast<DWORD>(count) : pieceSize;
		DWORD written = 0;
		if (!write(text, piece, &written)) {
			return WindowsText::SystemMessage(GetLastError());
		}
		if (written == 0) {
			return "nothing written";
		}
		text += written;
		count -= written;
	}
	return std::string();
}

// A console shows UTF-16, whatever its code page: the bytes would show as
// characters of that code page.
std::string WriteToConsole(HANDLE handle, const std::string &text) {
	const std::wstring wide = WindowsText::WideFromUtf8(text);
	return WriteInPieces(wide.data(), wide.size(), [handle](const wchar_t *units, DWORD count, DWORD *written) {
		return WriteConsoleW(handle, units, count, written, nullptr);
	});
}

// A file or pipe takes the bytes as they are: UTF-8 with LF line ends.
std::string WriteToFile(HANDLE handle, const char *text, size_t count) {
	return WriteInPieces(text, count, [handle](const char *bytes, DWORD piece, DWORD *written) {
		return WriteFile(handle, bytes, piece, written, nullptr);
	});
}

}

bool DescriptorBuffer::WriteOut(const char *text, size_t count) {
	if (!error.empty()) {
		return false;
	}
	const HANDLE handle = HandleOf(descriptor);
	if (handle == INVALID_HANDLE_VALUE) {
		error = "no such output";
		return false;
	}
	if (IsConsole(handle)) {
		unfinished.append(text, count);
		const size_t held = UnfinishedTail(unfinished);
		error = WriteToConsole(handle, unfinished.substr(0, unfinished.size() - held));
		unfinished.erase(0, unfinished.size() - held);
	} else {
		error = WriteToFile(handle, text, count);
	}
	return error.empty();
}

// A character cut off at the very end shows as the replacement character.
void DescriptorBuffer::FinishOut() {
	const HANDLE handle = HandleOf(descriptor);
	if (error.empty() && !unfinished.empty() && handle != INVALID_HANDLE_VALUE) {
		error = WriteToConsole(handle, unfinished);
	}
	unfinished.clear();
}

bool TakesTerminalColours(int descriptor) {
	const HANDLE handle = HandleOf(descriptor);
	DWORD mode = 0;
	if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
		return true;
	}
	return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
		SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}
