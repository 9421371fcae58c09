// getName, getFuncsArray, isUnicode, messageProc and the DLL entry point, as
// the editor calls them.
#include "Checks.h"

#include "Check.h"
#include "FileTools.h"
#include "PluginModule.h"

#include <cwchar>
#include <thread>

namespace {

void CheckName() {
	const PluginModule &plugin = Plugin();
	const wchar_t *first = plugin.getName();
	const wchar_t *second = plugin.getName();
	Report::Check(first && std::wcscmp(first, L"Kintrellis") == 0, "getName answers \"Kintrellis\"",
		first ? Narrow(first) : "null");
	Report::Check(first == second, "getName answers the same pointer on every call");
}

void CheckCommands() {
	const PluginModule &plugin = Plugin();
	int firstCount = -7;
	int secondCount = 12345;
	FuncItem *first = plugin.getFuncsArray(&firstCount);
	FuncItem *second = plugin.getFuncsArray(&secondCount);
	Report::Check(firstCount == 1 && secondCount == 1, "getFuncsArray writes the count 1 on every call",
		std::to_string(firstCount) + ", " + std::to_string(secondCount));
	Report::Check(first != nullptr && first == second, "getFuncsArray answers the same record on every call");
	if (!first)
		return;
	const std::wstring name(first->itemName, wcsnlen(first->itemName, 64));
	Report::Check(name == L"&About...", "the menu command is named \"&About...\"", Narrow(name));
	bool padded = true;
	for (size_t i = name.size(); i < 64; ++i)
		padded &= first->itemName[i] == L'\0';
	Report::Check(padded, "the item name is padded with NULs to 64 characters");
	Report::Check(first->cmdID == 0, "the command identifier is 0", std::to_string(first->cmdID));
	Report::Check(!first->init2Check, "the command is not checked at start");
	Report::Check(first->pShKey == nullptr, "the command has no shortcut");
	Report::Check(first->pFunc != nullptr, "the command has a function");
}

void CheckUnicode() {
	Report::Check(Plugin().isUnicode() == 1, "isUnicode answers 1");
}

void CheckMessageProc() {
	struct Message {
		UINT message;
		WPARAM wParam;
		LPARAM lParam;
	};
	const Message messages[] = {
		{0, 0, 0},
		{WM_USER, 1, 2},
		{2070, 260, 0},
		{12345, ~static_cast<WPARAM>(0), -1},
		{0xFFFFFFFFu, 0, static_cast<LPARAM>(0x7FFFFFFFFFFFFFFFLL)},
	};
	bool allOne = true;
	std::string answers;
	for (const Message &message : messages) {
		const LRESULT result = Plugin().messageProc(message.message, message.wParam, message.lParam);
		allOne &= result == 1;
		answers += std::to_string(result) + " ";
	}
	Report::Check(allOne, "messageProc answers 1 to messages that mean nothing to it", answers);
}

}

void CheckEntryPoints() {
	Report::Section("plug-in entry points");
	CheckName();
	CheckCommands();
	CheckUnicode();
	CheckMessageProc();
}

// The loader calls the entry point for every thread; the module handle that
// the plug-in keeps must stay the one from process attach. The About dialog
// afterwards shows whether it did (its template and version come from it).
void CheckEntryPointReasons() {
	Report::Section("DLL entry point");
	const PluginModule::EntryPointFunction entry = Plugin().EntryPoint();
	if (!Report::Check(entry != nullptr, "the DLL has an entry point"))
		return;
	std::thread([]() {}).join();
	Report::Check(true, "a thread started and ended with the DLL loaded");
	const HINSTANCE stranger = GetModuleHandleW(nullptr);
	Report::Check(entry(stranger, DLL_THREAD_ATTACH, nullptr) == TRUE, "the entry point answers TRUE at thread attach");
	Report::Check(entry(stranger, DLL_THREAD_DETACH, nullptr) == TRUE, "the entry point answers TRUE at thread detach");

	// Process detach goes through the loader, on a second copy of the DLL so
	// that the copy in use stays loaded. Its answer is not observable (the C
	// run-time's own detach decides it), so the check is that the detach runs
	// and the process carries on.
	const std::wstring copyPath = Files::Join(CaseDirectory(L"entry-point"), L"KintrellisCopy.dll");
	if (!Report::Check(CopyFileW(Plugin().path.c_str(), copyPath.c_str(), FALSE) != 0, "the DLL copies for the detach check"))
		return;
	const HMODULE copy = LoadLibraryW(copyPath.c_str());
	if (!Report::Check(copy != nullptr, "a second copy of the DLL loads beside the first"))
		return;
	Report::Check(FreeLibrary(copy) != 0 && GetModuleHandleW(copyPath.c_str()) == nullptr,
		"the second copy unloads through its process detach");
}
