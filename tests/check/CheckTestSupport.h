// The lexer library loaded once for all check tests, byte sources that
// deliver text in pieces of a chosen size, and the reference the streaming
// check must match: the first INVALID byte of each line after one Lex of the
// whole text in memory.
#pragma once

#include "ByteSource.h"
#include "ILexer5.h"
#include "StreamChecker.h"

#include <ostream>
#include <string>
#include <vector>

namespace CheckTest {

// The "GEDCOM" lexer of the built lexer library, loaded with dlopen; the
// test fails when the library cannot be loaded.
ILexer5 &Lexer();
const char *LibraryPath();
std::string DataPath(const std::string &name);
std::string ReadFile(const std::string &path);

// Hands out text in pieces of at most pieceSize bytes, as a pipe may.
using StringSource = TextSource;

struct Found {
	long long line = 0;
	long long column = 0;
	std::string message;
	bool operator==(const Found &other) const {
		return line == other.line && column == other.column && message == other.message;
	}
};

inline std::ostream &operator<<(std::ostream &out, const Found &found) {
	return out << found.line << ":" << found.column << (found.message.empty() ? "" : ": ") << found.message;
}

struct Checked {
	std::vector<Finding> findings;
	CheckTotals totals;
};

// The line check alone, or with the cross-references when asked.
Checked Check(const std::string &bytes, size_t windowSize = StreamChecker::defaultWindowSize,
	size_t pieceSize = 1 << 20, bool references = false);

// Line and character column of the first INVALID byte of each line of text,
// lexed whole in the viewer's in-memory document with the given code page.
std::vector<Found> WholeDocumentInvalid(const std::string &text, int codePage);
// The same in the reading that a check chose: for input read once that
// stopped being UTF-8, UTF-8 before that line and 8-bit from it on.
std::vector<Found> WholeDocumentInvalid(const std::string &text, const CheckTotals &reading);
// The parts of a finding's message that tests look at: the line fault, the
// character named in "(found ...)", the name ("@I1@") and, of an id
// defined again, the line where it was defined first.
LineFault FaultIn(const Finding &finding);
std::string FoundIn(const Finding &finding);
std::string NameIn(const Finding &finding);
long long FirstLineIn(const Finding &finding);

std::vector<Found> Positions(const std::vector<Finding> &findings);
// "" when both lists agree, else the first entry where they part.
std::string FirstDifference(const std::vector<Found> &actual, const std::vector<Found> &expected);

}
