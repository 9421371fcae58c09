/*
 * Loading opens the library and looks up its exports by name; listing, creating and describing
 * lexers then go through the stored function pointers. Names and descriptions come back through
 * fixed buffers of 100 units and are copied into strings.
 */
#include "LexerLibrary.h"

#include "SharedLibrary.h"

namespace {

// Reads an export's address into a typed function pointer. The conversion
// from a data pointer is what POSIX promises for dlsym results.
template <typename Function>
bool Resolve(void *handle, const char *name, Function &function) {
	void *const address = SharedLibrary::Find(handle, name);
	static_assert(sizeof(Function) == sizeof(address), "function and data pointers differ in size");
	function = reinterpret_cast<Function>(address);
	return address != nullptr;
}

}

// Lexer objects run code from this library, so they must be released before it is closed here.
LexerLibrary::~LexerLibrary() {
	if (handle) {
		SharedLibrary::Close(handle);
	}
}

bool LexerLibrary::Load(const std::string &path) {
	handle = SharedLibrary::Open(path, error);
	if (!handle) {
		return false;
	}
	// Collects every absent export before failing, so one message can list them all. The handle
	// stays set on that failure and the destructor closes it.
	std::string missing;
	auto need = [&](bool found, const char *name) {
		if (!found) {
			missing += missing.empty() ? name : std::string(", ") + name;
		}
	};
	need(Resolve(handle, "GetLexerCount", getLexerCount), "GetLexerCount");
	need(Resolve(handle, "GetLexerName", getLexerName), "GetLexerName");
	need(Resolve(handle, "GetLexerStatusText", getLexerStatusText), "GetLexerStatusText");
	// The factory is only checked for; its address is not kept, as lexers are made through
	// CreateLexer.
	GetLexerFactoryFunction getLexerFactory = nullptr;
	need(Resolve(handle, "GetLexerFactory", getLexerFactory), "GetLexerFactory");
	need(Resolve(handle, "CreateLexer", createLexer), "CreateLexer");
	if (!missing.empty()) {
		error = path + " is not a lexer library: it does not export " + missing;
		return false;
	}
	return true;
}

std::vector<std::string> LexerLibrary::LexerNames() const {
	std::vector<std::string> names;
	const int count = getLexerCount ? getLexerCount() : 0;
	for (int index = 0; index < count; index++) {
		char name[100] = "";
		getLexerName(static_cast<unsigned int>(index), name, static_cast<int>(sizeof(name)));
		// Ends the name within the buffer even if the library filled all 100 bytes.
		name[sizeof(name) - 1] = '\0';
		names.emplace_back(name);
	}
	return names;
}

ILexer5 *LexerLibrary::Create(const std::string &name) const {
	return createLexer ? createLexer(name.c_str()) : nullptr;
}

std::string LexerLibrary::StatusText(unsigned int index) const {
	char16_t units[100] = {};
	getLexerStatusText(index, units, static_cast<int>(sizeof(units) / sizeof(units[0])));
	units[sizeof(units) / sizeof(units[0]) - 1] = 0;
	// The descriptions are short and plain; anything beyond ASCII shows as "?".
	std::string text;
	for (const char16_t *unit = units; *unit; unit++) {
		text += (*unit >= 0x20 && *unit < 0x7F) ? static_cast<char>(*unit) : '?';
	}
	return text;
}
