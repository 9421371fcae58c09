#include "HeldLines.h"

#include <string_view>

bool HeldLines::Hold(const LineRecord &record) {
	const size_t bytes = record.level.size() + record.xref.size() + record.tag.size() + record.payload.size();
	if (records.size() >= maxLines || text.size() + bytes > maxBytes) {
		return false;
	}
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
}
