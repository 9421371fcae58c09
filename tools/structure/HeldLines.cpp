#include "HeldLines.h"

#include "SoundFields.h"

#include <string_view>

bool HeldLines::Hold(const LineRecord &record) {
	// A payload in pieces counts all its bytes, though only its beginning is
	// kept, so that the limit falls on the same line in any window.
	const size_t bytes = record.level.size() + record.xref.size() + record.tag.size() + SoundFields::PayloadBytes(record);
	if (records.size() >= maxLines || counted + bytes > maxBytes) {
		return false;
	}
	counted += bytes;
	Held held{record, text.size(), record.level.size(), record.xref.size(), record.tag.size(), record.payload.size()};
	held.record.level = held.record.xref = held.record.tag = held.record.payload = std::string_view();
	text.append(record.level).append(record.xref).append(record.tag).append(record.payload);
	records.push_back(held);
	return true;
}

LineRecord HeldLines::Restored(const Held &held) const noexcept {
	const std::string_view all(text);
	LineRecord record = held.record;
	size_t at = held.offset;
	const auto next = [&all, &at](size_t length) {
		const std::string_view field = all.substr(at, length);
		at += length;
		return field;
	};
	record.level = next(held.level);
	record.xref = next(held.xref);
	record.tag = next(held.tag);
	record.payload = next(held.payload);
	return record;
}

void HeldLines::Clear() noexcept {
	records.clear();
	text.clear();
	counted = 0;
}
