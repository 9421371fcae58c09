// The cross-references of one GEDCOM stream: which ids its records define,
// and which pointers name an id that no record defines. Each name is kept
// once, with the line that first defined it; a pointer is kept only while
// its name is not defined yet, so memory grows with the number of ids and
// of the pointers still waiting for their record. The names live in an
// open-addressing table whose slots hold short names themselves, so that
// looking one up mostly touches a single slot.
#pragma once

#include <cstdint>
#include <functional>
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
	};

	// An id defined at line: answers the line of an earlier definition of
	// the same id, or 0 when this is the first.
	long long Define(std::string_view name, long long line);
	// A pointer at line:column.
	void Point(std::string_view name, long long line, long long column);
	// Hands each pointer whose name no record has defined to visit, in the
	// order they came, until visit answers false.
	void VisitDangling(const std::function<bool(const Pointer &)> &visit) const;
	std::string_view NameOf(uint32_t name) const noexcept;
	void Clear();

private:
	static constexpr size_t inlineLength = 16;
	// How many pointers may wait before the first sweep for resolved ones.
	static constexpr size_t firstResolvedCheck = 1024;

	// 32 bytes: most ids fit; a longer name keeps here where it starts in
	// longNames.
	struct Slot {
		long long definedAt = 0;
		uint32_t name = 0; // 1 + the name's number; 0 for an empty slot
		uint32_t length = 0;
		char text[inlineLength] = {};
	};

	Slot &Find(std::string_view name);
	void Grow();
	std::string_view TextOf(const Slot &slot) const noexcept;
	void DropResolved();

	std::vector<Slot> slots;
	// Per name number, the slot that holds it now; one entry per slot in use.
	std::vector<uint32_t> slotOf;
	std::string longNames;
	std::vector<Pointer> waiting;
	size_t resolvedCheckAt = firstResolvedCheck;
};
