// Deterministic GEDCOM documents with the shape of real family-tree exports,
// and the pathological inputs that a lexer must survive at the same speed.
// The same arguments give the same bytes on every machine: the generator
// uses its own pseudo-random sequence and integer arithmetic only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace GeneratedDocuments {

enum class TextEncoding {
	Latin1,		// 8-bit: accented names as single bytes
	Utf8,		// accented and non-Latin names as UTF-8 sequences
	ShiftJis,	// code page 932: Japanese names and places as double bytes
};

enum class LineEnd {
	Lf,
	CrLf,
};

// Code page that a document of this encoding is opened with.
int CodePageOf(TextEncoding encoding) noexcept;

// Header, individuals, families and sources (levels 0 to 4 with
// cross-reference ids, pointers, date escapes, user tags, CONC and CONT
// continuations), then the trailer. The text is at least targetBytes long.
std::string Realistic(std::size_t targetBytes, TextEncoding encoding, LineEnd lineEnd, std::uint64_t seed = 1);

// "0 NOTE " and printable ASCII, with no line end at all.
std::string OneLongLine(std::size_t targetBytes);

// A realistic document whose lines all lose the space after their level, so
// that every line is INVALID from its second character.
std::string InvalidFromSecondCharacter(std::size_t targetBytes);

// Records whose dates carry escapes with long runs of doubled "@".
std::string EscapesWithLongAtRuns(std::size_t targetBytes);

// Nothing but CR: every byte is a line of its own.
std::string CarriageReturnsOnly(std::size_t targetBytes);

// Short records of every line shape (plain, INVALID from the second
// character, open ids and escapes) between runs of up to 6000 blank lines,
// each run ended by LF, CR or CR LF throughout.
std::string BlankLineRuns(std::size_t targetBytes, std::uint64_t seed);

}
