// Which standard's rules a file is checked against: the version that its
// header names in HEAD.GEDC.VERS, or the one asked for, and the words that
// say so in the summary.
#pragma once

#include <string>
#include <string_view>

enum class CheckedStandard : unsigned char {
	None,		// only the rules that hold in every version
	Gedcom70,
	Gedcom551,
};

// 7.0, 7.0.x and 7.x give GEDCOM 7.0; 5.5.1, 5.5.5 and 5.5 give GEDCOM 5.5.1;
// spaces around the number are passed over.
CheckedStandard StandardOfVersion(std::string_view version) noexcept;

// "GEDCOM 7.0", "GEDCOM 5.5.1", "" for None.
const char *StandardName(CheckedStandard standard) noexcept;

// What the summary says of one file.
struct StructureVerdict {
	CheckedStandard standard = CheckedStandard::None;
	// "GEDCOM 7.0 (HEAD.GEDC.VERS 7.0.1)", "GEDCOM 5.5.1, as asked (the file
	// says 7.0)", or why the structure was not checked: "structure not
	// checked: HEAD has no GEDC.VERS".
	std::string text;
};

// Why the header names no version that the check has tables for.
enum class VersionMissing : unsigned char {
	NoHead,			// the first line is not 0 HEAD
	NoVersion,		// HEAD has no GEDC.VERS
	BeyondHeldLines,// HEAD goes on beyond what the check holds, without GEDC.VERS so far
};

// The verdict for a header that gave version (found says whether it gave
// one at all), missing telling why none was found; asked is the standard
// that the user asked for, None for the file's own.
StructureVerdict VerdictOf(CheckedStandard asked, bool found, std::string_view version, VersionMissing missing);
