#include "CrossReferences.h"

#include <algorithm>

long long CrossReferences::Define(const std::string &name, long long line) {
	long long &first = definedAt[name];
	if (first != 0) {
		return first;
	}
	first = line;
	return 0;
}

void CrossReferences::Point(const std::string &name, long long line, long long column) {
	if (name == voidPointer) {
		return;
	}
	const auto entry = definedAt.try_emplace(name, 0).first;
	if (entry->second != 0) {
		return;
	}
	waiting.push_back({&*entry, line, column});
	// Pointers ahead of their record are common (a family before its
	// FAM record); drop those whose record has come since, now and then.
	if (waiting.size() >= resolvedCheckAt) {
		DropResolved();
		resolvedCheckAt = std::max<size_t>(1024, waiting.size() * 2);
	}
}

void CrossReferences::DropResolved() {
	waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
		[](const Pointer &pointer) { return pointer.name->second != 0; }), waiting.end());
}

void CrossReferences::VisitDangling(const std::function<bool(const Pointer &)> &visit) const {
	for (const Pointer &pointer : waiting) {
		if (pointer.name->second == 0 && !visit(pointer)) {
			return;
		}
	}
}

void CrossReferences::Clear() {
	definedAt.clear();
	waiting.clear();
	resolvedCheckAt = 1024;
}
