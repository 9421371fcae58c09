// Shows a GEDCOM stream of any size in the terminal as an editor would style
// and fold it, with output from the first block on. The text passes through
// a fixed window; each block of whole lines is lexed and folded as a
// document of its own behind a one-line stand-in that carries the level
// number of the line before, which is all that folding takes from earlier
// lines. A line's fold marker needs the level of the line after it, so the
// last line of each block waits for the next block.
#pragma once

#include "ByteSource.h"
#include "MemoryDocument.h"
#include "TerminalPrinter.h"
#include "TextWindow.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class ILexer5;
class StreamDecoder;

struct ViewTotals {
	const char *encodingName = "8-bit";
	int codePage = 0;
	long long lines = 0;
	long long strayWrites = 0;
	std::string readError;
	bool writeFailed = false;
};

class StreamViewer {
public:
	// Lines up to this length are lexed and folded whole; longer ones in
	// pieces, with a fold marker from their first piece.
	static constexpr size_t defaultWindowSize = 1024 * 1024;

	StreamViewer(ILexer5 &lexer, TerminalPrinter &printer, std::ostream &out,
		size_t windowSize = defaultWindowSize);

	// Shows the text of source; a file without byte-order mark is 8-bit,
	// or UTF-8 when utf8 is asked for. onEncoding runs once the encoding is
	// known, before the first row.
	ViewTotals View(ByteSource &source, bool utf8, const std::function<void(const ViewTotals &)> &onEncoding);

private:
	enum class Mode {
		LineStart,      // the window begins at the start of a line
		ContinueLine,   // it continues a long line behind continuationPrefix
		RestOfLine,     // it continues a long line whose rest has one style
	};

	const char *PlaceStandIn();
	// The document's first line of window text: the stand-in, when there
	// is one, is a whole line before it.
	Sci_Position FirstTextLine() const noexcept { return textOffset > 0 ? 1 : 0; }
	void LexAndFold(size_t length);
	bool ShowBlock();
	void ShowLines(Sci_Position first, Sci_Position count);
	void BeginLongLine();
	bool ContinueLongLine();
	void AppendPiece(size_t length, size_t lexedLength);
	void FollowLongLine(const char *text, const char *styles, size_t from, size_t end);

	ILexer5 &lexer;
	TerminalPrinter &printer;
	std::ostream &out;
	TextWindow window;
	Mode mode = Mode::LineStart;
	const char *continuationPrefix = "";
	char restStyle = 0;
	std::string restStyles;
	// The level number of the last line shown, -1 before the first.
	int levelNumber = -1;
	// The length of the stand-in in front of the window text.
	size_t textOffset = 0;
	long long lineNumber = 1;
	MemoryDocument document;
	FoldColumn foldColumn;
	ViewTotals totals;
};
