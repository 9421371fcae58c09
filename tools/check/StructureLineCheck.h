// The structure checks of GEDCOM 7.0 and 5.5.1 as one of the checker's
// checks: it hands each line record to a StructureCheck, and the records and
// pointers that it meets to the cross-references, which settle the pointers'
// types with the dangling pointers.
#pragma once

#include "LineCheck.h"
#include "StructureCheck.h"

#include <memory>

class PointerTypes;

class StructureLineCheck final : public LineCheck, private FindingReport {
public:
	StructureLineCheck(PointerTypes *pointerTypes, StructureOptions options);

	void Begin() override;
	void Take(const LineRecord &line, FindingReport &report) override;
	// Of a text read whole: the findings that its end shows (a missing
	// trailer, the required substructures of what was open).
	void Finish(FindingReport &report, bool whole) override;
	const StructureVerdict &Verdict() const noexcept { return structure->Verdict(); }

private:
	std::unique_ptr<StructureCheck> NewStructureCheck();
	void Report(Finding finding) override;

	PointerTypes *pointerTypes;
	StructureOptions options;
	FindingReport *report = nullptr;
	// Made afresh for each text, so that a text whose end was not read
	// leaves nothing behind.
	std::unique_ptr<StructureCheck> structure;
};
