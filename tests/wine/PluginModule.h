// The DLL as the host loads it: LoadLibraryW, then every export found by name
// with GetProcAddress.
#pragma once

#include "ILexer5.h"
#include "NppRecords.h"

#include <windows.h>

#include <string>

struct PluginModule {
	using SetInfoFunction = void (*)(NppData);
	using GetNameFunction = const wchar_t *(*)();
	using GetFuncsArrayFunction = FuncItem *(*)(int *);
	using BeNotifiedFunction = void (*)(SCNotificationHeader *);
	using MessageProcFunction = LRESULT (*)(UINT, WPARAM, LPARAM);
	using IsUnicodeFunction = BOOL (*)();
	using GetLexerCountFunction = int(SCI_METHOD *)();
	using GetLexerNameFunction = void(SCI_METHOD *)(unsigned int, char *, int);
	using GetLexerStatusTextFunction = void(SCI_METHOD *)(unsigned int, wchar_t *, int);
	using GetLexerFactoryFunction = LexerFactoryFunction(SCI_METHOD *)(unsigned int);
	using CreateLexerFunction = ILexer5 *(SCI_METHOD *)(const char *);
	using EntryPointFunction = BOOL(WINAPI *)(HINSTANCE, DWORD, LPVOID);

	HMODULE module = nullptr;
	std::wstring path;
	SetInfoFunction setInfo = nullptr;
	GetNameFunction getName = nullptr;
	GetFuncsArrayFunction getFuncsArray = nullptr;
	BeNotifiedFunction beNotified = nullptr;
	MessageProcFunction messageProc = nullptr;
	IsUnicodeFunction isUnicode = nullptr;
	GetLexerCountFunction getLexerCount = nullptr;
	GetLexerNameFunction getLexerName = nullptr;
	GetLexerStatusTextFunction getLexerStatusText = nullptr;
	GetLexerFactoryFunction getLexerFactory = nullptr;
	CreateLexerFunction createLexer = nullptr;

	// Loads the DLL and looks up the eleven exports, one check each. Answers
	// false when the module or any export is missing.
	bool Load(const std::wstring &dllPath);
	bool Complete() const;
	// The module's entry point (the loader's DllMain call goes through it),
	// read from the PE header of the mapped image.
	EntryPointFunction EntryPoint() const;
};

// The whole run shares one loaded module, as a host process does.
PluginModule &Plugin();
