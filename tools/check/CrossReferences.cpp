#include "CrossReferences.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace {

constexpr size_t firstSlotCount = 1024;
// A slot: the record's arena offset + 1 (0 is an empty slot) in the low
// bits, the low bits of the name's hash above them.
constexpr int offsetBits = 44;
constexpr uint64_t offsetMask = (uint64_t(1) << offsetBits) - 1;
// A record's state: the line that defined the name, or this flag and the
// number of a name that pointers wait for.
constexpr uint64_t waitedFlag = uint64_t(1) << 63;
constexpr size_t stateSize = sizeof(uint64_t);
constexpr size_t longestVarint = 10;

uint64_t Load64(const char *at) noexcept {
	uint64_t value = 0;
	std::memcpy(&value, at, sizeof(value));
	return value;
}

// The high half of a * b: a slot among any number of them from the hash's
// high bits, so that the index may grow by half rather than double.
uint64_t MultiplyHigh(uint64_t a, uint64_t b) noexcept {
#ifdef __SIZEOF_INT128__
	__extension__ using Wide = unsigned __int128;
	return static_cast<uint64_t>((static_cast<Wide>(a) * b) >> 64);
#else
	const uint64_t aLow = a & 0xffffffffu;
	const uint64_t aHigh = a >> 32;
	const uint64_t bLow = b & 0xffffffffu;
	const uint64_t bHigh = b >> 32;
	const uint64_t cross = ((aLow * bLow) >> 32) + ((aHigh * bLow) & 0xffffffffu) + aLow * bHigh;
	return aHigh * bHigh + ((aHigh * bLow) >> 32) + (cross >> 32);
#endif
}

void Prefetch(const void *at) noexcept {
#if defined(__GNUC__)
	__builtin_prefetch(at, 1);
#else
	static_cast<void>(at);
#endif
}

uint64_t Zigzag(uint64_t difference) noexcept {
	return (difference << 1) ^ (0 - (difference >> 63));
}

uint64_t Unzigzag(uint64_t coded) noexcept {
	return (coded >> 1) ^ (0 - (coded & 1));
}

size_t PutVarint(char *out, uint64_t value) noexcept {
	size_t count = 0;
	while (value >= 0x80) {
		out[count++] = static_cast<char>((value & 0x7f) | 0x80);
		value >>= 7;
	}
	out[count++] = static_cast<char>(value);
	return count;
}

template <typename Output>
void PutVarint(Output &out, uint64_t value) {
	while (value >= 0x80) {
		*out++ = static_cast<unsigned char>((value & 0x7f) | 0x80);
		value >>= 7;
	}
	*out++ = static_cast<unsigned char>(value);
}

template <typename Input>
uint64_t GetVarint(Input &in) noexcept {
	uint64_t value = 0;
	for (int shift = 0;; shift += 7) {
		const unsigned char byte = *in++;
		value |= static_cast<uint64_t>(byte & 0x7f) << shift;
		if (byte < 0x80) {
			return value;
		}
	}
}

}

CrossReferences::CrossReferences(uint64_t hashMask_) noexcept : hashMask(hashMask_) {
}

// Eight bytes at a time, then a final mix so that the high bits, which
// pick the slot, and the low bits kept in it depend on every byte.
uint64_t CrossReferences::HashOf(std::string_view name) const noexcept {
	uint64_t hash = 0x9e3779b97f4a7c15ull ^ name.size();
	const char *at = name.data();
	size_t left = name.size();
	for (; left >= 8; at += 8, left -= 8) {
		hash = (hash ^ Load64(at)) * 0xbf58476d1ce4e5b9ull;
		hash ^= hash >> 31;
	}
	uint64_t tail = 0;
	std::memcpy(&tail, at, left);
	hash = (hash ^ tail) * 0x94d049bb133111ebull;
	hash ^= hash >> 33;
	hash *= 0xff51afd7ed558ccdull;
	hash ^= hash >> 33;
	return hash & hashMask;
}

char *CrossReferences::RecordAt(uint64_t offset) const noexcept {
	return chunks[static_cast<size_t>(offset >> chunkBits)].base + (offset & (chunkSize - 1));
}

std::string_view CrossReferences::NameAt(uint64_t offset) const noexcept {
	const unsigned char *at = reinterpret_cast<const unsigned char *>(RecordAt(offset) + stateSize);
	const uint64_t length = GetVarint(at);
	return std::string_view(reinterpret_cast<const char *>(at), static_cast<size_t>(length));
}

std::string_view CrossReferences::NameOf(uint32_t name) const noexcept {
	return NameAt(waitedNames[name]);
}

// Answers the arena offset of name's record, adding it with stateIfNew
// when there is none yet.
uint64_t CrossReferences::Find(std::string_view name, uint64_t hash, uint64_t stateIfNew, bool *added) {
	if ((nameCount + 1) * 4 > slotCount * 3) {
		Grow();
	}
	const uint64_t hashBits = hash << offsetBits;
	size_t index = static_cast<size_t>(MultiplyHigh(hash, slotCount));
	for (;;) {
		const uint64_t slot = slots[index];
		if (slot == 0) {
			break;
		}
		if ((slot & ~offsetMask) == hashBits && NameAt((slot & offsetMask) - 1) == name) {
			*added = false;
			return (slot & offsetMask) - 1;
		}
		if (++index == slotCount) {
			index = 0;
		}
	}
	const uint64_t offset = Append(name, stateIfNew);
	slots[index] = hashBits | (offset + 1);
	nameCount++;
	*added = true;
	return offset;
}

// Short records fill chunks one after another; a long one gets an exact
// block, so that no chunk is left mostly empty for it.
uint64_t CrossReferences::Append(std::string_view name, uint64_t state) {
	char header[stateSize + longestVarint];
	std::memcpy(header, &state, stateSize);
	const size_t headerSize = stateSize + PutVarint(header + stateSize, name.size());
	const size_t size = headerSize + name.size();
	const size_t spans = size > chunkSize / 16 ? (size - 1) / chunkSize + 1 : 1;
	const bool ownBlock = size > chunkSize / 16;
	const bool newChunk = ownBlock || !hasFilling || chunks[filling].used + size > chunkSize;
	if (newChunk && chunks.size() + spans > (offsetMask >> chunkBits)) {
		throw std::length_error("the cross-reference names take more than 16 TiB");
	}
	char *record = nullptr;
	uint64_t offset = 0;
	if (newChunk) {
		blocks.emplace_back(new char[ownBlock ? size : chunkSize]);
		record = blocks.back().get();
		offset = static_cast<uint64_t>(chunks.size()) << chunkBits;
		if (!ownBlock) {
			filling = chunks.size();
			hasFilling = true;
		}
		for (size_t span = 0; span < spans; span++) {
			chunks.push_back({record + span * chunkSize, span == 0 && ownBlock ? size : 0});
		}
	} else {
		offset = (static_cast<uint64_t>(filling) << chunkBits) + chunks[filling].used;
		record = chunks[filling].base + chunks[filling].used;
	}
	if (!ownBlock) {
		chunks[filling].used += size;
	}
	std::memcpy(record, header, headerSize);
	std::memcpy(record + headerSize, name.data(), name.size());
	return offset;
}

// Frees the old index before the new one is made, and fills the new one
// from the arena, which holds every name once. The records go in by
// batches whose slots are fetched ahead, since nearly every one is a cache
// miss.
void CrossReferences::Grow() {
	const size_t count = std::max(firstSlotCount, slotCount + slotCount / 2);
	slots.reset();
	slotCount = 0;
	slots.reset(new uint64_t[count]());
	slotCount = count;
	constexpr size_t batchSize = 16;
	uint64_t offsets[batchSize];
	uint64_t hashes[batchSize];
	size_t batched = 0;
	auto placeBatch = [&] {
		for (size_t i = 0; i < batched; i++) {
			Place(offsets[i], hashes[i]);
		}
		batched = 0;
	};
	for (size_t number = 0; number < chunks.size(); number++) {
		const Chunk &chunk = chunks[number];
		const uint64_t first = static_cast<uint64_t>(number) << chunkBits;
		for (size_t at = 0; at < chunk.used;) {
			const std::string_view name = NameAt(first + at);
			offsets[batched] = first + at;
			hashes[batched] = HashOf(name);
			Prefetch(&slots[static_cast<size_t>(MultiplyHigh(hashes[batched], slotCount))]);
			if (++batched == batchSize) {
				placeBatch();
			}
			at = static_cast<size_t>(name.data() + name.size() - chunk.base);
		}
	}
	placeBatch();
}

void CrossReferences::Place(uint64_t offset, uint64_t hash) noexcept {
	size_t index = static_cast<size_t>(MultiplyHigh(hash, slotCount));
	while (slots[index] != 0) {
		if (++index == slotCount) {
			index = 0;
		}
	}
	slots[index] = (hash << offsetBits) | (offset + 1);
}

bool CrossReferences::IsDefined(uint64_t number) const noexcept {
	return (definedBits[static_cast<size_t>(number / 64)] >> (number % 64)) & 1;
}

long long CrossReferences::Define(std::string_view name, long long line) {
	bool added = false;
	const uint64_t offset = Find(name, HashOf(name), static_cast<uint64_t>(line) & ~waitedFlag, &added);
	if (added) {
		return 0;
	}
	char *const record = RecordAt(offset);
	const uint64_t state = Load64(record);
	if ((state & waitedFlag) == 0) {
		return static_cast<long long>(state);
	}
	const uint64_t number = state & ~waitedFlag;
	definedBits[static_cast<size_t>(number / 64)] |= uint64_t(1) << (number % 64);
	const uint64_t defined = static_cast<uint64_t>(line) & ~waitedFlag;
	std::memcpy(record, &defined, stateSize);
	return 0;
}

void CrossReferences::Point(std::string_view name, long long line, long long column) {
	if (name == voidPointer) {
		return;
	}
	const uint64_t next = waitedNames.size();
	if (next > std::numeric_limits<uint32_t>::max()) {
		throw std::length_error("more than 4294967296 names are waited for");
	}
	bool added = false;
	const uint64_t offset = Find(name, HashOf(name), waitedFlag | next, &added);
	if (added) {
		waitedNames.push_back(offset);
		if (next % 64 == 0) {
			definedBits.push_back(0);
		}
		Log(next, line, column);
		return;
	}
	const uint64_t state = Load64(RecordAt(offset));
	if ((state & waitedFlag) != 0) {
		Log(state & ~waitedFlag, line, column);
	}
}

void CrossReferences::AddPiece(std::string_view piece) {
	pieces.append(piece);
}

long long CrossReferences::DefinePieces(long long line) {
	const std::string name = std::move(pieces);
	pieces.clear();
	return Define(name, line);
}

void CrossReferences::PointPieces(long long line, long long column) {
	const std::string name = std::move(pieces);
	pieces.clear();
	Point(name, line, column);
}

// A waiting pointer: its name number and line as differences from the
// entry before, and its column.
void CrossReferences::Log(uint64_t number, long long line, long long column) {
	auto out = std::back_inserter(waiting);
	PutVarint(out, Zigzag(number - lastNumber));
	PutVarint(out, Zigzag(static_cast<uint64_t>(line) - lastLine));
	PutVarint(out, static_cast<uint64_t>(column));
	lastNumber = number;
	lastLine = static_cast<uint64_t>(line);
	waitingCount++;
	// Pointers ahead of their record are common (a family before its
	// FAM record); drop those whose record has come since, now and then.
	if (waitingCount >= resolvedCheckAt) {
		DropResolved();
		resolvedCheckAt = std::max(firstResolvedCheck, waitingCount * 2);
	}
}

// Rewrites the log in place. The writer never overtakes the reader: an
// entry kept after dropped ones takes the sum of their differences and its
// own, which needs at most one byte more than the largest of them, while
// each dropped entry gave up at least three.
void CrossReferences::DropResolved() {
	auto in = waiting.cbegin();
	auto out = waiting.begin();
	uint64_t number = 0;
	uint64_t line = 0;
	uint64_t keptNumber = 0;
	uint64_t keptLine = 0;
	size_t kept = 0;
	while (in != waiting.cend()) {
		number += Unzigzag(GetVarint(in));
		line += Unzigzag(GetVarint(in));
		const uint64_t column = GetVarint(in);
		if (IsDefined(number)) {
			continue;
		}
		PutVarint(out, Zigzag(number - keptNumber));
		PutVarint(out, Zigzag(line - keptLine));
		PutVarint(out, column);
		keptNumber = number;
		keptLine = line;
		kept++;
	}
	waiting.erase(out, waiting.end());
	waitingCount = kept;
	lastNumber = keptNumber;
	lastLine = keptLine;
}

void CrossReferences::VisitDangling(const std::function<bool(const Pointer &)> &visit) const {
	uint64_t number = 0;
	uint64_t line = 0;
	for (auto in = waiting.cbegin(); in != waiting.cend();) {
		number += Unzigzag(GetVarint(in));
		line += Unzigzag(GetVarint(in));
		const uint64_t column = GetVarint(in);
		if (!IsDefined(number) &&
			!visit({static_cast<uint32_t>(number), static_cast<long long>(line), static_cast<long long>(column)})) {
			return;
		}
	}
}

// Gives the memory back: the next file may be a small one.
void CrossReferences::Clear() {
	std::vector<Chunk>().swap(chunks);
	std::vector<std::unique_ptr<char[]>>().swap(blocks);
	hasFilling = false;
	filling = 0;
	slots.reset();
	slotCount = 0;
	nameCount = 0;
	std::deque<uint64_t>().swap(waitedNames);
	std::vector<uint64_t>().swap(definedBits);
	std::deque<unsigned char>().swap(waiting);
	waitingCount = 0;
	lastNumber = 0;
	lastLine = 0;
	resolvedCheckAt = firstResolvedCheck;
	std::string().swap(pieces);
}
