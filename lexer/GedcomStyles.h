// Style numbers of the GEDCOM lexer. They are a public contract: the host's
// style definition file names them, so they are never renumbered.
#pragma once

namespace GedcomStyle {
constexpr int Default = 0;
constexpr int Level = 1;
constexpr int Tag = 2;
constexpr int Id = 3;
constexpr int Pointer = 4;
constexpr int Invalid = 5;
constexpr int Value = 6;
constexpr int Escape = 7;
constexpr int UserTag = 8;
constexpr int Count = 9;
}
