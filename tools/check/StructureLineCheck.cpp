#include "StructureLineCheck.h"

#include "LineReader.h"
#include "SoundFields.h"

// The structure checks judge a payload on no more bytes than the reader
// keeps of a line in pieces, so that a payload is judged alike in any window.
static_assert(SoundFields::judgedPayloadBytes <= LineReader::fieldKept, "the reader keeps what the checks judge");

StructureLineCheck::StructureLineCheck(PointerTypes *pointerTypes_, StructureOptions options_) :
	pointerTypes(pointerTypes_), options(options_), structure(NewStructureCheck()) {
}

std::unique_ptr<StructureCheck> StructureLineCheck::NewStructureCheck() {
	FindingReport &forward = *this;
	return std::make_unique<StructureCheck>(forward, pointerTypes, options);
}

void StructureLineCheck::Begin() {
	report = nullptr;
	structure = NewStructureCheck();
}

void StructureLineCheck::Take(const LineRecord &line, FindingReport &report_) {
	report = &report_;
	structure->Take(line);
}

void StructureLineCheck::Finish(FindingReport &report_, bool whole) {
	report = &report_;
	if (whole) {
		structure->Finish();
	}
}

void StructureLineCheck::Report(Finding finding) {
	if (report) {
		report->Report(std::move(finding));
	}
}
