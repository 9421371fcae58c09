#include "FileAccess.h"

#include "WindowsText.h"

#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace FileAccess {

const char *const endOfInputKeys = "Ctrl-Z, then Enter";

// The wide call takes a name in any of the system's scripts, which the
// narrow one would take only in the current code page.
int OpenForReading(const std::string &path) {
	return _wopen(WindowsText::WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

// In text mode the C runtime would drop CRs and stop at a Ctrl-Z byte.
int StandardInput() {
	_setmode(0, _O_BINARY);
	return 0;
}

long long ReadSome(int descriptor, char *buffer, size_t capacity) {
	const unsigned int count = capacity < INT_MAX ? static_cast<unsigned int>(capacity) : INT_MAX;
	return _read(descriptor, buffer, count);
}

long long RegularFileOffset(int descriptor) {
	struct _stati64 status {};
	if (_fstati64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG) {
		return _lseeki64(descriptor, 0, SEEK_CUR);
	}
	return -1;
}

bool SeekTo(int descriptor, long long offset) {
	return _lseeki64(descriptor, offset, SEEK_SET) >= 0;
}

void Close(int descriptor) {
	_close(descriptor);
}

// A console, not merely a character device: NUL is one too.
bool StandardInputIsTerminal() {
	DWORD mode = 0;
	return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}
