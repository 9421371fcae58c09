#include "CrossReferences.h"

#include "PointerLog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace {

// A slot's state: the line that defined the name, or the waited flag and
// the name's number; then the name's kind: 0 for an empty slot, 1 + its
// length for a name kept in the slot (its 9th and 10th bytes here, the
// first 8 in the key), or arenaKind for one whose key is its hash tag and
// arena offset.
constexpr int valueBits = 40;
constexpr uint64_t valueMask = (uint64_t(1) << valueBits) - 1;
constexpr int extraShift = 40;
constexpr int kindShift = 56;
constexpr uint64_t kindMask = uint64_t(15) << kindShift;
constexpr uint64_t arenaKind = kindMask;
constexpr uint64_t identityMask = kindMask | (uint64_t(0xffff) << extraShift);
constexpr uint64_t waitedFlag = uint64_t(1) << 63;
constexpr size_t longestInline = 10;

constexpr int tableBits = 10;
constexpr size_t tableCount = size_t(1) << tableBits;
constexpr size_t firstTableSlots = 8;
// The low bits of the hash pick the slot within a table, the high bits the
// table; a table of more than 2^20 slots (some 800 million names in all)
// spreads its names less evenly, still correctly.
constexpr int tagBits = 20;
constexpr uint64_t tagMask = (uint64_t(1) << tagBits) - 1;
constexpr int offsetBits = 64 - tagBits;
constexpr uint64_t offsetMask = (uint64_t(1) << offsetBits) - 1;
constexpr size_t longestVarint = 10;

// Copies what may be an empty view with no data.
void CopyBytes(void *to, const char *from, size_t count) noexcept {
	if (count > 0) {
		std::memcpy(to, from, count);
	}
}

size_t Home(uint64_t tag, size_t count) noexcept {
	return static_cast<size_t>((tag * count) >> tagBits);
}

// The key and identity bits of a name short enough for its slot.
void InlineName(std::string_view name, uint64_t *key, uint64_t *identity) noexcept {
	*key = 0;
	CopyBytes(key, name.data(), std::min<size_t>(name.size(), sizeof(*key)));
	uint64_t extra = 0;
	for (size_t at = sizeof(*key); at < name.size(); at++) {
		extra |= static_cast<uint64_t>(static_cast<unsigned char>(name[at])) << (8 * (at - sizeof(*key)));
	}
	*identity = (static_cast<uint64_t>(name.size() + 1) << kindShift) | (extra << extraShift);
}

uint64_t Load64(const char *at) noexcept {
	uint64_t value = 0;
	std::memcpy(&value, at, sizeof(value));
	return value;
}

}

using namespace PointerLog;

CrossReferences::CrossReferences(uint64_t hashMask_) noexcept : hashMask(hashMask_) {
}

// Eight bytes at a time, then a final mix so that the high bits, which
// pick the table, and the low bits, which pick the slot, depend on every
// byte.
uint64_t CrossReferences::HashOf(std::string_view name) const noexcept {
	uint64_t hash = 0x9e3779b97f4a7c15ull ^ name.size();
	const char *at = name.data();
	size_t left = name.size();
	for (; left >= 8; at += 8, left -= 8) {
		hash = (hash ^ Load64(at)) * 0xbf58476d1ce4e5b9ull;
		hash ^= hash >> 31;
	}
	uint64_t tail = 0;
	CopyBytes(&tail, at, left);
	hash = (hash ^ tail) * 0x94d049bb133111ebull;
	hash ^= hash >> 33;
	hash *= 0xff51afd7ed558ccdull;
	hash ^= hash >> 33;
	return hash & hashMask;
}

uint64_t CrossReferences::TagOf(const Slot &slot) const noexcept {
	if ((slot.state & kindMask) == arenaKind) {
		return slot.key >> offsetBits;
	}
	char text[longestInline];
	const size_t length = static_cast<size_t>((slot.state & kindMask) >> kindShift) - 1;
	std::memcpy(text, &slot.key, sizeof(slot.key));
	for (size_t at = sizeof(slot.key); at < length; at++) {
		text[at] = static_cast<char>((slot.state >> (extraShift + 8 * (at - sizeof(slot.key)))) & 0xff);
	}
	return HashOf(std::string_view(text, length)) & tagMask;
}

std::string_view CrossReferences::NameAt(uint64_t offset) const noexcept {
	const unsigned char *at =
		reinterpret_cast<const unsigned char *>(chunks[static_cast<size_t>(offset >> chunkBits)] + (offset & (chunkSize - 1)));
	const uint64_t length = GetVarint(at);
	return std::string_view(reinterpret_cast<const char *>(at), static_cast<size_t>(length));
}

std::string_view CrossReferences::NameOf(uint32_t name) const noexcept {
	return NameAt(waitedNames[name]);
}

// Answers name's slot and type, adding it with stateIfNew when there is
// none yet; then *arenaOffset tells where its text is, when it went to the
// arena (always with keepText).
CrossReferences::Found CrossReferences::Find(std::string_view name, uint64_t stateIfNew, bool keepText, bool *added,
	uint64_t *arenaOffset) {
	if (!tables) {
		tables.reset(new Table[tableCount]);
	}
	const uint64_t hash = HashOf(name);
	Table &table = tables[static_cast<size_t>(hash >> (64 - tableBits))];
	if ((table.used + 1) * 4 > table.count * 3) {
		Grow(table);
	}
	const uint64_t tag = hash & tagMask;
	const bool inlined = name.size() <= longestInline;
	uint64_t key = 0;
	uint64_t identity = arenaKind;
	if (inlined) {
		InlineName(name, &key, &identity);
	}
	size_t index = Home(tag, table.count);
	for (;;) {
		Slot &slot = table.slots[index];
		if (slot.state == 0) {
			break;
		}
		if (inlined ? slot.key == key && (slot.state & identityMask) == identity
					: (slot.state & kindMask) == arenaKind && (slot.key >> offsetBits) == tag &&
						NameAt(slot.key & offsetMask) == name) {
			*added = false;
			return {slot, table, index};
		}
		if (++index == table.count) {
			index = 0;
		}
	}
	const uint64_t offset = !inlined || keepText ? Append(name) : 0;
	Slot &slot = table.slots[index];
	slot.key = inlined ? key : (tag << offsetBits) | offset;
	slot.state = identity | stateIfNew;
	table.used++;
	*added = true;
	*arenaOffset = offset;
	return {slot, table, index};
}

// Short names fill chunks one after another; a long one gets an exact
// block, so that no chunk is left mostly empty for it.
uint64_t CrossReferences::Append(std::string_view name) {
	char header[longestVarint];
	char *headerEnd = header;
	PutVarint(headerEnd, name.size());
	const size_t headerSize = static_cast<size_t>(headerEnd - header);
	const size_t size = headerSize + name.size();
	const bool ownBlock = size > chunkSize / 16;
	if (ownBlock || fillingUsed + size > chunkSize) {
		const size_t spans = ownBlock ? (size - 1) / chunkSize + 1 : 1;
		if (chunks.size() + spans > (offsetMask >> chunkBits)) {
			throw std::length_error("the cross-reference names take more than 16 TiB");
		}
		blocks.emplace_back(new char[ownBlock ? size : chunkSize]);
		char *const base = blocks.back().get();
		const size_t first = chunks.size();
		for (size_t span = 0; span < spans; span++) {
			chunks.push_back(base + span * chunkSize);
		}
		if (ownBlock) {
			std::memcpy(base, header, headerSize);
			CopyBytes(base + headerSize, name.data(), name.size());
			return static_cast<uint64_t>(first) << chunkBits;
		}
		filling = first;
		fillingUsed = 0;
	}
	char *const record = chunks[filling] + fillingUsed;
	std::memcpy(record, header, headerSize);
	CopyBytes(record + headerSize, name.data(), name.size());
	const uint64_t offset = (static_cast<uint64_t>(filling) << chunkBits) + fillingUsed;
	fillingUsed += size;
	return offset;
}

// One table of the 1024 at a time, so the old slots held besides the new
// are a small part of the index.
void CrossReferences::Grow(Table &table) {
	const size_t count = std::max(firstTableSlots, table.count + table.count / 2);
	std::unique_ptr<Slot[]> grown(new Slot[count]());
	std::unique_ptr<unsigned char[]> grownTypes(table.types ? new unsigned char[count]() : nullptr);
	for (size_t old = 0; old < table.count; old++) {
		const Slot &slot = table.slots[old];
		if (slot.state == 0) {
			continue;
		}
		size_t index = Home(TagOf(slot), count);
		while (grown[index].state != 0) {
			if (++index == count) {
				index = 0;
			}
		}
		grown[index] = slot;
		if (grownTypes) {
			grownTypes[index] = table.types[old];
		}
	}
	table.slots = std::move(grown);
	table.types = std::move(grownTypes);
	table.count = count;
}

unsigned char CrossReferences::TypeOf(const Found &found) noexcept {
	return found.table.types ? found.table.types[found.index] : 0;
}

void CrossReferences::SetType(const Found &found, unsigned char type) {
	if (type == 0) {
		return;
	}
	if (!found.table.types) {
		found.table.types.reset(new unsigned char[found.table.count]());
	}
	found.table.types[found.index] = type;
}

unsigned char CrossReferences::WaitedType(uint64_t number) const noexcept {
	return number < waitedTypes.size() ? waitedTypes[static_cast<size_t>(number)] : 0;
}

bool CrossReferences::IsDefined(uint64_t number) const noexcept {
	return (definedBits[static_cast<size_t>(number / 64)] >> (number % 64)) & 1;
}

long long CrossReferences::Define(std::string_view name, long long line, unsigned char type) {
	if (line < 1 || static_cast<uint64_t>(line) > valueMask) {
		throw std::out_of_range("an id's line number out of range: " + std::to_string(line));
	}
	bool added = false;
	uint64_t offset = 0;
	const Found found = Find(name, static_cast<uint64_t>(line), false, &added, &offset);
	Slot &slot = found.slot;
	if (added) {
		SetType(found, type);
		return 0;
	}
	if ((slot.state & waitedFlag) == 0) {
		return static_cast<long long>(slot.state & valueMask);
	}
	const uint64_t number = slot.state & valueMask;
	definedBits[static_cast<size_t>(number / 64)] |= uint64_t(1) << (number % 64);
	if (type != 0) {
		if (waitedTypes.size() <= number) {
			waitedTypes.resize(static_cast<size_t>(number) + 1);
		}
		waitedTypes[static_cast<size_t>(number)] = type;
	}
	SetType(found, type);
	slot.state = (slot.state & identityMask) | static_cast<uint64_t>(line);
	return 0;
}


unsigned char CrossReferences::Point(std::string_view name, long long line, long long column, unsigned char expected,
	unsigned short tag) {
	return Refer(name, line, column, Expectation(expected, tag, false));
}

unsigned char CrossReferences::Expect(std::string_view name, long long line, long long column, unsigned char expected,
	unsigned short tag) {
	return expected == 0 ? 0 : Refer(name, line, column, Expectation(expected, tag, true));
}

unsigned char CrossReferences::Refer(std::string_view name, long long line, long long column, uint64_t expectation) {
	if (name == voidPointer) {
		return 0;
	}
	const uint64_t next = waitedNames.size();
	if (next > std::numeric_limits<uint32_t>::max()) {
		throw std::length_error("more than 4294967296 names are waited for");
	}
	bool added = false;
	uint64_t offset = 0;
	const Found found = Find(name, waitedFlag | next, true, &added, &offset);
	if (added) {
		waitedNames.push_back(offset);
		if (next % 64 == 0) {
			definedBits.push_back(0);
		}
		Log(next, line, column, expectation);
	} else if ((found.slot.state & waitedFlag) != 0) {
		Log(found.slot.state & valueMask, line, column, expectation);
	} else if (ExpectedOf(expectation) != 0) {
		return Mistyped(ExpectedOf(expectation), TypeOf(found));
	}
	return 0;
}

// Gives the memory back: the next file may be a small one.
void CrossReferences::Clear() {
	tables.reset();
	std::vector<char *>().swap(chunks);
	std::vector<std::unique_ptr<char[]>>().swap(blocks);
	filling = 0;
	fillingUsed = chunkSize;
	std::deque<uint64_t>().swap(waitedNames);
	std::vector<uint64_t>().swap(definedBits);
	std::deque<unsigned char>().swap(waitedTypes);
	std::deque<unsigned char>().swap(waiting);
	waitingCount = 0;
	lastNumber = 0;
	lastLine = 0;
	resolvedCheckAt = firstResolvedCheck;
}
