// The cross-references of one GEDCOM stream: which ids its records define,
// and which pointers name an id that no record defines. Ids are kept by
// name with the line that first defined them; a pointer is kept only while
// its name is not defined yet, so memory grows with the number of ids and
// of the pointers still waiting for their record.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CrossReferences {
public:
	// GEDCOM 7's pointer to nothing, never a broken reference.
	static constexpr const char *voidPointer = "@VOID@";

	// Name to the line of its first definition, 0 while only pointed at.
	using Names = std::unordered_map<std::string, long long>;

	struct Pointer {
		// The entry of its name, which stays where it is while the map grows.
		const Names::value_type *name;
		long long line;
		long long column;
	};

	// An id defined at line: answers the line of an earlier definition of
	// the same id, or 0 when this is the first.
	long long Define(const std::string &name, long long line);
	// A pointer at line:column.
	void Point(const std::string &name, long long line, long long column);
	// Hands each pointer whose name no record has defined to visit, in the
	// order they came, until visit answers false.
	void VisitDangling(const std::function<bool(const Pointer &)> &visit) const;
	void Clear();

private:
	void DropResolved();

	Names definedAt;
	std::vector<Pointer> waiting;
	size_t resolvedCheckAt = 1024;
};
