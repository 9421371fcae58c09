// Which fields of a line record a check may read: on a line that the lexer
// shows INVALID, those that lie wholly before the place where it broke.
#pragma once

#include "LineRecord.h"

#include <cstddef>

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
