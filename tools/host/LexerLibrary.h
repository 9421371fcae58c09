// A lexer library loaded at run time, as an editor loads it: by path (dlopen,
// LoadLibrary), its exports looked up by name. Nothing of the engine is
// linked in.
#pragma once

#include "ILexer5.h"
#include "LexerName.h"

#include <memory>
#include <string>
#include <vector>

// Ends a lexer object the way its library wants: through its own Release.
struct LexerRelease {
	void operator()(ILexer5 *lexer) const noexcept {
		lexer->Release();
	}
};
using OwnedLexer = std::unique_ptr<ILexer5, LexerRelease>;

class LexerLibrary {
public:
	LexerLibrary() = default;
	LexerLibrary(const LexerLibrary &) = delete;
	LexerLibrary &operator=(const LexerLibrary &) = delete;
	~LexerLibrary();

	// Answers false and sets Error() when the library cannot be loaded or
	// lacks one of the five exports.
	bool Load(const std::string &path);
	const std::string &Error() const noexcept { return error; }

	std::vector<std::string> LexerNames() const;
	// The lexer's description as UTF-8, empty when the library gives none.
	std::string StatusText(unsigned int index) const;
	// A new lexer object owned by the caller (end it with Release, or hold it
	// in an OwnedLexer), or null.
	ILexer5 *Create(const std::string &name) const;

private:
	// The exports' calling convention is the host interface's (__stdcall on
	// 32-bit Windows).
	using GetLexerCountFunction = int(SCI_METHOD *)();
	using GetLexerNameFunction = void(SCI_METHOD *)(unsigned int index, char *name, int buflength);
	using GetLexerStatusTextFunction = void(SCI_METHOD *)(unsigned int index, char16_t *desc, int buflength);
	using GetLexerFactoryFunction = LexerFactoryFunction(SCI_METHOD *)(unsigned int index);
	using CreateLexerFunction = ILexer5 *(SCI_METHOD *)(const char *name);

	void *handle = nullptr;
	GetLexerCountFunction getLexerCount = nullptr;
	GetLexerNameFunction getLexerName = nullptr;
	GetLexerStatusTextFunction getLexerStatusText = nullptr;
	CreateLexerFunction createLexer = nullptr;
	std::string error;
};
