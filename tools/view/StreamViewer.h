// Shows a GEDCOM stream of any size in the terminal as an editor would style
// and fold it, with output from the first block on: the stream (LineStream)
// lexes and folds it, and the viewer prints each line it hands on as a row
// with its fold marker, and a long line piece by piece in one row.
#pragma once

#include "ByteSource.h"
#include "LineStream.h"
#include "TerminalPrinter.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

class ILexer5;

struct ViewTotals : StreamTotals {
	bool writeFailed = false;
};

class StreamViewer final : private LineConsumer {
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
	void ReadingKnown(const StreamTotals &totals) override;
	bool TakeLines(const LineBlock &block) override;
	bool TakePiece(const LinePiece &piece) override;
	bool Shown();

	ILexer5 &lexer;
	TerminalPrinter &printer;
	std::ostream &out;
	size_t windowSize;
	const std::function<void(const ViewTotals &)> *onEncoding = nullptr;
	bool readingKnown = false;
	FoldColumn foldColumn;
};
