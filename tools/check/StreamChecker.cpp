#include "StreamChecker.h"

#include "GedcomStyles.h"
#include "ILexer5.h"
#include "StreamDecoder.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace {

// A long line is lexed in pieces. Each piece after the first is lexed behind
// a short stand-in for the part of the line already passed, which puts the
// lexer in the place of the line's shape where the previous piece ended.
// Pieces never end right after an "@", so no look-ahead is lost at a cut.
const char *ContinuationPrefix(LinePlace place) noexcept {
	switch (place) {
	case LinePlace::LineStart:
		return "";
	case LinePlace::InLevel:
		return "0";
	case LinePlace::AfterLevel:
		return "0 ";
	case LinePlace::InXref:
		return "0 @x";
	case LinePlace::EmptyXref:
		return "0 @";
	case LinePlace::AfterXref:
		return "0 @x@";
	case LinePlace::AfterXrefSpace:
		return "0 @x@ ";
	case LinePlace::InTag:
		return "0 X";
	case LinePlace::AfterTag:
		return "0 X ";
	case LinePlace::InPointer:
		return "0 X @p";
	case LinePlace::AfterPointer:
		return "0 X @p@";
	case LinePlace::EmptyEscape:
		return "0 X @#";
	case LinePlace::InEscape:
		return "0 X @#A";
	case LinePlace::InValue:
		return "0 X v";
	case LinePlace::Elsewhere:
		break;
	}
	return nullptr;
}

constexpr size_t prefixRoom = 8;
constexpr size_t minimumWindowSize = 16;

// The length of text[0..filled) up to and including its last line end, or 0.
// A CR in the last byte is not taken: an LF may follow it in the next read.
size_t LastLineEnd(const char *text, size_t filled) noexcept {
	for (size_t end = filled; end > 0; end--) {
		const char ch = text[end - 1];
		if (ch == '\n' || (ch == '\r' && end < filled)) {
			return end;
		}
	}
	return 0;
}

}

StreamChecker::StreamChecker(ILexer5 &lexer_, size_t windowSize_) :
	lexer(lexer_),
	windowSize(std::max(windowSize_, minimumWindowSize)),
	buffer(prefixRoom + windowSize) {
	data = buffer.data() + prefixRoom;
}

CheckTotals StreamChecker::Check(ByteSource &source, const FindingSink &sink) {
	totals = CheckTotals();
	filled = 0;
	atEnd = false;
	mode = Mode::LineStart;
	lineNumber = 1;
	columnBase = 0;
	StreamDecoder decoder(source);
	bool encodingKnown = false;
	for (;;) {
		while (!atEnd && filled < windowSize) {
			const size_t count = decoder.Read(data + filled, windowSize - filled);
			atEnd = count == 0;
			filled += count;
		}
		if (!encodingKnown) {
			encodingKnown = true;
			ChooseEncoding(decoder.Encoding());
		}
		if (filled == 0) {
			break;
		}
		if (mode == Mode::SkipLine) {
			SkipToLineEnd();
			continue;
		}
		const size_t block = atEnd ? filled : LastLineEnd(data, filled);
		if (block > 0) {
			LexBlock(block, true, sink);
			mode = Mode::LineStart;
			columnBase = 0;
			Consume(block);
		} else {
			LexLongLinePiece(sink);
		}
	}
	totals.readError = source.Error();
	return totals;
}

void StreamChecker::ChooseEncoding(SourceEncoding encoding) noexcept {
	totals.codePage = MemoryDocument::utf8CodePage;
	switch (encoding) {
	case SourceEncoding::Utf8WithMark:
		totals.encodingName = "UTF-8 with byte-order mark";
		return;
	case SourceEncoding::Utf16LittleEndian:
		totals.encodingName = "UTF-16 LE, converted to UTF-8";
		return;
	case SourceEncoding::Utf16BigEndian:
		totals.encodingName = "UTF-16 BE, converted to UTF-8";
		return;
	case SourceEncoding::Utf16LittleEndianUnmarked:
		totals.encodingName = "UTF-16 LE without byte-order mark, converted to UTF-8";
		return;
	case SourceEncoding::Utf16BigEndianUnmarked:
		totals.encodingName = "UTF-16 BE without byte-order mark, converted to UTF-8";
		return;
	case SourceEncoding::Plain:
		break;
	}
	// Without a mark, guess from the first window as an editor does.
	if (Utf8Text::IsValid(data, filled, !atEnd)) {
		totals.encodingName = "UTF-8";
	} else {
		totals.encodingName = "8-bit";
		totals.codePage = 0;
	}
}

// Drops the rest of a long line that has been reported already, up to and
// including its line end.
void StreamChecker::SkipToLineEnd() noexcept {
	const char *const lineEnd = std::find_if(data, data + filled, [](char ch) { return ch == '\r' || ch == '\n'; });
	if (lineEnd == data + filled) {
		if (atEnd) {
			totals.lines++;
		}
		Consume(filled);
		return;
	}
	size_t end = static_cast<size_t>(lineEnd - data);
	if (*lineEnd == '\r' && end + 1 == filled && !atEnd) {
		// Keep the CR until it is known whether an LF follows.
		Consume(end);
		return;
	}
	end += (*lineEnd == '\r' && end + 1 < filled && data[end + 1] == '\n') ? 2 : 1;
	totals.lines++;
	lineNumber++;
	mode = Mode::LineStart;
	columnBase = 0;
	Consume(end);
}

// One line fills the whole window: lex its first piece by itself and go on
// behind the stand-in for where that piece ended.
void StreamChecker::LexLongLinePiece(const FindingSink &sink) {
	const size_t head = HeadLength();
	const BlockResult result = LexBlock(head, false, sink);
	const long long headColumns = static_cast<long long>(CharactersIn(data, head));
	const char *const prefix = result.firstLineInvalid ? nullptr : ContinuationPrefix(result.endPlace);
	if (result.firstLineInvalid) {
		mode = Mode::SkipLine;
	} else if (prefix) {
		mode = Mode::ContinueLine;
		continuationPrefix = prefix;
		columnBase += headColumns;
	} else {
		LineFinding finding;
		finding.line = lineNumber;
		finding.column = columnBase + headColumns + 1;
		finding.fault = LineFault::LineTooLong;
		Report(finding, sink);
		mode = Mode::SkipLine;
	}
	Consume(head);
}

// Lexes data[0..length) as one document, behind the continuation prefix when
// the block continues a long line, and reports the first INVALID byte of each line.
StreamChecker::BlockResult StreamChecker::LexBlock(size_t length, bool endsWithLine, const FindingSink &sink) {
	const size_t prefix = mode == Mode::ContinueLine ? std::strlen(continuationPrefix) : 0;
	char *const text = data - prefix;
	std::memcpy(text, continuationPrefix, prefix);
	const size_t textLength = prefix + length;
	document.Reset(text, static_cast<Sci_Position>(textLength), totals.codePage);
	lexer.Lex(0, static_cast<Sci_Position>(textLength), GedcomStyle::Default, &document);
	totals.strayWrites += document.StrayWrites();

	const char *const styles = document.Styles();
	BlockResult result;
	size_t position = 0;
	while (position < textLength) {
		const void *const hit = std::memchr(styles + position, GedcomStyle::Invalid, textLength - position);
		if (!hit) {
			break;
		}
		const size_t invalid = static_cast<size_t>(static_cast<const char *>(hit) - styles);
		const Sci_Position line = document.LineFromPosition(static_cast<Sci_Position>(invalid));
		const size_t lineStart = static_cast<size_t>(document.LineStart(line));
		// The first line may continue one whose beginning has already passed.
		const size_t columnStart = line == 0 ? prefix : lineStart;
		const long long columnOffset = line == 0 ? columnBase : 0;
		LineFinding finding;
		finding.line = lineNumber + line;
		finding.column = columnOffset + static_cast<long long>(CharactersIn(text + columnStart, invalid - columnStart)) + 1;
		finding.fault = ClassifyInvalid(text + lineStart, styles + lineStart, invalid - lineStart);
		if (!IsLineEndFault(finding.fault)) {
			finding.found = DescribeCharacter(text + invalid, textLength - invalid,
				totals.codePage == MemoryDocument::utf8CodePage);
		}
		result.firstLineInvalid = result.firstLineInvalid || line == 0;
		Report(finding, sink);
		position = static_cast<size_t>(document.LineStart(line + 1));
	}
	if (!endsWithLine) {
		const size_t lastLineStart = static_cast<size_t>(document.LineStart(document.LineCount() - 1));
		result.endPlace = PlaceOf(text + lastLineStart, styles + lastLineStart, textLength - lastLineStart);
	} else {
		const Sci_Position lineEnds = document.LineCount() - 1;
		const bool unterminated = document.LineStart(lineEnds) < static_cast<Sci_Position>(textLength);
		totals.lines += lineEnds + (unterminated ? 1 : 0);
		lineNumber += lineEnds;
	}
	return result;
}

void StreamChecker::Report(LineFinding finding, const FindingSink &sink) {
	if (finding.fault == LineFault::LineTooLong) {
		totals.uncheckedLines++;
	} else {
		totals.invalidLines++;
	}
	totals.faultCounts[static_cast<size_t>(finding.fault)]++;
	if (sink) {
		sink(finding);
	}
}

size_t StreamChecker::CharactersIn(const char *text, size_t length) const noexcept {
	return totals.codePage == MemoryDocument::utf8CodePage ? Utf8Text::CountCharacters(text, length) : length;
}

// Where to end the first piece of a line that fills the window: never
// between CR and LF, never inside a UTF-8 character and never right after
// an "@", whose meaning depends on the character after it.
size_t StreamChecker::HeadLength() const noexcept {
	const size_t whole = data[filled - 1] == '\r' ? filled - 1 : filled;
	const bool utf8 = totals.codePage == MemoryDocument::utf8CodePage;
	const auto byteAt = [this](size_t position) { return static_cast<unsigned char>(data[position]); };
	const auto splitsCharacter = [&](size_t cut) {
		if (!utf8) {
			return false;
		}
		if (cut < filled) {
			return Utf8Text::IsTrailByte(byteAt(cut));
		}
		// At the end of what has been read, the character's last bytes may
		// not have arrived yet.
		size_t lead = cut;
		while (lead > 0 && cut - lead < 3 && Utf8Text::IsTrailByte(byteAt(lead - 1))) {
			lead--;
		}
		if (lead == 0 || byteAt(lead - 1) < 0xC0) {
			return false;
		}
		const unsigned char first = byteAt(lead - 1);
		const size_t width = first >= 0xF0 ? 4 : (first >= 0xE0 ? 3 : 2);
		return cut - (lead - 1) < width;
	};
	for (size_t head = whole; head > 1; head--) {
		if (!splitsCharacter(head) && data[head - 1] != '@') {
			return head;
		}
	}
	// A window of nothing but "@" is cut at its end all the same: in value
	// text, where such runs belong, that changes nothing.
	return whole;
}

void StreamChecker::Consume(size_t count) noexcept {
	std::memmove(data, data + count, filled - count);
	filled -= count;
}
