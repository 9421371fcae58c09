// The cross-references of one GEDCOM stream: which ids its records define,
// and which pointers name an id that no record defines. Each name is kept
// once, with the line that first defined it; a pointer is kept only while
// its name is not defined yet, so memory grows with the number of ids and
// of the pointers still waiting for their record.
//
// Layout, for a few dozen bytes a name besides its characters:
// - the index: 1024 open-addressing tables, picked by the name's hash, of
//   16-byte slots that hold the name's state (the line that defined it, or
//   the number of a name still waited for) and, for a name of up to 10
//   bytes, the name itself, so that looking one up mostly touches one slot;
//   a longer name keeps there its arena offset and some bits of its hash.
//   One table grows at a time, so the old and the new index are never both
//   held whole;
// - the arena: fixed chunks holding the longer names and those waited for,
//   each with its length; a name too long for a chunk gets a block of its
//   own, mapped onto as many chunk numbers as it spans, so that a 64-bit
//   arena offset finds any name;
// - the names waited for: numbered in the order of their first pointer, each
//   with its arena offset and one bit that tells whether it got defined;
// - the waiting pointers: a byte log of (name number, line, column, what
//   the pointer expects), the first two the difference from the entry
//   before, as variable-length integers. A pointer whose record came since
//   is dropped now and then, unless the record is of a type it did not
//   expect.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CrossReferences {
public:
	// GEDCOM 7's pointer to nothing, never a broken reference.
	static constexpr std::string_view voidPointer = "@VOID@";

	struct Pointer {
		uint32_t name; // see NameOf
		long long line;
		long long column;
		// What the pointer's structure must name (0 for any record), the
		// code of the tag that holds it, and, where its name was defined,
		// the type of the record that defined it.
		unsigned char expected = 0;
		unsigned short tag = 0;
		bool defined = false;
		unsigned char actual = 0;
	};

	// Tests narrow hashMask to make names collide.
	explicit CrossReferences(uint64_t hashMask = ~uint64_t(0)) noexcept;

	// An id defined at line (from 1 to 2^40 - 1, else std::out_of_range) by
	// a record of type (0 where it is not known): answers the line of an
	// earlier definition of the same id, or 0 when this is the first, which
	// keeps its type.
	long long Define(std::string_view name, long long line, unsigned char type = 0);
	// A pointer at line:column, held by the tag of code tag, that must name
	// a record of type expected (0: of any type). Answers the type of the
	// record that its name has defined already where that is another known
	// type, else 0; a pointer whose record comes later is settled at the end.
	unsigned char Point(std::string_view name, long long line, long long column, unsigned char expected = 0,
		unsigned short tag = 0);
	// The type that a pointer already pointed at line:column must name,
	// learned later than the pointer itself: answers as Point, and never
	// makes the pointer dangle twice.
	unsigned char Expect(std::string_view name, long long line, long long column, unsigned char expected,
		unsigned short tag);
	// Hands to visit, in the order they came, until it answers false, each
	// pointer whose name no record has defined (defined false), and each
	// whose record came after it and is of another known type than expected.
	void VisitDangling(const std::function<bool(const Pointer &)> &visit) const;
	std::string_view NameOf(uint32_t name) const noexcept;
	void Clear();

private:
	static constexpr int chunkBits = 18;
	static constexpr size_t chunkSize = size_t(1) << chunkBits;
	// How many pointers may wait before the first sweep for resolved ones.
	static constexpr size_t firstResolvedCheck = 1024;

	struct Slot {
		uint64_t key;
		uint64_t state; // 0 for an empty slot
	};

	struct Table {
		std::unique_ptr<Slot[]> slots;
		// The record type of each slot's name, beside the slots so that a
		// slot stays 16 bytes; only once a name of the table has a type.
		std::unique_ptr<unsigned char[]> types;
		size_t count = 0;
		size_t used = 0;
	};

	// The type is touched only where a type is given or asked for, so that
	// an untyped lookup stays within its slot.
	struct Found {
		Slot &slot;
		Table &table;
		size_t index;
	};
	static unsigned char TypeOf(const Found &found) noexcept;
	static void SetType(const Found &found, unsigned char type);

	Found Find(std::string_view name, uint64_t stateIfNew, bool keepText, bool *added, uint64_t *arenaOffset);
	unsigned char Refer(std::string_view name, long long line, long long column, uint64_t expectation);
	void Grow(Table &table);
	uint64_t Append(std::string_view name);
	uint64_t HashOf(std::string_view name) const noexcept;
	uint64_t TagOf(const Slot &slot) const noexcept;
	std::string_view NameAt(uint64_t offset) const noexcept;
	bool IsDefined(uint64_t number) const noexcept;
	unsigned char WaitedType(uint64_t number) const noexcept;
	void Log(uint64_t number, long long line, long long column, uint64_t expectation);
	void DropResolved();

	uint64_t hashMask;

	std::unique_ptr<Table[]> tables;

	std::vector<char *> chunks; // by chunk number
	std::vector<std::unique_ptr<char[]>> blocks;
	size_t filling = 0; // the chunk that takes the next short name
	size_t fillingUsed = chunkSize;

	std::deque<uint64_t> waitedNames; // arena offsets, by name number
	std::vector<uint64_t> definedBits; // by name number
	// By name number, up to the last waited name that a typed record defined.
	std::deque<unsigned char> waitedTypes;

	std::deque<unsigned char> waiting;
	size_t waitingCount = 0;
	uint64_t lastNumber = 0;
	uint64_t lastLine = 0;
	size_t resolvedCheckAt = firstResolvedCheck;
};
