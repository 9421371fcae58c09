// The lines of a file's header, held until the header has said which
// version the file is, so that they are checked by that version's rules.
// Bounded: a header longer than the limits is not held to its end.
#pragma once

#include "LineRecord.h"

#include <cstddef>
#include <string>
#include <vector>

class HeldLines {
public:
	// A header of the standards has a few dozen lines; these leave room for
	// long notes and copyrights in CONT lines.
	static constexpr size_t maxLines = 1000;
	static constexpr size_t maxBytes = 256 * 1024;

	// Keeps a copy of the record; false, keeping nothing, when it would
	// go beyond the limits.
	bool Hold(const LineRecord &record);
	size_t Count() const noexcept { return records.size(); }
	// The held records in order, their views into the held copies.
	template <typename Visit>
	void Replay(Visit &&visit) const {
		for (const Held &held : records) {
			visit(Restored(held));
		}
	}
	void Clear() noexcept;

private:
	struct Held {
		LineRecord record;	// its views cleared
		size_t offset;		// of its fields in text, one after the other
		size_t level, xref, tag, payload;	// their lengths
	};

	LineRecord Restored(const Held &held) const noexcept;

	std::vector<Held> records;
	std::string text;
	size_t counted = 0;	// the bytes of the held lines, all of a payload in pieces
};
