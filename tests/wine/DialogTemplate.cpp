/*
 * Finds a dialog resource in a loaded module and walks its bytes front to back, filling the
 * caller's record. A small cursor does the walking: a read that would pass the end yields zero and
 * clears a flag that stays cleared, so the loader can read field after field and test the flag
 * once per item and once at the end. The order of the reads is the layout of the template, so even
 * a value that is not kept must be read.
 */
#include "DialogTemplate.h"

#include <cstring>

namespace {

class Reader {
public:
	Reader(const unsigned char *bytes, size_t size) : bytes(bytes), size(size) {}

	bool Ok() const { return ok; }

	template <typename T>
	T Take() {
		T value {};
		if (offset + sizeof(T) > size) {
			ok = false;
			return value;
		}
		// The template packs its fields without regard to their type's alignment, so the bytes are
		// copied, not read through a cast pointer.
		std::memcpy(&value, bytes + offset, sizeof(T));
		offset += sizeof(T);
		return value;
	}

	std::wstring String() {
		std::wstring text;
		for (WORD unit = Take<WORD>(); ok && unit != 0; unit = Take<WORD>())
			text += static_cast<wchar_t>(unit);
		return text;
	}

	// A name or a number: 0 for none, 0xFFFF and a number, or a string.
	std::wstring NameOrOrdinal() {
		const WORD first = Take<WORD>();
		if (first == 0)
			return {};
		if (first == 0xFFFF)
			return L"#" + std::to_wstring(Take<WORD>());
		// This word was the first character of a string, so it is given back and read again. A
		// failed read gives 0 and has returned above, so the offset cannot fall below zero.
		offset -= sizeof(WORD);
		return String();
	}

	void AlignTo(size_t boundary) {
		// Rounds up, counted from the start of the resource: 26 becomes 28, and 28 stays. The end
		// is not tested here; the next read does that.
		offset = (offset + boundary - 1) / boundary * boundary;
	}

	void Skip(size_t count) {
		offset += count;
		ok = ok && offset <= size;
	}

private:
	const unsigned char *bytes;
	size_t size;
	size_t offset = 0;
	bool ok = true;
};

std::wstring PredefinedClass(const std::wstring &name) {
	if (name == L"#128")
		return L"Button";
	if (name == L"#129")
		return L"Edit";
	if (name == L"#130")
		return L"Static";
	if (name == L"#131")
		return L"ListBox";
	if (name == L"#132")
		return L"ScrollBar";
	if (name == L"#133")
		return L"ComboBox";
	return name;
}

}

bool LoadDialogTemplate(HMODULE module, WORD resource, WORD language, DialogTemplate &dialog) {
	const HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(resource), language);
	if (!found)
		return false;
	const HGLOBAL loaded = LoadResource(module, found);
	const auto *bytes = static_cast<const unsigned char *>(LockResource(loaded));
	if (!bytes)
		return false;
	Reader reader(bytes, SizeofResource(module, found));
	const WORD version = reader.Take<WORD>();
	const WORD signature = reader.Take<WORD>();
	dialog.extended = version == 1 && signature == 0xFFFF;
	if (!dialog.extended)
		return false;
	reader.Take<DWORD>();
	dialog.exStyle = reader.Take<DWORD>();
	dialog.style = reader.Take<DWORD>();
	const WORD count = reader.Take<WORD>();
	dialog.x = reader.Take<short>();
	dialog.y = reader.Take<short>();
	dialog.cx = reader.Take<short>();
	dialog.cy = reader.Take<short>();
	dialog.menu = reader.NameOrOrdinal();
	dialog.className = reader.NameOrOrdinal();
	dialog.caption = reader.String();
	// These fields lie between the caption and the items, so a wrong decision here would shift
	// every item.
	if (dialog.style & (DS_SETFONT | DS_FIXEDSYS)) {
		dialog.pointSize = reader.Take<WORD>();
		dialog.weight = reader.Take<WORD>();
		dialog.italic = reader.Take<BYTE>();
		dialog.charset = reader.Take<BYTE>();
		dialog.typeface = reader.String();
	}
	for (WORD i = 0; i < count && reader.Ok(); ++i) {
		reader.AlignTo(4);
		DialogItem item;
		reader.Take<DWORD>();
		item.exStyle = reader.Take<DWORD>();
		item.style = reader.Take<DWORD>();
		item.x = reader.Take<short>();
		item.y = reader.Take<short>();
		item.cx = reader.Take<short>();
		item.cy = reader.Take<short>();
		item.id = reader.Take<DWORD>();
		item.className = PredefinedClass(reader.NameOrOrdinal());
		item.text = reader.NameOrOrdinal();
		// The word counts the creation data that follows the item; the next round's alignment
		// takes up any padding.
		reader.Skip(reader.Take<WORD>());
		dialog.items.push_back(item);
	}
	return reader.Ok();
}
