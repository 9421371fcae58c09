#include "StreamViewer.h"

#include "GedcomStyles.h"
#include "ILexer5.h"
#include "LineFaults.h"
#include "LinePieces.h"
#include "StreamDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int highestLevelNumber = 99;

int LevelNumberOf(int level) noexcept {
	return std::clamp(FoldColumn::LevelNumber(level), 0, highestLevelNumber);
}

}

StreamViewer::StreamViewer(ILexer5 &lexer_, TerminalPrinter &printer_, std::ostream &out_, size_t windowSize_) :
	lexer(lexer_),
	printer(printer_),
	out(out_),
	window(windowSize_) {
}

ViewTotals StreamViewer::View(ByteSource &source, bool utf8, const std::function<void(const ViewTotals &)> &onEncoding) {
	StreamDecoder decoder(source);
	// Reads once, so that text from a slow pipe is shown as it comes.
	window.ReadOnce(decoder);
	if (!source.Error().empty()) {
		// Nothing could be read: no header and no empty document.
		totals.readError = source.Error();
		return totals;
	}
	if (const char *const converted = ConvertedEncodingName(decoder.Encoding())) {
		totals.encodingName = converted;
		totals.codePage = MemoryDocument::utf8CodePage;
	} else if (utf8) {
		totals.encodingName = "UTF-8 (as asked)";
		totals.codePage = MemoryDocument::utf8CodePage;
	}
	onEncoding(totals);
	while (out && window.filled > 0) {
		const bool shown = mode == Mode::LineStart ? ShowBlock() : ContinueLongLine();
		if (shown) {
			// What has been shown goes out at once, also into a pager.
			out.flush();
		}
		window.ReadOnce(decoder);
	}
	if (out && mode != Mode::LineStart) {
		printer.EndRow();
		totals.lines++;
	}
	if (out && totals.lines == 0) {
		// An empty text is one empty line, as in the editor.
		printer.BeginRow(" ", 1);
		printer.EndRow();
	}
	out.flush();
	totals.writeFailed = !out;
	totals.readError = source.Error();
	return totals;
}

// Puts the stand-in for the line before in front of the window: a line of
// just its level number, so that folding goes on as it would have.
const char *StreamViewer::PlaceStandIn() {
	const std::string standIn = levelNumber < 0 ? std::string() : std::to_string(levelNumber) + "\n";
	textOffset = standIn.size();
	return window.PutInFront(standIn.data(), textOffset);
}

void StreamViewer::LexAndFold(size_t length) {
	const char *const text = PlaceStandIn();
	const auto documentLength = static_cast<Sci_Position>(textOffset + length);
	document.Reset(text, documentLength, totals.codePage);
	lexer.Lex(0, documentLength, GedcomStyle::Default, &document);
	lexer.Fold(0, documentLength, GedcomStyle::Default, &document);
	totals.strayWrites += document.StrayWrites();
}

// Shows the whole lines of the window but the last, whose marker waits for
// the line after it; at the end of the text, all of them. Answers false
// when it needs more text first.
bool StreamViewer::ShowBlock() {
	if (window.atEnd) {
		LexAndFold(window.filled);
		const Sci_Position first = FirstTextLine();
		Sci_Position lines = document.LineCount() - first;
		// The empty line after a final line end holds nothing worth a row.
		if (lines > 1 && document.LineStart(document.LineCount() - 1) == document.Length()) {
			lines--;
		}
		ShowLines(first, lines);
		window.Consume(window.filled);
		return true;
	}
	const size_t block = LastLineEnd(window.data, window.filled);
	const bool twoLines = block > 0 && LastLineEnd(window.data, block - 1) > 0;
	if (!twoLines && !window.Full()) {
		return false;
	}
	if (twoLines) {
		LexAndFold(block);
		const Sci_Position first = FirstTextLine();
		const Sci_Position lineEnds = document.LineCount() - 1 - first;
		if (lineEnds >= 2) {
			ShowLines(first, lineEnds - 1);
			window.Consume(static_cast<size_t>(document.LineStart(first + lineEnds - 1)) - textOffset);
			return true;
		}
	}
	if (block > 0) {
		// One whole line, then a line that fills the rest of the window:
		// its level comes from what has arrived of it, ended for the fold.
		window.data[window.filled] = '\n';
		LexAndFold(window.filled + 1);
		ShowLines(FirstTextLine(), 1);
		window.Consume(static_cast<size_t>(document.LineStart(FirstTextLine() + 1)) - textOffset);
		return true;
	}
	BeginLongLine();
	return true;
}

void StreamViewer::ShowLines(Sci_Position first, Sci_Position count) {
	for (Sci_Position line = first; line < first + count && out; line++) {
		const int level = document.GetLevel(line);
		printer.BeginRow(foldColumn.Marker(level, document.GetLevel(line + 1)), lineNumber++);
		const Sci_Position start = document.LineStart(line);
		printer.AppendText(document.Text() + start, document.Styles() + start,
			static_cast<size_t>(document.LineEnd(line) - start));
		printer.EndRow();
		totals.lines++;
		levelNumber = LevelNumberOf(level);
	}
}

// A line that fills the whole window: its row begins with the marker of
// its first piece, folded as if the line ended there, and the line after it
// is not known yet, so the marker shows a fold going on.
void StreamViewer::BeginLongLine() {
	const size_t head = PieceLength(window.data, window.filled, totals.codePage == MemoryDocument::utf8CodePage);
	const char kept = window.data[head];
	window.data[head] = '\n';
	LexAndFold(head + 1);
	window.data[head] = kept;
	const Sci_Position line = FirstTextLine();
	const int level = document.GetLevel(line);
	printer.BeginRow(foldColumn.Marker(level, level), lineNumber++);
	levelNumber = LevelNumberOf(level);
	const char *const text = document.Text() + textOffset;
	const char *const styles = document.Styles() + textOffset;
	printer.AppendText(text, styles, head);
	FollowLongLine(text, styles, 0, head);
	window.Consume(head);
}

bool StreamViewer::ContinueLongLine() {
	const char *const textEnd = window.data + window.filled;
	const char *const lineEnd = FindLineEnd(window.data, textEnd);
	if (lineEnd == textEnd && !window.atEnd && !window.Full()) {
		return false;
	}
	if (lineEnd == textEnd) {
		const bool utf8 = totals.codePage == MemoryDocument::utf8CodePage;
		const size_t piece = window.atEnd ? window.filled : PieceLength(window.data, window.filled, utf8);
		AppendPiece(piece, piece);
		window.Consume(piece);
		return true;
	}
	const size_t end = static_cast<size_t>(lineEnd - window.data);
	const size_t lineEndLength = LineEndLength(window.data, window.filled, end, window.atEnd);
	if (lineEndLength == 0) {
		// Keep the CR until it is known whether an LF follows.
		AppendPiece(end, end);
		window.Consume(end);
		return end > 0;
	}
	AppendPiece(end, end + lineEndLength);
	printer.EndRow();
	totals.lines++;
	mode = Mode::LineStart;
	window.Consume(end + lineEndLength);
	return true;
}

// Shows the first length bytes of the window, a piece of a long line, lexed with
// lexedLength bytes behind the stand-in for where the line has got to; when
// the piece does not end the line, finds that place for the next piece.
void StreamViewer::AppendPiece(size_t length, size_t lexedLength) {
	if (mode == Mode::RestOfLine) {
		restStyles.assign(length, restStyle);
		printer.AppendText(window.data, restStyles.data(), length);
		return;
	}
	const size_t prefix = std::strlen(continuationPrefix);
	const char *const text = window.PutInFront(continuationPrefix, prefix);
	const auto documentLength = static_cast<Sci_Position>(prefix + lexedLength);
	document.Reset(text, documentLength, totals.codePage);
	lexer.Lex(0, documentLength, GedcomStyle::Default, &document);
	totals.strayWrites += document.StrayWrites();
	const char *const styles = document.Styles();
	printer.AppendText(window.data, styles + prefix, length);
	if (length == lexedLength) {
		FollowLongLine(text, styles, prefix, prefix + length);
	}
}

// A long line has been shown up to end of text and styles, which it entered
// at from: after an INVALID byte, or where no stand-in can take over, the
// rest of the line keeps one style; else the next piece goes on behind the
// stand-in for the place reached.
void StreamViewer::FollowLongLine(const char *text, const char *styles, size_t from, size_t end) {
	if (std::memchr(styles + from, GedcomStyle::Invalid, end - from)) {
		mode = Mode::RestOfLine;
		restStyle = GedcomStyle::Invalid;
	} else if (const char *const next = ContinuationPrefix(PlaceOf(text, styles, end))) {
		mode = Mode::ContinueLine;
		continuationPrefix = next;
	} else {
		mode = Mode::RestOfLine;
		restStyle = GedcomStyle::Default;
	}
}

