// Checks a GEDCOM stream of any size with a lexer object: the text passes
// through a fixed window, and each block of whole lines in it is lexed as a
// document of its own. That gives the styles of a whole-document pass
// because the lexer scans every line afresh and nothing crosses a line end.
#pragma once

#include "ByteSource.h"
#include "LineFaults.h"
#include "MemoryDocument.h"
#include "StreamDecoder.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class ILexer5;

struct LineFinding {
	long long line = 0;     // 1-based
	long long column = 0;   // 1-based, in characters of the document
	LineFault fault = LineFault::CharacterNotAllowed;
	std::string found;      // the byte named, empty for the line-end faults
};

struct CheckTotals {
	long long lines = 0;
	long long invalidLines = 0;
	long long uncheckedLines = 0;
	std::array<long long, lineFaultCount> faultCounts{};
	const char *encodingName = "8-bit";
	int codePage = 0;
	// Positions that the lexer styled outside the blocks it was given.
	long long strayWrites = 0;
	std::string readError;
};

using FindingSink = std::function<void(const LineFinding &)>;

class StreamChecker {
public:
	// Lines up to this length are lexed whole; longer ones in pieces.
	static constexpr size_t defaultWindowSize = 256 * 1024;

	explicit StreamChecker(ILexer5 &lexer, size_t windowSize = defaultWindowSize);

	CheckTotals Check(ByteSource &source, const FindingSink &sink);

private:
	enum class Mode {
		LineStart,      // the window begins at the start of a line
		ContinueLine,   // it continues a long line behind continuationPrefix
		SkipLine,       // it continues a long line that needs no more checking
	};

	struct BlockResult {
		bool firstLineInvalid = false;
		// For a piece of a long line: where in the line's shape it ended.
		LinePlace endPlace = LinePlace::LineStart;
	};

	void ChooseEncoding(SourceEncoding encoding) noexcept;
	void SkipToLineEnd() noexcept;
	void LexLongLinePiece(const FindingSink &sink);
	BlockResult LexBlock(size_t length, bool endsWithLine, const FindingSink &sink);
	void Report(LineFinding finding, const FindingSink &sink);
	size_t CharactersIn(const char *text, size_t length) const noexcept;
	size_t HeadLength() const noexcept;
	void Consume(size_t count) noexcept;

	ILexer5 &lexer;
	size_t windowSize;
	std::vector<char> buffer;
	char *data = nullptr;
	size_t filled = 0;
	bool atEnd = false;
	Mode mode = Mode::LineStart;
	const char *continuationPrefix = "";
	long long lineNumber = 1;
	long long columnBase = 0;
	// Pointed at each block in the window in turn, so that checking a file
	// of any size needs no more memory than one block.
	MemoryDocument document;
	CheckTotals totals;
};
