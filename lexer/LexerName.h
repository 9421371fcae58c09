// The name an editor asks the library for its GEDCOM lexer by. One object
// in every program: CreateLexer compares with it, GetLexerName copies it,
// every GEDCOM lexer answers it from GetName, and the tools that load the
// library ask for it.
#pragma once

inline constexpr char gedcomLexerName[] = "GEDCOM";
