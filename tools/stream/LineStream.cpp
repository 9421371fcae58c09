#include "LineStream.h"

#include "FoldLevels.h"
#include "GedcomStyles.h"
#include "ILexer5.h"
#include "LineEnds.h"
#include "StreamDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

// "99\n", the longest level stand-in, fits the room before the window.
static_assert(LineShape::standInRoom >= 3, "room for a level stand-in");

int LevelNumberOf(int level) noexcept {
	return std::clamp(FoldLevels::NumberOf(level), 0, FoldLevels::deepestNumber);
}

}

LineStream::LineStream(ILexer5 &lexer_, const StreamOptions &options_) :
	lexer(lexer_),
	options(options_),
	window(options_.windowSize),
	reading(options_.reading) {
}

StreamTotals LineStream::Run(ByteSource &source, LineConsumer &consumer_) {
	consumer = &consumer_;
	if (options.reading == Reading::Decided && source.CanRewind() && !reading.DecideAhead(source, window)) {
		totals.readError = source.Error();
		return totals;
	}
	StreamDecoder decoder(source);
	Read(decoder);
	if (!source.Error().empty()) {
		// Nothing could be read: no reading to tell and no empty document.
		totals.readError = source.Error();
		return totals;
	}
	reading.Choose(decoder.Encoding(), window);
	totals.encodingName = reading.EncodingName();
	totals.codePage = reading.CodePage();
	consumer->ReadingKnown(totals);
	while (window.filled > 0) {
		if (!Advance()) {
			totals.stopped = true;
			return totals;
		}
		Read(decoder);
	}
	if (mode != Mode::LineStart) {
		// A long last line without a line end whose last piece reached the
		// end of the text.
		if (!EndLongLine(0, 0)) {
			totals.stopped = true;
			return totals;
		}
	}
	totals.encodingName = reading.EncodingName();
	totals.codePage = reading.CodePage();
	totals.eightBitFromLine = reading.EightBitFromLine();
	totals.readError = source.Error();
	return totals;
}

void LineStream::Read(StreamDecoder &decoder) {
	do {
		const size_t start = window.filled;
		const size_t count = window.ReadOnce(decoder);
		reading.Watch(window, start, count);
	} while (options.fillWindow && !window.atEnd && !window.Full());
}

// Lexes what the window holds as far as it can: a block of lines, or a
// piece of a long line. Answers false when the consumer asked to stop.
bool LineStream::Advance() {
	if (mode != Mode::LineStart) {
		return ContinueLongLine();
	}
	if (reading.LeavingUtf8()) {
		// Input read once as UTF-8 has shown a byte that is not: the whole
		// lines before it are lexed as UTF-8, and from its line on the text
		// is read as 8-bit.
		const size_t end = LineStartBefore(reading.NotUtf8At());
		if (end > 0) {
			LexBlock(end);
			const bool handed = HandLines(document.LineCount() - 1);
			Consume(end);
			return handed;
		}
		reading.LeaveUtf8(lineNumber);
	}
	return options.fold ? AdvanceFolding() : AdvanceAtLineStart();
}

bool LineStream::AdvanceAtLineStart() {
	const size_t block = window.atEnd ? window.filled : LastLineEnd(window.data, window.filled);
	if (block > 0) {
		LexBlock(block);
		const Sci_Position lines = document.LineCount() - 1;
		const bool unterminated = document.LineStart(lines) < document.Length();
		const bool handed = HandLines(lines + (unterminated ? 1 : 0));
		Consume(block);
		return handed;
	}
	return window.Full() ? BeginLongLine() : true;
}

// Hands on the whole lines of the window but the last, whose fold marker
// waits for the level of the line after it; at the end of the text, all of
// them.
bool LineStream::AdvanceFolding() {
	if (window.atEnd) {
		LexBlock(window.filled);
		Sci_Position lines = document.LineCount() - FirstTextLine();
		// The empty line after a final line end holds nothing to hand on.
		if (lines > 1 && document.LineStart(document.LineCount() - 1) == document.Length()) {
			lines--;
		}
		const bool handed = HandLines(lines);
		Consume(window.filled);
		return handed;
	}
	const size_t block = LastLineEnd(window.data, window.filled);
	const bool twoLines = block > 0 && LastLineEnd(window.data, block - 1) > 0;
	if (!twoLines && !window.Full()) {
		return true;
	}
	if (twoLines) {
		LexBlock(block);
		const Sci_Position lineEnds = document.LineCount() - 1 - FirstTextLine();
		if (lineEnds >= 2) {
			const bool handed = HandLines(lineEnds - 1);
			Consume(static_cast<size_t>(document.LineStart(FirstTextLine() + lineEnds - 1)) - textOffset);
			return handed;
		}
	}
	if (block > 0) {
		// One whole line, then a line that fills the rest of the window:
		// its level comes from what has arrived of it, ended for the fold.
		window.data[window.filled] = '\n';
		LexBlock(window.filled + 1);
		const bool handed = HandLines(1);
		Consume(static_cast<size_t>(document.LineStart(FirstTextLine() + 1)) - textOffset);
		return handed;
	}
	return BeginLongLine();
}

// The start of the line that holds window.data[position].
size_t LineStream::LineStartBefore(size_t position) const noexcept {
	while (position > 0 && window.data[position - 1] != '\n' && window.data[position - 1] != '\r') {
		position--;
	}
	return position;
}

// Lexes window.data[0..length) as one document, and folds it when asked,
// behind the level stand-in when there is one.
void LineStream::LexBlock(size_t length) {
	const std::string standIn =
		!options.fold || levelNumber < 0 ? std::string() : std::to_string(levelNumber) + "\n";
	textOffset = standIn.size();
	const char *const text = window.PutInFront(standIn.data(), textOffset);
	const auto documentLength = static_cast<Sci_Position>(textOffset + length);
	document.Reset(text, documentLength, reading.CodePage());
	lexer.Lex(0, documentLength, GedcomStyle::Default, &document);
	if (options.fold) {
		lexer.Fold(0, documentLength, GedcomStyle::Default, &document);
	}
	totals.strayWrites += document.StrayWrites();
}

bool LineStream::HandLines(Sci_Position count) {
	const Sci_Position first = FirstTextLine();
	const LineBlock block {document, first, count, lineNumber};
	lineNumber += count;
	totals.lines += count;
	if (options.fold && count > 0) {
		levelNumber = LevelNumberOf(document.GetLevel(first + count - 1));
	}
	return consumer->TakeLines(block);
}

// A line that fills the whole window: its first piece is lexed by itself,
// ended for the fold, so that its level is known.
bool LineStream::BeginLongLine() {
	LineShape::Cut cut = CutOf(window.filled, GedcomLineRules::lineStart);
	if (cut.length == 0) {
		cut = WholeCut(window.filled, GedcomLineRules::lineStart, '\n');
	}
	const char kept = window.data[cut.length];
	window.data[cut.length] = '\n';
	LexBlock(cut.length + 1);
	window.data[cut.length] = kept;
	const int level = options.fold ? document.GetLevel(FirstTextLine()) : FoldLevels::base;
	if (options.fold) {
		levelNumber = LevelNumberOf(level);
	}
	const char *const styles = document.Styles() + textOffset;
	state = GedcomLineRules::lineStart;
	column = 0;
	FollowLongLine(styles, cut);
	const LinePiece piece {window.data, styles, cut.length, 0, lineNumber, 0, GedcomLineRules::lineStart, true, true,
		EndOfPiece(), level, reading.CodePage()};
	return HandOn(piece);
}

// Where to cut window.data[0..filled), the text of a long line that goes on
// past it, from where the line's shape stood at from: where the rules lose
// no look-ahead, or, in a rest that is no longer lexed, where no character
// is split. Of length 0 where no cut is such.
LineShape::Cut LineStream::CutOf(size_t filled, GedcomLineRules::LineState from) const noexcept {
	if (mode == Mode::Rest) {
		return {RestLength(window.data, filled), from};
	}
	return PieceLength(window.data, filled, from);
}

// A full window in which no cut is safe (a long run of "@" pairs) is cut at
// its end all the same, with the state that the lexer reaches there when
// after follows.
LineShape::Cut LineStream::WholeCut(size_t filled, GedcomLineRules::LineState from, int after) const noexcept {
	const size_t whole = WithoutTrailingCr(window.data, filled);
	return {whole, LineShape::WalkLine(from, window.data, whole, after).state};
}

bool LineStream::ContinueLongLine() {
	const char *const textEnd = window.data + window.filled;
	const char *const lineEnd = FindLineEnd(window.data, textEnd);
	if (lineEnd == textEnd && !window.atEnd && !window.Full()) {
		return true;
	}
	if (lineEnd == textEnd && window.atEnd) {
		return EndLongLine(window.filled, 0);
	}
	const size_t end = static_cast<size_t>(lineEnd - window.data);
	const size_t lineEndLength = lineEnd == textEnd ? 0 : LineEndLength(window.data, window.filled, end, window.atEnd);
	if (lineEndLength > 0) {
		return EndLongLine(end, lineEndLength);
	}
	// The line goes on past the window, or past a CR that is kept until it
	// is known whether an LF follows. Where no cut is safe, wait for more
	// text; a full window is cut all the same.
	const size_t before = lineEnd == textEnd ? window.filled : end + 1;
	LineShape::Cut cut = CutOf(before, state);
	if (cut.length == 0) {
		if (!window.Full()) {
			return true;
		}
		cut = WholeCut(before, state, 0);
	}
	return HandPiece(cut);
}

// Hands on window.data[0..cut.length), a piece of a long line that goes on
// after it.
bool LineStream::HandPiece(const LineShape::Cut &cut) {
	LinePiece piece = PieceAtStart(cut.length, 0);
	if (mode == Mode::Continue) {
		FollowLongLine(piece.styles, cut);
	}
	piece.end = EndOfPiece();
	return HandOn(piece);
}

// Hands on window.data[0..length) and the line end of lineEndLength bytes
// after it: the last piece of a long line.
bool LineStream::EndLongLine(size_t length, size_t lineEndLength) {
	const LinePiece piece = PieceAtStart(length, lineEndLength);
	mode = Mode::LineStart;
	lineNumber++;
	totals.lines++;
	return HandOn(piece);
}

// The piece of length bytes and a line end of ending bytes at the window's
// start, with its styles: lexed behind the stand-in for where the line
// stands, or all of the rest's style.
LinePiece LineStream::PieceAtStart(size_t length, size_t ending) {
	LinePiece piece {window.data, nullptr, length, ending, lineNumber, column, state, false, mode == Mode::Continue,
		PieceEnd::LineEnd, 0, reading.CodePage()};
	if (mode == Mode::Rest || length + ending == 0) {
		restStyles.assign(length + ending, restStyle);
		piece.styles = restStyles.data();
		return piece;
	}
	const LineShape::StandIn *const standIn = LineShape::StandInFor(state);
	const char *const text = window.PutInFront(standIn->text, standIn->length);
	const auto documentLength = static_cast<Sci_Position>(standIn->length + length + ending);
	document.Reset(text, documentLength, reading.CodePage());
	lexer.Lex(0, documentLength, GedcomStyle::Default, &document);
	totals.strayWrites += document.StrayWrites();
	piece.styles = document.Styles() + standIn->length;
	return piece;
}

// Gives the piece to the consumer, and drops its text and line end from the
// window.
bool LineStream::HandOn(const LinePiece &piece) {
	column += CharactersIn(piece.text, piece.length);
	const bool handed = consumer->TakePiece(piece);
	Consume(piece.length + piece.lineEndLength);
	return handed;
}

// A long line has been lexed up to the end of a piece, cut: after an
// INVALID byte the rest of the line keeps that style; else the next piece
// goes on behind the stand-in for the state at the cut, or, where there is
// none, the rest keeps DEFAULT.
void LineStream::FollowLongLine(const char *styles, const LineShape::Cut &cut) {
	if (std::memchr(styles, GedcomStyle::Invalid, cut.length)) {
		mode = Mode::Rest;
		restStyle = GedcomStyle::Invalid;
		return;
	}
	state = cut.state;
	if (LineShape::StandInFor(state)) {
		mode = Mode::Continue;
	} else {
		mode = Mode::Rest;
		restStyle = GedcomStyle::Default;
	}
}

PieceEnd LineStream::EndOfPiece() const noexcept {
	if (mode == Mode::Continue) {
		return PieceEnd::Followed;
	}
	return restStyle == GedcomStyle::Invalid ? PieceEnd::Broken : PieceEnd::Lost;
}

long long LineStream::CharactersIn(const char *text, size_t length) const noexcept {
	return static_cast<long long>(reading.IsUtf8() ? Utf8Text::CountCharacters(text, length) : length);
}

void LineStream::Consume(size_t count) noexcept {
	window.Consume(count);
	reading.Consumed(count);
}
