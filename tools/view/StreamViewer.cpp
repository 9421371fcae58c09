#include "StreamViewer.h"

StreamViewer::StreamViewer(ILexer5 &lexer_, TerminalPrinter &printer_, std::ostream &out_, size_t windowSize_) :
	lexer(lexer_),
	printer(printer_),
	out(out_),
	windowSize(windowSize_) {
}

ViewTotals StreamViewer::View(ByteSource &source, bool utf8, const std::function<void(const ViewTotals &)> &onEncoding_) {
	onEncoding = &onEncoding_;
	readingKnown = false;
	LineStream stream(lexer, {windowSize, utf8 ? Reading::Utf8 : Reading::EightBit, false, true});
	ViewTotals totals;
	static_cast<StreamTotals &>(totals) = stream.Run(source, *this);
	if (!readingKnown) {
		// Nothing could be read: no header and no empty document.
		return totals;
	}
	if (out && totals.lines == 0) {
		// An empty text is one empty line, as in the editor.
		printer.BeginRow(" ", 1);
		printer.EndRow();
	}
	out.flush();
	totals.writeFailed = !out;
	return totals;
}

void StreamViewer::ReadingKnown(const StreamTotals &reading) {
	readingKnown = true;
	ViewTotals totals;
	static_cast<StreamTotals &>(totals) = reading;
	(*onEncoding)(totals);
}

bool StreamViewer::TakeLines(const LineBlock &block) {
	const MemoryDocument &document = block.document;
	long long number = block.number;
	for (Sci_Position line = block.first; line < block.first + block.count && out; line++) {
		const int level = document.GetLevel(line);
		printer.BeginRow(foldColumn.Marker(level, document.GetLevel(line + 1)), number++);
		const Sci_Position start = document.LineStart(line);
		printer.AppendText(document.Text() + start, document.Styles() + start,
			static_cast<size_t>(document.LineEnd(line) - start));
		printer.EndRow();
	}
	return Shown();
}

// The row of a long line begins with the marker of its first piece, folded
// as if the line ended there; the line after it is not known yet, so the
// marker shows a fold going on.
bool StreamViewer::TakePiece(const LinePiece &piece) {
	if (piece.first) {
		printer.BeginRow(foldColumn.Marker(piece.level, piece.level), piece.number);
	}
	printer.AppendText(piece.text, piece.styles, piece.length);
	if (piece.end == PieceEnd::LineEnd) {
		printer.EndRow();
	}
	return Shown();
}

// What has been shown goes out at once, also into a pager.
bool StreamViewer::Shown() {
	out.flush();
	return static_cast<bool>(out);
}
