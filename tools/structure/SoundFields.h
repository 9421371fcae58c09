// Which fields of a line record a check may read: on a line that the lexer
// shows INVALID, those that lie wholly before the place where it broke.
#pragma once

#include "LineRecord.h"

#include <cstddef>
#include <string_view>

namespace SoundFields {

// The field at column, length characters long.
inline bool Sound(const LineRecord &record, long long column, size_t length) noexcept {
	return !record.Invalid() || record.invalidColumn > column + static_cast<long long>(length);
}

inline bool Level(const LineRecord &record) noexcept {
	return record.levelNumber >= 0 && Sound(record, record.levelColumn, record.level.size());
}

inline bool Tag(const LineRecord &record) noexcept {
	return !record.tag.empty() && Sound(record, record.tagColumn, record.tag.size());
}

inline bool Xref(const LineRecord &record) noexcept {
	return !record.xref.empty() && Sound(record, record.xrefColumn, record.xref.size());
}

// A line longer than the stream's window comes in pieces, and the line
// reader keeps at least this much of its payload; the checks judge the form
// of a payload by no more than this, so that a line gives the same findings
// whole and in pieces. A longer payload counts by its length alone.
constexpr size_t judgedPayloadBytes = 4096;

// All of the payload's bytes, also of a payload in pieces.
inline size_t PayloadBytes(const LineRecord &record) noexcept {
	return record.pieced ? static_cast<size_t>(record.payloadBytes) : record.payload.size();
}

inline bool Judged(const LineRecord &record) noexcept {
	return PayloadBytes(record) <= judgedPayloadBytes;
}

// What of the payload a check may read: its first judgedPayloadBytes.
inline std::string_view JudgedText(const LineRecord &record) noexcept {
	return record.payload.substr(0, judgedPayloadBytes);
}

// Text runs to the line's end, so only a sound line has it whole; a pointer
// is whole when the line broke after it.
inline bool Payload(const LineRecord &record) noexcept {
	if (record.lostColumn != 0) {
		return false;
	}
	if (record.payloadKind == PayloadKind::Pointer) {
		return Sound(record, record.payloadColumn, record.payload.size());
	}
	return !record.Invalid();
}

}
