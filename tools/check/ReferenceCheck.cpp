/*
 * Passes each line's id and pointer to CrossReferences and reports what it answers, some findings
 * at once and the rest in Finish. Record and Pointer only park what they are told of a line still
 * to come. Take then uses it if the parked line number is its own.
 */
#include "ReferenceCheck.h"

#include <string>

void ReferenceCheck::Begin() {
	references.Clear();
	report = nullptr;
	// A lineTaken left from an earlier text would make the next one's first lines look already
	// taken.
	lineTaken = typedLine = expectingLine = 0;
}

void ReferenceCheck::Take(const LineRecord &line, FindingReport &report_) {
	report = &report_;
	lineTaken = line.number;
	if (!line.xref.empty()) {
		const unsigned char type = typedLine == line.number ? recordType : 0;
		const long long firstLine = references.Define(line.xref, line.number, type);
		if (firstLine != 0) {
			report->Report({FindingKind::RepeatedId, line.number, line.xrefColumn,
				"id " + std::string(line.xref) + " already defined at line " + std::to_string(firstLine)});
		}
	}
	if (line.payloadKind == PayloadKind::Pointer) {
		// With nothing parked for this line, zeros go in, and an expected type of 0 matches any
		// record.
		const bool typed = expectingLine == line.number;
		const unsigned char wanted = typed ? expected : 0;
		const unsigned short tag = typed ? pointerTag : 0;
		if (const unsigned char actual = references.Point(line.payload, line.number, line.payloadColumn, wanted, tag)) {
			ReportMistyped(tag, line.payload, actual, wanted, line.number, line.payloadColumn);
		}
	}
}

void ReferenceCheck::Record(std::string_view, unsigned char type, long long line) {
	// A record line held back and checked later was defined without its
	// type; its pointers are then not held against it.
	if (line > lineTaken) {
		typedLine = line;
		recordType = type;
	}
}

void ReferenceCheck::Pointer(std::string_view pointer, unsigned char expectedType, unsigned short tag, long long line,
	long long column) {
	if (line > lineTaken) {
		expectingLine = line;
		expected = expectedType;
		pointerTag = tag;
	} else if (const unsigned char actual = references.Expect(pointer, line, column, expectedType, tag)) {
		ReportMistyped(tag, pointer, actual, expectedType, line, column);
	}
}

void ReferenceCheck::ReportMistyped(unsigned short tag, std::string_view pointer, unsigned char actual,
	unsigned char expectedType, long long line, long long column) {
	// Null between Begin and the first Take or Finish.
	if (report) {
		report->Report({FindingKind::PointerType, line, column, PointerTypeMessage(tag, pointer, actual, expectedType)});
	}
}

void ReferenceCheck::Finish(FindingReport &report_, bool) {
	report = &report_;
	references.VisitDangling([&](const CrossReferences::Pointer &pointer) {
		const std::string name(references.NameOf(pointer.name));
		// The visit also brings pointers whose record exists but has another type than expected.
		if (pointer.defined) {
			ReportMistyped(pointer.tag, name, pointer.actual, pointer.expected, pointer.line, pointer.column);
		} else {
			report->Report({FindingKind::DanglingPointer, pointer.line, pointer.column, "pointer " + name + " names no record"});
		}
		return true;
	});
}
