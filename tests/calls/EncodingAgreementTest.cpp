// The 8-bit scanner takes whole lines and runs from its read window, while
// a UTF-8 document goes character by character through the document. For
// ASCII text both must give every byte the same style, so lexing the same
// random GEDCOM-like text both ways checks the 8-bit shortcuts against the
// plain walk, over whole documents and over ranges that start and end
// anywhere, across window and style-block boundaries.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FastDocument.h"
#include "GeneratedDocuments.h"
#include "ILexer5.h"
#include "LexerExports.h"
#include "TestDocument.h"

namespace {

class Random {
public:
	explicit Random(std::uint64_t seed) noexcept : state(seed) {
	}
	int Below(int bound) noexcept {
		state = state * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(bound));
	}

private:
	std::uint64_t state;
};

// Lines that mostly have the common shape, with every kind of fault mixed
// in: missing or doubled spaces, ids and pointers left open, escapes, "@@",
// controls, TAB, DEL and all three line ends.
std::string RandomLines(std::uint64_t seed, std::size_t size) {
	static const char *const pieces[] = {
		"0", "1", "12", "3", " ", "  ", "@I1@", "@I 1@", "@", "@@", "@#DJULIAN@", "@#", "@F1", "HEAD", "NAME", "_UID",
		"2X", "John /Smith/", "a@b", "@N:1@", "!", ":", "\t", "\x01", "\x7F", "x", "#", "_", "ABT 1850", "@@X",
	};
	static const char *const lineEnds[] = {"\n", "\r\n", "\r"};
	Random random(seed);
	std::string text;
	while (text.size() < size) {
		const int shape = random.Below(10);
		if (shape == 5) {
			// An escape with a run of "@" of any length, odd ones included.
			text += "2 DATE @#D" + std::string(static_cast<std::size_t>(random.Below(12)), '@');
			text += random.Below(2) == 0 ? "X@ 1700" : " 1700";
		} else if (shape < 6) {
			// The common shape, sometimes with a pointer or an id.
			text += static_cast<char>('0' + random.Below(5));
			text += ' ';
			if (random.Below(8) == 0)
				text += "@I" + std::to_string(random.Below(1000)) + "@ ";
			text += random.Below(6) == 0 ? "_TAG" : "NAME";
			if (random.Below(4) != 0) {
				text += ' ';
				text += random.Below(5) == 0 ? "@F12@" : "Anna Maria /Berg/ 1850";
			}
		} else {
			const int count = 1 + random.Below(8);
			for (int i = 0; i < count; i++)
				text += pieces[random.Below(static_cast<int>(sizeof(pieces) / sizeof(pieces[0])))];
		}
		text += lineEnds[random.Below(3)];
	}
	return text;
}

std::vector<char> StylesOf(const std::string &text, int codePage, Sci_Position start, Sci_Position length) {
	FastDocument document(text, codePage);
	ILexer5 *lexer = CreateLexer("GEDCOM");
	lexer->Lex(static_cast<Sci_PositionU>(start), length, 0, &document);
	lexer->Release();
	return document.Styles();
}

TEST(EncodingAgreement, WholeDocumentsAgree) {
	for (std::uint64_t seed = 1; seed <= 20; seed++) {
		const std::string text = RandomLines(seed, 30000);
		EXPECT_EQ(StylesOf(text, 0, 0, static_cast<Sci_Position>(text.size())),
			StylesOf(text, 65001, 0, static_cast<Sci_Position>(text.size())))
			<< "seed " << seed;
	}
}

TEST(EncodingAgreement, RangesAgree) {
	Random random(99);
	const std::string text = RandomLines(7, 20000);
	const int length = static_cast<int>(text.size());
	for (int i = 0; i < 300; i++) {
		const int start = random.Below(length);
		const int rangeLength = random.Below(length - start + 1);
		EXPECT_EQ(StylesOf(text, 0, start, rangeLength), StylesOf(text, 65001, start, rangeLength))
			<< "range " << start << " " << rangeLength;
	}
}

// Everything that a pass does to the document, in order, without its
// reads: those differ by design between the encodings (blocks of bytes
// against one character at a time), while styling and line look-ups must
// not differ at all.
std::vector<TestDocument::Call> StylingAndLineCalls(const std::string &text, int codePage, Sci_Position start,
	Sci_Position length) {
	TestDocument document(text, codePage);
	ILexer5 *lexer = CreateLexer("GEDCOM");
	lexer->Lex(static_cast<Sci_PositionU>(start), length, 0, &document);
	lexer->Release();
	std::vector<TestDocument::Call> calls;
	for (const TestDocument::Call &call : document.Calls()) {
		if (call.operation != "GetCharRange" && call.operation != "GetCharacterAndWidth" && call.operation != "CodePage")
			calls.push_back(call);
	}
	return calls;
}

std::string Describe(const std::vector<TestDocument::Call> &calls) {
	std::string text;
	for (const TestDocument::Call &call : calls) {
		text += call.operation;
		for (const std::int64_t arg : call.args)
			text += " " + std::to_string(arg);
		text += " [" + std::to_string(call.bytes.size()) + " bytes, " + std::to_string(std::hash<std::string> {}(call.bytes)) +
				"] -> " + std::to_string(call.result) + "\n";
	}
	return text;
}

// Runs of thousands of blank lines, in each line end, between lines of
// every shape: the 8-bit scanner takes blank lines by a loop of their own,
// which must meet the read window's refills, the style buffer's flushes and
// the end of the range exactly where the plain walk does.
// Random lines with a few blank lines after many of them, so that blank
// lines also land where the style buffer held other styles before.
std::string RandomLinesWithBlankLines(std::uint64_t seed, std::size_t size) {
	static const char *const blankLines[] = {"\n", "\r", "\r\n"};
	Random random(seed);
	std::string text;
	while (text.size() < size) {
		text += RandomLines(random.Below(1000000), 40);
		const int blanks = random.Below(4);
		const char *const blank = blankLines[random.Below(3)];
		for (int i = 0; i < blanks; i++)
			text += blank;
	}
	return text;
}

TEST(EncodingAgreement, BlankLinesStyleAndLookUpLinesAlike) {
	for (std::uint64_t seed = 1; seed <= 12; seed++) {
		const std::string text =
			seed % 2 == 0 ? GeneratedDocuments::BlankLineRuns(30000, seed) : RandomLinesWithBlankLines(seed, 30000);
		const Sci_Position length = static_cast<Sci_Position>(text.size());
		Random random(seed);
		for (int i = 0; i < 12; i++) {
			const Sci_Position start = i == 0 ? 0 : random.Below(static_cast<int>(length));
			const Sci_Position rangeLength = i == 0 ? length : random.Below(static_cast<int>(length - start + 1));
			EXPECT_EQ(Describe(StylingAndLineCalls(text, 0, start, rangeLength)),
				Describe(StylingAndLineCalls(text, 65001, start, rangeLength)))
				<< "seed " << seed << ", range " << start << " " << rangeLength;
		}
	}
}

}
