/*
 * Turns one input and a case number into a document and a series of lexer calls, then condenses
 * what the lexer left behind into a digest. One generator makes all choices, so each draw depends
 * on the number of draws before it: adding, dropping or reordering one changes the rest of the
 * case. Both sides that compare results therefore need the same code and the same tables.
 */
#include "FuzzCases.h"

#include "HostDocument.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr int codePages[] = {0, 1252, 65001, 932, 936, 949, 950, 1361};
// Lengths around the read window and the style buffer.
constexpr std::uint64_t edgeLengths[] = {1, 499, 500, 501, 3499, 3500, 3501, 3999, 4000, 4001, 7999, 8000, 8001};

// Takes the running hash as an argument, so that several blocks can be chained into one digest.
// Unsigned overflow wraps, by the rules of the language.
std::uint64_t Fnv(std::uint64_t hash, const void *data, std::size_t size) {
	const auto *bytes = static_cast<const unsigned char *>(data);
	for (std::size_t i = 0; i < size; ++i) {
		hash ^= bytes[i];
		hash *= 0x100000001B3ULL;
	}
	return hash;
}

class Generator {
public:
	explicit Generator(std::uint64_t seed) : state(seed) {}

	std::uint64_t Next() {
		state += 0x9E3779B97F4A7C15ULL;
		std::uint64_t z = state;
		z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
		z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
		return z ^ (z >> 31);
	}

	// A number from 0 to bound - 1; 0 when bound is 0.
	std::uint64_t Below(std::uint64_t bound) {
		// A bound of 0 returns without a draw and leaves the sequence where it was.
		return bound == 0 ? 0 : Next() % bound;
	}

private:
	std::uint64_t state;
};

std::string WithLineEnds(const std::string &text, const char *lineEnd) {
	std::string out;
	for (std::size_t i = 0; i < text.size(); ++i) {
		// The CR of a pair is dropped and its LF writes the new line end, so a pair counts once:
		// "a\r\nb\rc" with "\r" becomes "a\rb\rc".
		if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
			continue;
		if (text[i] == '\r' || text[i] == '\n')
			out += lineEnd;
		else
			out += text[i];
	}
	return out;
}

std::string Shaped(const std::string &input, Generator &generator) {
	const std::uint64_t size = input.size();
	switch (generator.Below(6)) {
	case 0:
		return input;
	case 1: {
		// The start is drawn in a statement of its own, which fixes the order of the two draws.
		// For size 10 and start 4 the length is 0 to 6.
		const std::uint64_t start = generator.Below(size + 1);
		return input.substr(start, generator.Below(size - start + 1));
	}
	case 2:
		return WithLineEnds(input, "\r\n");
	case 3:
		return WithLineEnds(input, "\r");
	case 4: {
		// An empty input would never grow in the loop below.
		if (input.empty())
			return input;
		const std::uint64_t length = edgeLengths[generator.Below(sizeof edgeLengths / sizeof edgeLengths[0])];
		std::string text;
		while (text.size() < length)
			text += input;
		// Repeating "ab" for a length of 499 reaches 500, and the cut brings it back.
		return text.substr(0, length);
	}
	default:
		return input.substr(0, generator.Below(size + 1));
	}
}

// Draws a start within the document, then a count that may run past its end, so the lexer has to
// limit the range itself.
void Call(ILexer5 *lexer, StrictDocument &document, Generator &generator) {
	const Sci_Position length = document.Length();
	Sci_Position start = 0;
	switch (generator.Below(4)) {
	case 0:
		start = static_cast<Sci_Position>(generator.Below(static_cast<std::uint64_t>(length) + 1));
		break;
	case 1:
		start = document.LineStart(static_cast<Sci_Position>(generator.Below(static_cast<std::uint64_t>(document.LineCount()))));
		break;
	case 2:
		start = length;
		break;
	default:
		start = 0;
		break;
	}
	Sci_Position count = 0;
	switch (generator.Below(4)) {
	case 0:
		// With length 10 and start 4 this gives 0 to 7, one more than is left.
		count = static_cast<Sci_Position>(generator.Below(static_cast<std::uint64_t>(length - start) + 2));
		break;
	case 1:
		count = length - start;
		break;
	case 2:
		count = 0;
		break;
	default:
		count = length - start + 1000000;
		break;
	}
	const int initialStyle = static_cast<int>(generator.Below(10));
	// 0 calls Lex alone, 1 Fold alone, and 2 both, Lex first.
	const std::uint64_t what = generator.Below(3);
	if (what != 1)
		lexer->Lex(static_cast<Sci_PositionU>(start), count, initialStyle, &document);
	if (what != 0)
		lexer->Fold(static_cast<Sci_PositionU>(start), count, initialStyle, &document);
}

}

namespace FuzzCases {

Result Run(ILexer5 *lexer, const std::string &input, unsigned caseNumber) {
	// The added 1 keeps the product from being 0 for case 0; each case number gives the same input
	// another seed.
	const std::uint64_t seed = Fnv(0xCBF29CE484222325ULL, input.data(), input.size()) ^ (0x9E3779B97F4A7C15ULL * (caseNumber + 1));
	Generator generator(seed);
	const std::string text = Shaped(input, generator);
	const int codePage = codePages[generator.Below(sizeof codePages / sizeof codePages[0])];
	HostDocument document(text, codePage);
	// The editor styles a document from the start before anything else.
	lexer->Lex(0, document.Length(), 0, &document);
	lexer->Fold(0, document.Length(), 0, &document);
	const std::uint64_t calls = generator.Below(4);
	for (std::uint64_t i = 0; i < calls; ++i)
		Call(lexer, document, generator);

	Result result;
	result.length = text.size();
	result.violations = document.Violations().size() + document.OtherCalls().size();
	std::uint64_t hash = 0xCBF29CE484222325ULL;
	hash = Fnv(hash, document.Styles().data(), document.Styles().size());
	for (const int level : document.Levels()) {
		// The bytes of a level go in lowest first, whatever the machine's own order: 0x2400 is
		// hashed as 00 24 00 00.
		const unsigned char bytes[4] = {static_cast<unsigned char>(level), static_cast<unsigned char>(level >> 8),
			static_cast<unsigned char>(level >> 16), static_cast<unsigned char>(level >> 24)};
		hash = Fnv(hash, bytes, 4);
	}
	result.digest = Fnv(hash, &result.violations, sizeof result.violations);
	return result;
}

std::string Format(const Result &result) {
	// The longest line takes 16 + 1 + 20 + 1 + 20 characters and a terminator, 59 in all.
	char text[80];
	std::snprintf(text, sizeof text, "%016" PRIx64 " %" PRIu64 " %" PRIu64, result.digest, result.violations, result.length);
	return text;
}

}
