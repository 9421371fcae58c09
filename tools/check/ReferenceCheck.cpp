#include "ReferenceCheck.h"

#include <string>

void ReferenceCheck::Begin() {
	references.Clear();
}

void ReferenceCheck::Take(const LineRecord &line, FindingReport &report) {
	if (!line.xref.empty()) {
		const long long firstLine = references.Define(line.xref, line.number);
		if (firstLine != 0) {
			report.Report({FindingKind::RepeatedId, line.number, line.xrefColumn,
				"id " + std::string(line.xref) + " already defined at line " + std::to_string(firstLine)});
		}
	}
	if (line.payloadKind == PayloadKind::Pointer) {
		references.Point(line.payload, line.number, line.payloadColumn);
	}
}

void ReferenceCheck::Finish(FindingReport &report) {
	references.VisitDangling([&](const CrossReferences::Pointer &pointer) {
		report.Report({FindingKind::DanglingPointer, pointer.line, pointer.column,
			"pointer " + std::string(references.NameOf(pointer.name)) + " names no record"});
		return true;
	});
}
