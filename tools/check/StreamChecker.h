// Checks a GEDCOM stream of any size with a lexer object, from the lines and
// pieces that the stream (LineStream) hands on: the first INVALID byte of
// each line, told in words by the line rules, and the ids and pointers that
// the lexer styles ID and POINTER, held against each other at the end.
#pragma once

#include "ByteSource.h"
#include "CrossReferences.h"
#include "LineFaults.h"
#include "LineStream.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ILexer5;

enum class FindingKind {
	Line,             // a line that the lexer shows INVALID
	DanglingPointer,  // a pointer that names no record
	RepeatedId,       // an id that an earlier record defined already
};

struct LineFinding {
	FindingKind kind = FindingKind::Line;
	long long line = 0;     // 1-based
	long long column = 0;   // 1-based, in characters as the editor counts them
	LineFault fault = LineFault::AgainstRules;
	std::string found;      // the character named, empty for a line end
	std::string name;       // the pointer or the id, "@" included
	long long firstLine = 0; // where a repeated id was defined first
};

struct CheckTotals : StreamTotals {
	long long invalidLines = 0;
	long long uncheckedLines = 0;
	std::array<long long, lineFaultCount> faultCounts{};
	long long danglingPointers = 0;
	long long repeatedIds = 0;
};

// Takes each finding; answers false to stop the check.
using FindingSink = std::function<bool(const LineFinding &)>;

class StreamChecker final : private LineConsumer {
public:
	// Lines up to this length are lexed whole; longer ones in pieces.
	static constexpr size_t defaultWindowSize = 256 * 1024;

	explicit StreamChecker(ILexer5 &lexer, size_t windowSize = defaultWindowSize, bool checkReferences = true);

	CheckTotals Check(ByteSource &source, const FindingSink &sink);

private:
	// An id or pointer that a piece of a long line left open; it grows with
	// the name, whatever its length.
	struct OpenName {
		bool open = false;
		int style = 0;
		std::string text;
		long long line = 0;
		long long column = 0;
	};

	// Text and styles of one line or piece, from where its shape stood.
	struct Span {
		const char *text;
		const char *styles;
		size_t length;
		GedcomLineRules::LineState state;
		long long line;
		long long column; // characters before text on its line
		int after;        // the byte after the span, 0 at the end of the text
		// For a block: the document whose text from offset the span is, and
		// the line of that document that has the number line.
		const MemoryDocument *document;
		size_t offset;
		Sci_Position firstLine;
	};

	void ReadingKnown(const StreamTotals &totals) override;
	bool TakeLines(const LineBlock &block) override;
	bool TakePiece(const LinePiece &piece) override;

	void ReportInvalid(const Span &span, size_t invalid);
	void CollectNames(const Span &span, bool continues, bool leftOpen);
	void TakeName(int style, const Span &span, size_t start, size_t end, bool continues, bool leftOpen);
	long long PlaceOf(const Span &span, size_t position, long long *column) const noexcept;
	void NameFound(int style, std::string_view name, long long line, long long column);
	long long CharactersIn(const char *text, size_t length) const noexcept;
	void Report(LineFinding finding);
	bool Deliver();

	ILexer5 &lexer;
	size_t windowSize;
	bool checkReferences;
	bool utf8 = false;
	CrossReferences references;
	OpenName openName;
	// The findings of one block or piece, handed on in the order of their
	// positions.
	std::vector<LineFinding> findings;
	const FindingSink *sink = nullptr;
	CheckTotals totals;
};
