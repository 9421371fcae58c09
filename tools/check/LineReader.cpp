#include "LineReader.h"

#include "GedcomStyles.h"
#include "LineFaults.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace {

using Field = LineReader::Field;

bool IsLineEndByte(char ch) noexcept {
	return ch == '\r' || ch == '\n';
}

bool IsTagStyle(int style) noexcept {
	return style == GedcomStyle::Tag || style == GedcomStyle::UserTag;
}

size_t RunEnd(const char *styles, size_t position, size_t limit, int style) noexcept {
	while (position < limit && styles[position] == style) {
		position++;
	}
	return position;
}

// The length of text[start..end), a run that opens with "@", up to and with
// its closing "@"; 0 where it does not close within the run.
size_t ClosedLength(const char *text, size_t start, size_t end) noexcept {
	if (end - start < 2) {
		return 0;
	}
	const void *const closing = std::memchr(text + start + 1, '@', end - start - 1);
	return closing ? static_cast<size_t>(static_cast<const char *>(closing) - (text + start)) + 1 : 0;
}

int LevelNumberOf(std::string_view digits) noexcept {
	long long number = 0;
	for (const char digit : digits) {
		number = number * 10 + (digit - '0');
		if (number >= LineRecord::levelOverflow) {
			return LineRecord::levelOverflow;
		}
	}
	return static_cast<int>(number);
}

long long Characters(const char *text, size_t length, bool utf8) noexcept {
	return static_cast<long long>(utf8 ? Utf8Text::CountCharacters(text, length) : length);
}

// The fields of a whole line, text[0..limit) with its styles: the line up
// to its first INVALID byte or its line end.
void ReadFields(const char *text, const char *styles, size_t limit, bool utf8, LineRecord &record) noexcept {
	const auto column = [&](size_t at) { return Characters(text, at, utf8) + 1; };
	size_t position = RunEnd(styles, 0, limit, GedcomStyle::Default);
	record.leadingSeparators = position;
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
	record.payloadBytes = static_cast<long long>(record.payload.size());
}

// Appends text[0..length) to kept, up to limit bytes in all.
void Keep(std::string &kept, const char *text, size_t length, size_t limit) {
	kept.append(text, std::min(length, limit - std::min(limit, kept.size())));
}

// Appends a name's run to name until its closing "@", and says when it closed.
void KeepName(std::string &name, bool &closed, const char *text, size_t length) {
	if (closed) {
		return;
	}
	const size_t searchFrom = name.empty() ? 1 : 0;
	const void *const closing =
		length > searchFrom ? std::memchr(text + searchFrom, '@', length - searchFrom) : nullptr;
	if (closing) {
		name.append(text, static_cast<size_t>(static_cast<const char *>(closing) - text) + 1);
		closed = true;
	} else {
		name.append(text, length);
	}
}

}

LineReader::LineReader(ILexer5 &lexer_, size_t windowSize_) : lexer(lexer_), windowSize(windowSize_) {
}

StreamTotals LineReader::Read(ByteSource &source, LineTaker &taker_, bool brokenOnly_) {
	taker = &taker_;
	brokenOnly = brokenOnly_;
	pieced = PiecedLine();
	LineStream stream(lexer, {windowSize, Reading::Decided, true, false});
	StreamTotals totals = stream.Run(source, *this);
	// A read that failed inside a long line: what was read of it still counts.
	if (pieced.record.number != 0 && !totals.stopped && !TakeGathered()) {
		totals.stopped = true;
	}
	return totals;
}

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
	if (end > start && text[end - 1] == '\n') {
		end--;
	}
	if (end > start && text[end - 1] == '\r') {
		end--;
	}
	record.utf8 = utf8;
	record.empty = end == start;
	const bool broken = invalid < next;
	ReadFields(text + start, styles + start, (broken ? std::min(invalid, end) : end) - start, utf8, record);
	if (broken) {
		const int after = invalid + 1 < documentEnd ? static_cast<unsigned char>(text[invalid + 1]) : 0;
		record.invalidColumn = Characters(text + start, invalid - start, utf8) + 1;
		record.fault = static_cast<unsigned char>(
			ClassifyInvalid(GedcomLineRules::lineStart, text + start, invalid - start, after));
		if (!IsLineEndByte(text[invalid])) {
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
		record.Clear();
		record.number = block.number + line;
		ReadLine(in, start, next, invalid, record);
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
		position = next;
	}
	return true;
}

bool LineReader::TakePiece(const LinePiece &piece) {
	utf8 = piece.codePage == MemoryDocument::utf8CodePage;
	LineRecord &record = pieced.record;
	if (piece.first) {
		pieced = PiecedLine();
		record.number = piece.number;
		record.pieced = true;
		record.payloadCharacters = 0;
	}
	record.utf8 = utf8;
	if (piece.lexed) {
		const size_t length = piece.length + piece.lineEndLength;
		const void *const hit = record.Invalid() ? nullptr : std::memchr(piece.styles, GedcomStyle::Invalid, length);
		const size_t invalid = hit ? static_cast<size_t>(static_cast<const char *>(hit) - piece.styles) : length;
		if (hit) {
			MarkInvalid(piece, invalid, length);
		}
		if (!record.Invalid() || hit) {
			WalkPiece(piece, std::min(invalid, piece.length));
		}
	}
	if (piece.end == PieceEnd::Lost && record.lostColumn == 0) {
		record.lostColumn = piece.column + CharactersIn(piece.text, piece.length) + 1;
		pieced.field = Field::Done;
	}
	if (piece.end != PieceEnd::LineEnd) {
		return true;
	}
	return TakeGathered();
}

// Hands on the line gathered from its pieces, with its fields as views of
// the reader's buffers.
bool LineReader::TakeGathered() {
	LineRecord &record = pieced.record;
	record.level = pieced.level;
	record.levelNumber = record.level.empty() ? -1 : LevelNumberOf(record.level);
	record.xref = pieced.xrefClosed ? std::string_view(pieced.xref) : std::string_view();
	if (record.xref.empty()) {
		record.xrefColumn = 0;
	}
	record.tag = pieced.tag;
	record.invalidText = pieced.invalidText;
	if (record.payloadKind == PayloadKind::Pointer) {
		if (pieced.pointerClosed) {
			record.payload = pieced.payload;
			record.payloadBytes = static_cast<long long>(pieced.payload.size());
			record.payloadCharacters = Characters(pieced.payload.data(), pieced.payload.size(), utf8);
		} else {
			record.payloadKind = PayloadKind::None;
			record.payloadColumn = 0;
		}
	} else if (record.payloadKind == PayloadKind::Text) {
		record.payload = pieced.payload;
		record.payloadCut = static_cast<long long>(pieced.payload.size()) < record.payloadBytes;
	}
	const bool more = taker->TakeLine(record);
	pieced = PiecedLine();
	return more;
}

// The first INVALID byte of a line in pieces, piece.text[invalid], told in
// words from where the line's shape stood at the piece's start.
void LineReader::MarkInvalid(const LinePiece &piece, size_t invalid, size_t length) {
	LineRecord &record = pieced.record;
	const int after = invalid + 1 < length ? static_cast<unsigned char>(piece.text[invalid + 1]) : 0;
	record.invalidColumn = piece.column + CharactersIn(piece.text, invalid) + 1;
	record.fault = static_cast<unsigned char>(ClassifyInvalid(piece.state, piece.text, invalid, after));
	if (!IsLineEndByte(piece.text[invalid])) {
		// Enough bytes to name one character.
		pieced.invalidText.assign(piece.text + invalid, std::min<size_t>(length - invalid, 8));
	}
}

// Follows the fields of a line in pieces over piece.text[0..length), the
// piece up to its first INVALID byte or the line end, run by run of styles.
void LineReader::WalkPiece(const LinePiece &piece, size_t length) {
	LineRecord &record = pieced.record;
	const char *const text = piece.text;
	const char *const styles = piece.styles;
	const auto column = [&](size_t at) { return piece.column + CharactersIn(text, at) + 1; };
	size_t position = 0;
	while (position < length && pieced.field != Field::Done) {
		const int style = styles[position];
		const size_t end = pieced.field == Field::Payload ? length : RunEnd(styles, position, length, style);
		switch (pieced.field) {
		case Field::Leading:
			if (style == GedcomStyle::Default) {
				record.leadingSeparators += end - position;
			} else if (style == GedcomStyle::Level) {
				pieced.field = Field::Level;
				record.levelColumn = column(position);
				continue;
			} else {
				pieced.field = Field::Done;
			}
			break;
		case Field::Level:
			if (style == GedcomStyle::Level) {
				Keep(pieced.level, text + position, end - position, fieldKept);
			} else {
				pieced.field = Field::AfterLevel;
				continue;
			}
			break;
		case Field::AfterLevel:
		case Field::AfterXref:
			if (style == GedcomStyle::Default) {
				break;
			}
			if (style == GedcomStyle::Id && pieced.field == Field::AfterLevel) {
				pieced.field = Field::Xref;
				record.xrefColumn = column(position);
			} else if (IsTagStyle(style)) {
				pieced.field = Field::Tag;
				pieced.tagStyle = style;
				record.tagColumn = column(position);
			} else {
				pieced.field = Field::Done;
			}
			continue;
		case Field::Xref:
			if (style == GedcomStyle::Id) {
				KeepName(pieced.xref, pieced.xrefClosed, text + position, end - position);
			} else {
				pieced.field = Field::AfterXref;
				continue;
			}
			break;
		case Field::Tag:
			if (style == pieced.tagStyle) {
				Keep(pieced.tag, text + position, end - position, fieldKept);
			} else if (style == GedcomStyle::Default) {
				record.separatorAfterTag = true;
				pieced.field = Field::AfterTag;
				pieced.textColumn = column(position + 1);
				pieced.pendingSeparators = end - position - 1;
				Keep(pieced.separators, text + position + 1, end - position - 1, fieldKept);
			} else {
				pieced.field = Field::Done;
			}
			break;
		case Field::AfterTag:
			if (style == GedcomStyle::Default) {
				pieced.pendingSeparators += end - position;
				Keep(pieced.separators, text + position, end - position, fieldKept);
				break;
			}
			if (style == GedcomStyle::Pointer) {
				pieced.field = Field::Pointer;
				record.payloadKind = PayloadKind::Pointer;
				record.payloadColumn = column(position);
			} else {
				pieced.field = Field::Payload;
				record.payloadKind = PayloadKind::Text;
				record.payloadColumn = pieced.textColumn;
				pieced.payload = pieced.separators;
				record.payloadBytes = static_cast<long long>(pieced.pendingSeparators);
				record.payloadCharacters = static_cast<long long>(pieced.pendingSeparators);
			}
			continue;
		case Field::Pointer:
			if (style == GedcomStyle::Pointer) {
				KeepName(pieced.payload, pieced.pointerClosed, text + position, end - position);
			} else {
				pieced.field = Field::Done;
			}
			break;
		case Field::Payload:
			Keep(pieced.payload, text + position, end - position, fieldKept);
			record.payloadBytes += static_cast<long long>(end - position);
			record.payloadCharacters += CharactersIn(text + position, end - position);
			break;
		case Field::Done:
			break;
		}
		position = end;
	}
}

long long LineReader::CharactersIn(const char *text, size_t length) const noexcept {
	return Characters(text, length, utf8);
}
