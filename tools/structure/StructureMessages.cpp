/*
 * Turns what the structure check found into the sentence a reader sees. The functions keep no
 * state: each builds its string from the caller's fields and, for tags out of place, from the
 * standard's tables. Where and Shown supply the common opening, so that findings of different
 * kinds name a tag and its place alike. NotAllowedMessage tries its reasons in a fixed order and
 * scans the tables for the places or records to suggest instead.
 */
#include "StructureMessages.h"

#include "PayloadRules.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using StructureTables::Standard;

namespace {

// The most superstructures that a message names.
constexpr size_t shownPlaces = 5;

// digits is a minimum width: Hex(0x85, 4) gives 0085, while 0x1F600 keeps its five digits.
std::string Hex(unsigned value, int digits) {
	char text[16];
	std::snprintf(text, sizeof(text), "%0*X", digits, value);
	return text;
}

std::string CodePointName(unsigned codePoint) {
	return "U+" + Hex(codePoint, 4);
}

// Whether the structure is a record at level 0 (the header is none).
bool IsRecord(const Standard &standard, size_t structure) noexcept {
	// HEAD has a row under the file like the records, so the scan below would find it.
	if (standard.structures[structure].tag == "HEAD") {
		return false;
	}
	const StructureTables::Structure &file = standard.structures[StructureTables::fileStructure];
	for (size_t row = file.firstSubstructure; row < size_t(file.firstSubstructure) + file.substructureCount; row++) {
		if (standard.substructures[row].structure == structure) {
			return true;
		}
	}
	return false;
}

// "; BIRT stands under INDI", "; SUBM stands at level 0 or under FAM, HEAD or
// the INDI record" (a record named so, where a structure below has its tag);
// nothing for a tag of more places, where a list would say little.
std::string PlacesOf(const Standard &standard, StructureTables::TagKey key, std::string_view tag) {
	bool atLevelZero = false;
	std::vector<std::string> places;
	// The index answers only for a known superstructure and tag, so finding every place of a tag
	// means walking all rows.
	for (size_t parent = 0; parent < standard.structureCount; parent++) {
		const StructureTables::Structure &above = standard.structures[parent];
		for (size_t row = above.firstSubstructure; row < size_t(above.firstSubstructure) + above.substructureCount; row++) {
			if (standard.substructures[row].tag != key) {
				continue;
			}
			const std::string place = IsRecord(standard, parent) ? "the " + std::string(above.tag) + " record" :
																	  std::string(above.tag);
			if (parent == StructureTables::fileStructure) {
				atLevelZero = true;
			} else if (std::find(places.begin(), places.end(), place) == places.end()) {
				// Structure types with different numbers can share a tag; the message names such a
				// place once.
				places.push_back(place);
			}
		}
	}
	if ((places.empty() && !atLevelZero) || places.size() > shownPlaces) {
		return "";
	}
	// Plain tags first, then the records.
	std::sort(places.begin(), places.end(), [](const std::string &a, const std::string &b) {
		return std::make_pair(a.compare(0, 4, "the ") == 0, a) < std::make_pair(b.compare(0, 4, "the ") == 0, b);
	});
	std::string text = "; " + std::string(tag) + " stands " + (atLevelZero ? "at level 0" : "");
	for (size_t i = 0; i < places.size(); i++) {
		// The first place is tested before the last, so a single place gets no " or ". With level
		// 0 and the places FAM and HEAD the text goes on " or under FAM or HEAD".
		text += i == 0 ? (atLevelZero ? " or under " : "under ") : i + 1 == places.size() ? " or " : ", ";
		text += places[i];
	}
	return text;
}

// "FAM, INDI, OBJE, ...": the records at level 0.
std::string RecordsOf(const Standard &standard) {
	const StructureTables::Structure &file = standard.structures[StructureTables::fileStructure];
	std::vector<std::string_view> records;
	for (size_t row = file.firstSubstructure; row < size_t(file.firstSubstructure) + file.substructureCount; row++) {
		const std::string_view tag = standard.structures[standard.substructures[row].structure].tag;
		// A tag with two forms has two rows, hence the search for duplicates.
		if (tag != "HEAD" && tag != "TRLR" && std::find(records.begin(), records.end(), tag) == records.end()) {
			records.push_back(tag);
		}
	}
	std::sort(records.begin(), records.end());
	std::string text;
	for (size_t i = 0; i < records.size(); i++) {
		text += (i == 0 ? "" : i + 1 == records.size() ? " or " : ", ") + std::string(records[i]);
	}
	return text;
}

// Takes the limit plus one: a limit of 1 gives "second", a limit of 3 gives "4th".
std::string Ordinal(unsigned number) {
	switch (number) {
	case 2:
		return "second";
	case 3:
		return "third";
	default:
		return std::to_string(number) + "th";
	}
}

}

std::string Shown(std::string_view field) {
	// A field of exactly 40 stays whole; one of 41 is cut to 40 and gets the dots.
	constexpr size_t shownLength = 40;
	return field.size() > shownLength ? std::string(field.substr(0, shownLength)) + "..." : std::string(field);
}

std::string Where(std::string_view tag, std::string_view under) {
	return Shown(tag) + (under.empty() ? std::string(" at level 0") : " under " + std::string(under));
}

// An empty under is ambiguous, since StructureCheck::TagOf returns it both for the file and for a
// structure that was not placed. Passing known as false keeps the message from claiming level 0
// for the second case.
std::string WhereKnown(std::string_view tag, std::string_view under, bool known) {
	return known ? Where(tag, under) : Shown(tag);
}

std::string TooManyMessage(std::string_view tag, std::string_view under, unsigned max) {
	const std::string place = under.empty() ? std::string("the file") : std::string(under);
	return "a " + Ordinal(max + 1) + " " + std::string(tag) + (under.empty() ? " at level 0" : " under " + place) + "; " +
		place + " takes at most " + (max == 1 ? std::string("one") : std::to_string(max)) + " " + std::string(tag);
}

std::string MissingMessage(std::string_view tag, std::string_view under, std::string_view required, unsigned max) {
	// The required rows have a minimum of 1, so only the maximum changes the wording.
	return Where(tag, under) + " without " + std::string(required) + "; " + std::string(tag) + " takes " +
		(max == 1 ? "one " : "at least one ") + std::string(required);
}

std::string NotAllowedMessage(const Standard &standard, bool gedcom70, std::string_view tag, unsigned short parent,
	std::string_view under) {
	const StructureTables::TagKey key = StructureTables::KeyOf(tag);
	const std::string name = Shown(tag);
	const std::string where = Where(tag, under);
	// Must come before the DefinesTag test: a dropped tag is not in the 7.0 tables either, and
	// would get the advice about tags of one's own.
	if (gedcom70 && StructureTables::DroppedFrom70(key)) {
		return where + ": " + name + " is a GEDCOM 5.5.1 tag that GEDCOM 7.0 does not have" +
			(name == "CONC" ? "; GEDCOM 7.0 goes on with text in CONT lines only" : "");
	}
	// Key 0 stands for an empty tag or one longer than eight characters, which no table holds.
	if (key == 0 || !StructureTables::DefinesTag(standard, key)) {
		return where + ": " + name + " is no " + std::string(standard.name) + " tag; a tag of one's own begins with \"_\"";
	}
	// The tag is known from here on, only misplaced. Past this test the parent is a real structure
	// with a tag to name.
	if (parent == StructureTables::fileStructure) {
		return name + " at level 0 is no record; a record is " + RecordsOf(standard);
	}
	// In 7.0 CONT depends on the parent's payload being text, not on a list of places, so the
	// message tells what payload the parent expects.
	if (gedcom70 && name == "CONT") {
		return where + ": only text goes on in CONT lines, and " + std::string(under) + " " +
			Expected(standard, standard.structures[parent], gedcom70);
	}
	return name + " is not allowed under " + std::string(under) + PlacesOf(standard, key, tag);
}

std::string EncodingMessage(unsigned codePoint, bool utf8, bool gedcom70, std::string_view charsetName) {
	// utf8 tells whether codePoint is a decoded character or a single raw byte: 0xE9 becomes
	// "character U+00E9" or "byte 0xE9".
	const std::string character = utf8 ? "character " + CodePointName(codePoint) : "byte 0x" + Hex(codePoint, 2);
	if (gedcom70) {
		return character + " is not UTF-8; a GEDCOM 7.0 file is UTF-8";
	}
	return character + " is not " + std::string(charsetName) + ", which HEAD.CHAR names";
}

std::string BannedName(unsigned codePoint) {
	if (codePoint == 0x7F) {
		return "U+007F (DEL)";
	}
	if (codePoint >= 0x80 && codePoint <= 0x9F) {
		return "the C1 control " + CodePointName(codePoint);
	}
	if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
		return "the surrogate " + CodePointName(codePoint);
	}
	// Whatever the ranges above leave over is called a noncharacter, so a further kind of banned
	// character needs its own branch before this line.
	return CodePointName(codePoint) + ", a noncharacter";
}
