// Turns what the stream hands on, blocks of whole lines and the pieces of
// lines longer than the window, into one LineRecord per line: its fields by
// the lexer's styles, their columns, and the first INVALID byte told in words
// by the line rules. A field or payload that crosses a cut is carried in the
// reader's own buffers, so that the checks never see a piece.
#pragma once

#include "LineRecord.h"
#include "LineStream.h"

#include <cstddef>
#include <string>

class ILexer5;

// The text and styles of a block, its lines from start to end, in a
// document of documentEnd bytes.
struct BlockText {
	const char *text;
	const char *styles;
	size_t start;
	size_t end;
	size_t documentEnd;
	bool utf8;
};

// Takes each line record; answers false to stop the stream.
class LineTaker {
public:
	virtual ~LineTaker() = default;
	virtual bool TakeLine(const LineRecord &line) = 0;
};

class LineReader final : private LineConsumer {
public:
	// Of a line in pieces, the bytes of its level, tag and text payload that
	// are kept; ids and pointers are kept whole, since the cross-references
	// need them so.
	static constexpr size_t fieldKept = 4096;

	LineReader(ILexer5 &lexer, size_t windowSize);

	// Hands every line on, or with brokenOnly only the lines whose shape
	// broke, which are found without reading the others.
	StreamTotals Read(ByteSource &source, LineTaker &taker, bool brokenOnly = false);

	// Where the fields of a line stand, field by field, as its style runs are
	// walked; public for the walk's helpers.
	enum class Field : unsigned char {
		Leading, Level, AfterLevel, Xref, AfterXref, Tag, AfterTag, Pointer, Payload, Done
	};

private:
	// A line that comes in pieces, gathered until its last piece.
	struct PiecedLine {
		LineRecord record;
		Field field = Field::Leading;
		int tagStyle = 0;
		// Separators after the first one behind the tag, not yet known to
		// belong to a text payload: their count, and their first bytes.
		size_t pendingSeparators = 0;
		std::string separators;
		// Where a text payload would begin: after the first separator.
		long long textColumn = 0;
		std::string level;
		std::string xref;
		std::string tag;
		std::string payload;
		std::string invalidText;
		bool pointerClosed = false;
		bool xrefClosed = false;
	};

	void ReadingKnown(const StreamTotals &totals) override;
	bool TakeLines(const LineBlock &block) override;
	bool TakeEveryLine(const LineBlock &block, const BlockText &in);
	bool TakeBrokenLines(const LineBlock &block, const BlockText &in);
	bool TakePiece(const LinePiece &piece) override;

	bool TakeGathered();
	void WalkPiece(const LinePiece &piece, size_t length);
	void MarkInvalid(const LinePiece &piece, size_t invalid, size_t length);
	long long CharactersIn(const char *text, size_t length) const noexcept;

	ILexer5 &lexer;
	size_t windowSize;
	bool utf8 = false;
	bool brokenOnly = false;
	LineTaker *taker = nullptr;
	PiecedLine pieced;
};
