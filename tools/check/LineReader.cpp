/*
 * Reads a byte source line by line: the stream lexes it and calls back with blocks of whole lines,
 * or with pieces of a line too long for its window. A whole line is split into fields by the runs
 * of its styles, with views straight into the block's text, and handed to the taker. Read sets the
 * taker and the mode before the stream runs, since the callbacks depend on both. A false from the
 * taker ends the walk of the block and goes back to the stream.
 */
#include "LineReader.h"

#include "GedcomStyles.h"
#include "LineFaults.h"
#include "LineFields.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace LineFields;

// The fields of a whole line, text[0..limit) with its styles: the line up
// to its first INVALID byte or its line end.
void ReadFields(const char *text, const char *styles, size_t limit, bool utf8, LineRecord &record) noexcept {
	const auto column = [&](size_t at) { return Characters(text, at, utf8) + 1; };
	size_t position = RunEnd(styles, 0, limit, GedcomStyle::Default);
	record.leadingSeparators = position;
	// An early return leaves the later fields as they were, so the record must come in cleared.
	if (position == limit || styles[position] != GedcomStyle::Level) {
		return;
	}
	size_t end = RunEnd(styles, position, limit, GedcomStyle::Level);
	record.level = std::string_view(text + position, end - position);
	record.levelNumber = LevelNumberOf(record.level);
	record.levelColumn = column(position);
	position = RunEnd(styles, end, limit, GedcomStyle::Default);
	if (position < limit && styles[position] == GedcomStyle::Id) {
		end = RunEnd(styles, position, limit, GedcomStyle::Id);
		// An id that does not close is left out of the record, but the tag after it is still read.
		if (const size_t closed = ClosedLength(text, position, end)) {
			record.xref = std::string_view(text + position, closed);
			record.xrefColumn = column(position);
		}
		position = RunEnd(styles, end, limit, GedcomStyle::Default);
	}
	if (position == limit || !IsTagStyle(styles[position])) {
		return;
	}
	end = RunEnd(styles, position, limit, styles[position]);
	record.tag = std::string_view(text + position, end - position);
	record.tagColumn = column(position);
	if (end == limit || styles[end] != GedcomStyle::Default) {
		return;
	}
	record.separatorAfterTag = true;
	// One separator ends the tag and the others belong to a text payload. In "1 NOTE  Bob" the tag
	// ends at offset 6, so the payload is " Bob", 4 bytes at column 8.
	const size_t payloadStart = end + 1;
	position = RunEnd(styles, end, limit, GedcomStyle::Default);
	if (position == limit) {
		return;
	}
	if (styles[position] == GedcomStyle::Pointer) {
		end = RunEnd(styles, position, limit, GedcomStyle::Pointer);
		if (const size_t closed = ClosedLength(text, position, end)) {
			record.payloadKind = PayloadKind::Pointer;
			record.payload = std::string_view(text + position, closed);
			record.payloadColumn = column(position);
		}
	} else {
		record.payloadKind = PayloadKind::Text;
		record.payload = std::string_view(text + payloadStart, limit - payloadStart);
		record.payloadColumn = column(payloadStart);
	}
	// Remains 0 for a pointer that did not close, as the payload is then still empty. Characters
	// are not counted here, unlike for a line in pieces.
	record.payloadBytes = static_cast<long long>(record.payload.size());
}


}

LineReader::LineReader(ILexer5 &lexer_, size_t windowSize_) : lexer(lexer_), windowSize(windowSize_) {
}

StreamTotals LineReader::Read(ByteSource &source, LineTaker &taker_, bool brokenOnly_) {
	taker = &taker_;
	brokenOnly = brokenOnly_;
	// Clears the line number, so that a number other than 0 after the run means a line whose end
	// never came.
	pieced = PiecedLine();
	LineStream stream(lexer, {windowSize, Reading::Decided, true, false});
	StreamTotals totals = stream.Run(source, *this);
	// A read that failed inside a long line: what was read of it still counts.
	if (pieced.record.number != 0 && !totals.stopped && !TakeGathered()) {
		totals.stopped = true;
	}
	return totals;
}

// Sets the encoding from the stream's decision; TakeLines and TakePiece set it again from the text
// they are given.
void LineReader::ReadingKnown(const StreamTotals &reading) {
	utf8 = reading.codePage == MemoryDocument::utf8CodePage;
}

namespace {

// The record of the line in.text[start..next), whose first INVALID byte is
// at invalid (at or past next where the line has none).
void ReadLine(const BlockText &in, size_t start, size_t next, size_t invalid, LineRecord &record) noexcept {
	const char *const text = in.text;
	const char *const styles = in.styles;
	const size_t documentEnd = in.documentEnd;
	const bool utf8 = in.utf8;
	size_t end = next;
	// Taking off "\n" and then "\r" covers "\r\n" as well as either one alone.
	if (end > start && text[end - 1] == '\n') {
		end--;
	}
	if (end > start && text[end - 1] == '\r') {
		end--;
	}
	record.utf8 = utf8;
	record.empty = end == start;
	const bool broken = invalid < next;
	// The INVALID byte may lie in the line end, past end, and the fields must not reach into it:
	// for "0\r\n" with INVALID at offset 2, they stop at 1.
	ReadFields(text + start, styles + start, (broken ? std::min(invalid, end) : end) - start, utf8, record);
	if (broken) {
		// The bound is the document's end, not the line's, so the byte after an INVALID line end
		// is still seen.
		const int after = invalid + 1 < documentEnd ? static_cast<unsigned char>(text[invalid + 1]) : 0;
		record.invalidColumn = Characters(text + start, invalid - start, utf8) + 1;
		record.fault = static_cast<unsigned char>(
			ClassifyInvalid(GedcomLineRules::lineStart, text + start, invalid - start, after));
		if (!IsLineEndByte(text[invalid])) {
			// The view runs to the document's end because a character's length is not known here;
			// one character at its start is what gets named.
			record.invalidText = std::string_view(text + invalid, documentEnd - invalid);
		}
	}
}

BlockText TextOf(const LineBlock &block) noexcept {
	const MemoryDocument &document = block.document;
	return {document.Text(), document.Styles(), static_cast<size_t>(document.LineStart(block.first)),
		static_cast<size_t>(document.LineStart(block.first + block.count)), static_cast<size_t>(document.Length()),
		document.CodePage() == MemoryDocument::utf8CodePage};
}

const char *FindStyle(const char *styles, size_t from, size_t end, int style) noexcept {
	// An empty or reversed range answers null, which also keeps the length from wrapping.
	return from < end ? static_cast<const char *>(std::memchr(styles + from, style, end - from)) : nullptr;
}

}

bool LineReader::TakeLines(const LineBlock &block) {
	const BlockText in = TextOf(block);
	utf8 = in.utf8;
	return brokenOnly ? TakeBrokenLines(block, in) : TakeEveryLine(block, in);
}

bool LineReader::TakeEveryLine(const LineBlock &block, const BlockText &in) {
	// The block's INVALID bytes are few: found with one search each, not line by line.
	const auto nextInvalid = [&](size_t from) {
		const char *const hit = FindStyle(in.styles, from, in.end, GedcomStyle::Invalid);
		return hit ? static_cast<size_t>(hit - in.styles) : in.end;
	};
	size_t start = in.start;
	size_t invalid = nextInvalid(start);
	// One record for all lines: a fresh one a line cost more than reading it.
	LineRecord record;
	for (Sci_Position line = 0; line < block.count; line++) {
		const auto next = static_cast<size_t>(block.document.LineStart(block.first + line + 1));
		// ReadFields sets only what it finds, so without this a line would show fields of the one
		// before.
		record.Clear();
		record.number = block.number + line;
		ReadLine(in, start, next, invalid, record);
		// A new search starts only after the line that holds the hit. With lines at 0, 10 and 20
		// and INVALID at 12, the first line is whole, the second broken, and the next search
		// starts from 20.
		if (invalid < next) {
			invalid = nextInvalid(next);
		}
		if (!taker->TakeLine(record)) {
			return false;
		}
		start = next;
	}
	return true;
}

// Only the lines that hold an INVALID byte.
bool LineReader::TakeBrokenLines(const LineBlock &block, const BlockText &in) {
	size_t position = in.start;
	while (const char *const hit = FindStyle(in.styles, position, in.end, GedcomStyle::Invalid)) {
		const auto invalid = static_cast<size_t>(hit - in.styles);
		const Sci_Position line = block.document.LineFromPosition(static_cast<Sci_Position>(invalid));
		const auto start = static_cast<size_t>(block.document.LineStart(line));
		const auto next = static_cast<size_t>(block.document.LineStart(line + 1));
		LineRecord record;
		record.number = block.number + (line - block.first);
		ReadLine(in, start, next, invalid, record);
		if (!taker->TakeLine(record)) {
			return false;
		}
		// Going on from the next line gives one record a line, however many INVALID bytes it
		// holds.
		position = next;
	}
	return true;
}

