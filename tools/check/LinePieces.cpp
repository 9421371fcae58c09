/*
 * Gathers a line that arrives in pieces. Each lexed piece is searched for its first INVALID byte,
 * and the text before that byte goes through a state machine whose state, buffers and counts live
 * in pieced, so a field cut between two pieces goes on where it stopped. The first piece resets
 * pieced, so pieces must come in order; the one with the line end has the record completed and
 * handed to the taker. Level, tag and payload text is kept up to a limit, while the payload's size
 * counts all of it.
 */
#include "LineReader.h"

#include "GedcomStyles.h"
#include "LineFields.h"
#include "LineFaults.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstring>

// The lines longer than the stream's window, which come in pieces: their
// fields are followed run by run across the cuts into the reader's buffers.

namespace {

using namespace LineFields;
using Field = LineReader::Field;

// Appends text[0..length) to kept, up to limit bytes in all.
void Keep(std::string &kept, const char *text, size_t length, size_t limit) {
	// The inner min keeps the subtraction from wrapping when kept is already past the limit. With
	// a limit of 10 and 8 bytes kept, 5 more bytes add 2.
	kept.append(text, std::min(length, limit - std::min(limit, kept.size())));
}

// Appends a name's run to name until its closing "@", and says when it closed.
void KeepName(std::string &name, bool &closed, const char *text, size_t length) {
	if (closed) {
		return;
	}
	// The opening "@" must not pass for the closing one, so it is skipped, but only while name is
	// empty: a later piece may begin with the closing "@", as when "@I1@" is cut into "@I1" and
	// "@".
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

// Answers true while the line goes on; at its end the taker's answer is passed back, false to
// stop.
bool LineReader::TakePiece(const LinePiece &piece) {
	utf8 = piece.codePage == MemoryDocument::utf8CodePage;
	LineRecord &record = pieced.record;
	if (piece.first) {
		pieced = PiecedLine();
		record.number = piece.number;
		record.pieced = true;
		// WalkPiece adds to this count piece by piece, so it must start from 0.
		record.payloadCharacters = 0;
	}
	record.utf8 = utf8;
	if (piece.lexed) {
		// The line end is searched too, since the INVALID byte may be the line end itself.
		const size_t length = piece.length + piece.lineEndLength;
		const void *const hit = record.Invalid() ? nullptr : std::memchr(piece.styles, GedcomStyle::Invalid, length);
		const size_t invalid = hit ? static_cast<size_t>(static_cast<const char *>(hit) - piece.styles) : length;
		if (hit) {
			MarkInvalid(piece, invalid, length);
		}
		// The piece with the first INVALID byte is still walked up to it; the pieces after it are
		// not, so the fields hold what came before the fault.
		if (!record.Invalid() || hit) {
			WalkPiece(piece, std::min(invalid, piece.length));
		}
	}
	if (piece.end == PieceEnd::Lost && record.lostColumn == 0) {
		// The first character beyond what was seen: with 100 characters before the piece and 50 in
		// it, column 151. Field::Done then keeps later pieces from adding to the fields.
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
	// -1 tells a line without a level from one at level 0.
	record.levelNumber = record.level.empty() ? -1 : LevelNumberOf(record.level);
	record.xref = pieced.xrefClosed ? std::string_view(pieced.xref) : std::string_view();
	if (record.xref.empty()) {
		record.xrefColumn = 0;
	}
	record.tag = pieced.tag;
	record.invalidText = pieced.invalidText;
	// A pointer that never closed counts as no payload, as in a line read whole.
	if (record.payloadKind == PayloadKind::Pointer) {
		if (pieced.pointerClosed) {
			record.payload = pieced.payload;
			record.payloadBytes = static_cast<long long>(pieced.payload.size());
			record.payloadCharacters = CodePoints(pieced.payload.data(), pieced.payload.size(), utf8);
		} else {
			record.payloadKind = PayloadKind::None;
			record.payloadColumn = 0;
		}
	} else if (record.payloadKind == PayloadKind::Text) {
		record.payload = pieced.payload;
		// payloadBytes counted what passed, the buffer only what fitted, so a difference means
		// that text was left out.
		record.payloadCut = static_cast<long long>(pieced.payload.size()) < record.payloadBytes;
	}
	const bool more = taker->TakeLine(record);
	// The record and the buffers behind its views are replaced here, so the taker must copy what
	// it wants to keep beyond TakeLine.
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
	// In the switch, break moves past the run, while continue changes the field and looks at the
	// same run again, now under the new field.
	while (position < length && pieced.field != Field::Done) {
		const int style = styles[position];
		// Once inside a text payload, styles no longer matter: the rest of the piece is taken in
		// one go.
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
			// An id is accepted only between level and tag; a second one after it ends the walk.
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
			// The tag's own style is remembered because a run of the other tag style must end the
			// tag, even when it starts in a later piece.
			if (style == pieced.tagStyle) {
				Keep(pieced.tag, text + position, end - position, fieldKept);
			} else if (style == GedcomStyle::Default) {
				record.separatorAfterTag = true;
				pieced.field = Field::AfterTag;
				// The first separator ends the tag and belongs to no field; a text payload would
				// start right after it. With three spaces before "Bob", two are pending, and the
				// payload becomes those two and "Bob", 5 bytes.
				pieced.textColumn = column(position + 1);
				pieced.pendingSeparators = end - position - 1;
				Keep(pieced.separators, text + position + 1, end - position - 1, fieldKept);
			} else {
				pieced.field = Field::Done;
			}
			break;
		case Field::AfterTag:
			// What the extra separators are is settled by the next run: a pointer drops them, text
			// takes them as its beginning, and with nothing after them there is no payload.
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
				// The sizes come from the count, not from the buffer, which may have been cut at
				// its limit.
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
			record.payloadCharacters += CodePoints(text + position, end - position, utf8);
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
