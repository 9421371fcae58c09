#include "CrossReferences.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t firstCapacity = 1024;

// FNV-1a, then a final mix so that the low bits, which pick the slot,
// depend on every byte.
uint64_t HashOf(std::string_view name) noexcept {
	uint64_t hash = 14695981039346656037ull;
	for (const char ch : name) {
		hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
	}
	hash ^= hash >> 33;
	hash *= 0xff51afd7ed558ccdull;
	hash ^= hash >> 33;
	return hash;
}

}

std::string_view CrossReferences::NameOf(uint32_t name) const noexcept {
	return TextOf(slots[slotOf[name]]);
}

std::string_view CrossReferences::TextOf(const Slot &slot) const noexcept {
	if (slot.length <= inlineLength) {
		return std::string_view(slot.text, slot.length);
	}
	uint64_t start = 0;
	std::memcpy(&start, slot.text, sizeof(start));
	return std::string_view(longNames).substr(start, slot.length);
}

CrossReferences::Slot &CrossReferences::Find(std::string_view name) {
	if ((slotOf.size() + 1) * 4 > slots.size() * 3) {
		Grow();
	}
	const uint64_t hash = HashOf(name);
	const size_t mask = slots.size() - 1;
	for (size_t index = hash & mask;; index = (index + 1) & mask) {
		Slot &slot = slots[index];
		if (slot.name == 0) {
			slot.length = static_cast<uint32_t>(name.size());
			slot.name = static_cast<uint32_t>(slotOf.size()) + 1;
			if (name.size() <= inlineLength) {
				std::memcpy(slot.text, name.data(), name.size());
			} else {
				const uint64_t start = longNames.size();
				std::memcpy(slot.text, &start, sizeof(start));
				longNames.append(name);
			}
			slotOf.push_back(static_cast<uint32_t>(index));
			return slot;
		}
		if (slot.length == name.size() && TextOf(slot) == name) {
			return slot;
		}
	}
}

void CrossReferences::Grow() {
	std::vector<Slot> old(std::max(firstCapacity, slots.size() * 2));
	old.swap(slots);
	const size_t mask = slots.size() - 1;
	for (const Slot &slot : old) {
		if (slot.name == 0) {
			continue;
		}
		size_t index = HashOf(TextOf(slot)) & mask;
		while (slots[index].name != 0) {
			index = (index + 1) & mask;
		}
		slots[index] = slot;
		slotOf[slot.name - 1] = static_cast<uint32_t>(index);
	}
}

long long CrossReferences::Define(std::string_view name, long long line) {
	Slot &slot = Find(name);
	if (slot.definedAt != 0) {
		return slot.definedAt;
	}
	slot.definedAt = line;
	return 0;
}

void CrossReferences::Point(std::string_view name, long long line, long long column) {
	if (name == voidPointer) {
		return;
	}
	const Slot &slot = Find(name);
	if (slot.definedAt != 0) {
		return;
	}
	waiting.push_back({slot.name - 1, line, column});
	// Pointers ahead of their record are common (a family before its
	// FAM record); drop those whose record has come since, now and then.
	if (waiting.size() >= resolvedCheckAt) {
		DropResolved();
		resolvedCheckAt = std::max(firstResolvedCheck, waiting.size() * 2);
	}
}

void CrossReferences::DropResolved() {
	waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
		[this](const Pointer &pointer) { return slots[slotOf[pointer.name]].definedAt != 0; }), waiting.end());
}

void CrossReferences::VisitDangling(const std::function<bool(const Pointer &)> &visit) const {
	for (const Pointer &pointer : waiting) {
		if (slots[slotOf[pointer.name]].definedAt == 0 && !visit(pointer)) {
			return;
		}
	}
}

void CrossReferences::Clear() {
	slots.clear();
	slotOf.clear();
	longNames.clear();
	waiting.clear();
	resolvedCheckAt = firstResolvedCheck;
}
