/*
 * Loads the DLL, resolves its exports into typed function pointers and reports a check for each
 * lookup. The result lives in one process-wide object, which Load has to fill before anything
 * calls through its pointers.
 */
#include "PluginModule.h"

#include "Check.h"

namespace {

template <typename Function>
bool Find(HMODULE module, const char *name, Function &target) {
	const FARPROC address = GetProcAddress(module, name);
	// A missing export stores null here, which Complete detects later.
	target = reinterpret_cast<Function>(reinterpret_cast<void *>(address));
	return Report::Check(address != nullptr, std::string("export ") + name + " found by GetProcAddress");
}

}

bool PluginModule::Load(const std::wstring &dllPath) {
	path = dllPath;
	module = LoadLibraryW(dllPath.c_str());
	if (!Report::Check(module != nullptr, "LoadLibraryW loads the DLL", "error " + std::to_string(GetLastError()) + " for " + Narrow(dllPath)))
		return false;
	bool all = true;
	// Since &= does not short-circuit, one missing export does not keep the others from being
	// looked up and reported.
	all &= Find(module, "setInfo", setInfo);
	all &= Find(module, "getName", getName);
	all &= Find(module, "getFuncsArray", getFuncsArray);
	all &= Find(module, "beNotified", beNotified);
	all &= Find(module, "messageProc", messageProc);
	all &= Find(module, "isUnicode", isUnicode);
	all &= Find(module, "GetLexerCount", getLexerCount);
	all &= Find(module, "GetLexerName", getLexerName);
	all &= Find(module, "GetLexerStatusText", getLexerStatusText);
	all &= Find(module, "GetLexerFactory", getLexerFactory);
	all &= Find(module, "CreateLexer", createLexer);
	return all;
}

bool PluginModule::Complete() const {
	return module && setInfo && getName && getFuncsArray && beNotified && messageProc && isUnicode &&
		getLexerCount && getLexerName && getLexerStatusText && getLexerFactory && createLexer;
}

PluginModule::EntryPointFunction PluginModule::EntryPoint() const {
	if (!module)
		return nullptr;
	// A module handle is the address at which the image is mapped, so header offsets can be added
	// to it directly.
	const auto *base = reinterpret_cast<const unsigned char *>(module);
	const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
	const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
	// Zero means that the image has no entry point; adding it to the base would yield the DOS
	// header as a function.
	if (nt->OptionalHeader.AddressOfEntryPoint == 0)
		return nullptr;
	return reinterpret_cast<EntryPointFunction>(reinterpret_cast<const void *>(base + nt->OptionalHeader.AddressOfEntryPoint));
}

PluginModule &Plugin() {
	static PluginModule plugin;
	return plugin;
}
