// The ids that records define and the pointers that lines hold, held against
// each other: an id defined again at once, a pointer that names no record
// at the end of the text (@VOID@ points nowhere on purpose). Where the
// structure checks say which type of record a record is and which a pointer
// must name, a pointer to another type is found too: at once where its
// record came first, else at the end.
#pragma once

#include "CrossReferences.h"
#include "LineCheck.h"
#include "PointerTypes.h"

class ReferenceCheck final : public LineCheck, public PointerTypes {
public:
	void Begin() override;
	void Take(const LineRecord &line, FindingReport &report) override;
	void Finish(FindingReport &report, bool whole) override;

	// From the structure checks, before Take of the same line, or later for
	// a line that they held until the file's version was known.
	void Record(std::string_view xref, unsigned char recordType, long long line) override;
	void Pointer(std::string_view pointer, unsigned char expectedRecordType, unsigned short pointerTag, long long line,
		long long column) override;

private:
	void ReportMistyped(unsigned short tag, std::string_view pointer, unsigned char actual, unsigned char expected,
		long long line, long long column);

	CrossReferences references;
	FindingReport *report = nullptr;
	// The last line taken, and what the structure checks said of the line
	// to come.
	long long lineTaken = 0;
	long long typedLine = 0;
	unsigned char recordType = 0;
	long long expectingLine = 0;
	unsigned char expected = 0;
	unsigned short pointerTag = 0;
};
