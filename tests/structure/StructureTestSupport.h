// Runs the structure check over literal GEDCOM text, with a map of record
// types standing in for the checker's cross-reference store, and gives the
// findings as "line:column rule: message" in the order reported.
#pragma once

#include "PointerTypes.h"
#include "StructureCheck.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace StructureTest {

// Keeps each record's type and each pointer, and settles them at the end:
// a pointer to a record of another type is a finding.
class MapPointerTypes final : public PointerTypes {
public:
	void Record(std::string_view xref, unsigned char recordType, long long line) override;
	void Pointer(std::string_view pointer, unsigned char expectedRecordType, unsigned short pointerTag, long long line,
		long long column) override;
	void Settle(FindingReport &report);
	size_t RecordCount() const noexcept { return types.size(); }

private:
	struct Waiting {
		std::string pointer;
		unsigned char expected;
		unsigned short tag;
		long long line;
		long long column;
	};
	std::map<std::string, unsigned char, std::less<>> types;
	std::vector<Waiting> pointers;
};

struct Checked {
	std::vector<std::string> findings;
	StructureVerdict verdict;
};

// text is one file; its lines split by LiteralLines.
Checked Check(const std::string &text, StructureOptions options = {});

// "line:column rule: message".
std::string Shown(const Finding &finding);

}
