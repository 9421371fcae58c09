/*
 * Runs the structure check over a text held in memory and returns its findings as strings, with
 * the verdict. Lines go through the check one by one; pointers and record types gather in a map
 * meanwhile and are compared after the last line, so their findings follow the others.
 */
#include "StructureTestSupport.h"

#include "LiteralLines.h"

namespace StructureTest {

namespace {

class Collected final : public FindingReport {
public:
	void Report(Finding finding) override { findings.push_back(Shown(finding)); }
	std::vector<std::string> findings;
};

}

void MapPointerTypes::Record(std::string_view xref, unsigned char recordType, long long) {
	// emplace keeps the first type when an id occurs twice.
	types.emplace(std::string(xref), recordType);
}

void MapPointerTypes::Pointer(std::string_view pointer, unsigned char expectedRecordType, unsigned short pointerTag,
	long long line, long long column) {
	pointers.push_back({std::string(pointer), expectedRecordType, pointerTag, line, column});
}

void MapPointerTypes::Settle(FindingReport &report) {
	for (const Waiting &waiting : pointers) {
		const auto found = types.find(waiting.pointer);
		// A pointer to an id without a record passes here; only a wrong type is reported.
		if (found != types.end() && found->second != waiting.expected) {
			Finding finding;
			finding.kind = FindingKind::PointerType;
			finding.line = waiting.line;
			finding.column = waiting.column;
			finding.message = PointerTypeMessage(waiting.tag, waiting.pointer, found->second, waiting.expected);
			report.Report(std::move(finding));
		}
	}
	types.clear();
	pointers.clear();
}

Checked Check(const std::string &text, StructureOptions options) {
	Collected collected;
	MapPointerTypes pointerTypes;
	StructureCheck check(collected, &pointerTypes, options);
	const LiteralLines::File file = LiteralLines::Read(text);
	for (const LineRecord &record : file.records) {
		check.Take(record);
	}
	check.Finish();
	// Must follow the last record, since a pointer may come before its target.
	pointerTypes.Settle(collected);
	return {collected.findings, check.Verdict()};
}

std::string Shown(const Finding &finding) {
	return std::to_string(finding.line) + ":" + std::to_string(finding.column) + " " + RowOf(finding.kind).rule + ": " +
		finding.message;
}

}
