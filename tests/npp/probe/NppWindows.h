// Finding Notepad++'s windows from another process, and asking it questions.
//
// For programs that run in the same Wine prefix (or Windows session) as a
// running Notepad++:
//
//   HWND main = NppWindows::FindMain();              // class "Notepad++", or null
//   HWND editor = NppWindows::CurrentEditor(main);   // its visible Scintilla view
//   LRESULT n = NppWindows::Ask(editor, 2006);       // a question answered by the result
//   std::vector<HWND> boxes = NppWindows::Dialogs(main); // its dialogs, message boxes
//
// A message that writes its answer through a pointer needs memory inside
// Notepad++'s process: RemoteBuffer reserves it there, passes its address,
// and reads it back.
//
//   NppWindows::RemoteBuffer buffer(main, sizeof(int));
//   Ask(main, 2029, 0, buffer.Address());             // NPPM_GETCURRENTLANGTYPE
//   int lang = buffer.Read<int>();
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace NppWindows {

// Sent with a timeout, so that a hung Notepad++ cannot hang the caller; a
// message that gets no answer yields fallback.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, LRESULT fallback = 0);

// The top-level window of class "Notepad++", or null.
HWND FindMain();

// Waits up to timeoutMs for the main window to be visible with a title.
HWND WaitForMain(DWORD timeoutMs);

// The direct children of class "Scintilla": the main and the second view.
std::vector<HWND> EditorViews(HWND main);

// The view that shows the current document: the first visible one.
HWND CurrentEditor(HWND main);

// The tree view of the visible Function List panel, or null.
HWND FunctionListTree(HWND main);

// The visible top-level windows of class "#32770" (dialogs and message
// boxes) that belong to the process of the given window.
std::vector<HWND> Dialogs(HWND anyWindowOfProcess);

// A window's text, or its class name, read across processes.
std::wstring Text(HWND window);
std::wstring ClassName(HWND window);

// The direct children of a window, in order.
std::vector<HWND> Children(HWND parent);

// The main window and the current editor, or null after a line on standard
// output that says which is missing.
HWND RequireMain();
HWND RequireEditor();

// UTF-16 text as UTF-8, for the lines that the programs print.
std::string Utf8(const std::wstring &text);

// Memory in the process that owns a window, freed on destruction. Valid()
// is false when it could not be reserved.
class RemoteBuffer {
public:
	RemoteBuffer(HWND owner, std::size_t size);
	~RemoteBuffer();
	RemoteBuffer(const RemoteBuffer &) = delete;
	RemoteBuffer &operator=(const RemoteBuffer &) = delete;

	bool Valid() const { return address != nullptr; }
	LPARAM Address() const { return reinterpret_cast<LPARAM>(address); }
	std::size_t Size() const { return size; }
	bool Write(const void *data, std::size_t length);
	bool ReadInto(void *data, std::size_t length) const;
	template <typename T> T Read() const {
		T value{};
		ReadInto(&value, sizeof(value));
		return value;
	}
	std::string ReadBytes(std::size_t length) const;

private:
	HANDLE process = nullptr;
	void *address = nullptr;
	std::size_t size = 0;
};

}
