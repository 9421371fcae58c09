// The payload of one line held against the payload type of its structure:
// missing, not allowed, a pointer where text belongs or the reverse, a
// value outside its enumeration, text that its grammar does not take, and
// in GEDCOM 5.5.1 a length outside the primitive's size. Each fault is
// reported with the column of the character at fault.
#pragma once

#include "Finding.h"
#include "LineRecord.h"
#include "StructureTables.h"

#include <string>
#include <string_view>

struct PayloadContext {
	const LineRecord &record;
	const StructureTables::Standard &standard;
	const StructureTables::Structure &structure;
	// The superstructure's tag; "" at level 0.
	std::string_view under;
	bool gedcom70;
};

// What the structure takes: "takes no payload", "points to a FAM record",
// "takes M, F, X or U".
std::string Expected(const StructureTables::Standard &standard, const StructureTables::Structure &structure,
	bool gedcom70);

enum class PayloadOutcome : unsigned char {
	Checked,
	// GEDCOM 5.5.1 text without a payload on its first line: it may begin
	// in the CONT or CONC lines below, so the structure's end decides.
	MissingUnlessContinued,
};

// Checks the payload of a line whose fields are sound; reports what it finds.
PayloadOutcome CheckPayload(const PayloadContext &context, FindingReport &report);

// The finding for a structure at line:column whose payload is missing where
// one is required.
void ReportMissingPayload(const StructureTables::Standard &standard, const StructureTables::Structure &structure,
	std::string_view under, bool gedcom70, long long line, long long column, FindingReport &report);
