// Streams a GEDCOM text of any size through a lexer object, as an editor
// would lex (and fold) it whole: the text passes through a fixed window,
// and each block of whole lines in it is lexed as a document of its own.
// That gives the styles of a whole-document pass, because the lexer scans
// every line afresh and nothing crosses a line end. Folding takes one thing
// from earlier lines, the level number of the line before, which a one-line
// stand-in in front of the block carries.
//
// A line longer than the window is lexed in pieces: each piece after the
// first behind the shortest line start that brings the lexer to where the
// line's shape stood at the cut (LineShape), found by stepping the line
// rules along the line.
//
// The stream hands its consumer whole lines and pieces with their styles
// and levels; the viewer prints them, the checker looks for faults.
#pragma once

#include "ByteSource.h"
#include "GedcomLineRules.h"
#include "LineShape.h"
#include "MemoryDocument.h"
#include "TextReading.h"
#include "TextWindow.h"

#include <cstddef>
#include <string>

class ILexer5;
class StreamDecoder;

struct StreamOptions {
	size_t windowSize;
	Reading reading;
	// Read until the window is full before lexing: fewer, larger blocks,
	// and a pipe's first window decides its reading as a file's would.
	// Else each read is lexed as it comes, so a slow pipe is shown at once.
	bool fillWindow;
	// Fold as well. A line is then handed on once the level of the line
	// after it is known, and a long line with the level of its first piece.
	// Goes with a reading that the first read settles (not Decided).
	bool fold;
};

struct StreamTotals {
	const char *encodingName = "8-bit";
	int codePage = 0;
	long long eightBitFromLine = 0;
	long long lines = 0;
	// Positions that the lexer styled or folded outside the text it was given.
	long long strayWrites = 0;
	std::string readError;
	// The consumer asked to stop; the totals cover what went before.
	bool stopped = false;
};

// Whole lines, lexed (and folded) as one document: lines first to
// first + count - 1 of document, the first of them line number in the text.
// When folding, the level of the line after the last is in the document too.
struct LineBlock {
	const MemoryDocument &document;
	Sci_Position first;
	Sci_Position count;
	long long number;
};

// How a line goes on after a piece of it.
enum class PieceEnd {
	LineEnd,	// the piece ends the line
	Followed,	// the next piece is lexed behind the stand-in for where this one ended
	Broken,		// the line broke in it: the rest is INVALID, and not lexed
	Lost,		// no stand-in can take the line on: the rest keeps DEFAULT, not lexed
};

// A piece of a line longer than the window: text[0..length) and its styles,
// then the line's end of lineEndLength bytes in the last piece. Pieces after
// a break or a loss are not lexed and come with one style throughout.
struct LinePiece {
	const char *text;
	const char *styles;
	size_t length;
	size_t lineEndLength;
	long long number;
	// Characters of the line before the piece, as the editor counts them.
	long long column;
	// Where the line's shape stood at the piece's first byte, by the rules.
	GedcomLineRules::LineState state;
	bool first;
	bool lexed;
	PieceEnd end;
	// Of the first piece, when folding: its fold level, as if the line ended there.
	int level;
	int codePage;
};

class LineConsumer {
public:
	virtual ~LineConsumer() = default;
	// Once the reading is known, before any line.
	virtual void ReadingKnown(const StreamTotals &totals) = 0;
	// Each answers false to stop the stream.
	virtual bool TakeLines(const LineBlock &block) = 0;
	virtual bool TakePiece(const LinePiece &piece) = 0;
};

class LineStream {
public:
	LineStream(ILexer5 &lexer, const StreamOptions &options);

	StreamTotals Run(ByteSource &source, LineConsumer &consumer);

private:
	enum class Mode {
		LineStart,	// the window begins at the start of a line
		Continue,	// it continues a long line behind the stand-in for state
		Rest,		// it continues a long line whose rest has restStyle
	};

	void Read(StreamDecoder &decoder);
	bool Advance();
	bool AdvanceAtLineStart();
	bool AdvanceFolding();
	size_t LineStartBefore(size_t position) const noexcept;
	// The document's first line of window text: the level stand-in, when
	// there is one, is a whole line before it.
	Sci_Position FirstTextLine() const noexcept { return textOffset > 0 ? 1 : 0; }
	void LexBlock(size_t length);
	bool HandLines(Sci_Position count);
	bool BeginLongLine();
	LineShape::Cut CutOf(size_t filled, GedcomLineRules::LineState from) const noexcept;
	LineShape::Cut WholeCut(size_t filled, GedcomLineRules::LineState from, int after) const noexcept;
	bool ContinueLongLine();
	bool HandPiece(const LineShape::Cut &cut);
	bool EndLongLine(size_t length, size_t lineEndLength);
	LinePiece PieceAtStart(size_t length, size_t ending);
	bool HandOn(const LinePiece &piece);
	void FollowLongLine(const char *styles, const LineShape::Cut &cut);
	PieceEnd EndOfPiece() const noexcept;
	long long CharactersIn(const char *text, size_t length) const noexcept;
	void Consume(size_t count) noexcept;

	ILexer5 &lexer;
	const StreamOptions options;
	TextWindow window;
	TextReading reading;
	LineConsumer *consumer = nullptr;
	Mode mode = Mode::LineStart;
	GedcomLineRules::LineState state = GedcomLineRules::lineStart;
	char restStyle = 0;
	std::string restStyles;
	// Of the line under way: its number, and its characters passed already.
	long long lineNumber = 1;
	long long column = 0;
	// The level number of the last line handed on, -1 before the first.
	int levelNumber = -1;
	// The length of the stand-in in front of the window text.
	size_t textOffset = 0;
	// Pointed at each block in the window in turn, so that a text of any
	// size needs no more memory than one block.
	MemoryDocument document;
	StreamTotals totals;
};
