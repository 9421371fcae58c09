// The structures of GEDCOM 7.0 and GEDCOM 5.5.1 as the structure check reads
// them: each structure type with its payload, and each superstructure's
// substructures by tag with how often they may stand there. The data are
// written at build time from the standards' files by
// resources/standards/make-structure-tables.py; this header gives their form
// and the lookups.
//
// A structure type is a small number within its standard; 0 is the file
// itself, whose substructures are the records at level 0. The substructures
// of one superstructure are consecutive rows; an open-addressing index finds
// the row of (superstructure, tag) in about one probe.
#pragma once

#include "PayloadGrammar.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace StructureTables {

// A standard tag of up to eight characters as a number, its first character
// lowest; 0 for a tag that no standard has (empty or longer).
using TagKey = std::uint64_t;

constexpr size_t tagKeyLength = 8;

constexpr TagKey KeyOf(std::string_view tag) noexcept {
	if (tag.empty() || tag.size() > tagKeyLength) {
		return 0;
	}
	TagKey key = 0;
	for (size_t i = 0; i < tag.size(); i++) {
		key |= static_cast<TagKey>(static_cast<unsigned char>(tag[i])) << (8 * i);
	}
	return key;
}

// What a structure's payload is.
enum class Payload : unsigned char {
	None,				// no payload
	YesOrNull,			// "Y", or no payload
	Text,				// text of any form
	Pointer,			// a pointer to a record of the type in detail
	Enumeration,		// one value of the enumeration set in detail
	EnumerationList,	// values of the set in detail between commas (GEDCOM 7.0's List-Enum)
	Grammar,			// text of the grammar in detail
};

constexpr unsigned short fileStructure = 0;
constexpr unsigned char manyTimes = 255;	// the M of a cardinality
constexpr unsigned char notCounted = 255;	// a substructure whose number is not limited

struct Structure {
	std::string_view tag;	// "" for the file
	Payload payload;
	// No payload is fine too: GEDCOM 5.5.1's "[... | <NULL>]", and text
	// whose grammar takes the empty string.
	bool payloadOptional;
	unsigned char detail;		// record type, enumeration set or Grammar, by payload
	unsigned char pointerTag;	// for a pointer: the tag's code among the pointer tags
	// GEDCOM 5.5.1: the payload's length in characters; 0:0 where none is given.
	unsigned short sizeMin;
	unsigned short sizeMax;
	unsigned short firstSubstructure;
	unsigned char substructureCount;
	unsigned char countedCount;		// the substructures with a count slot
	unsigned short firstRequired;	// in the standard's required rows
	unsigned char requiredCount;
};

struct Substructure {
	TagKey tag;
	unsigned short structure;
	unsigned char min;
	unsigned char max;	// manyTimes for M
	unsigned char slot;	// where the superstructure counts it, or notCounted
	// The next row has the same tag in its other form: GEDCOM 5.5.1's NOTE
	// with a pointer and NOTE with text under one superstructure.
	bool otherFormFollows;
};

// A free slot of the index, whose other slots hold substructure rows.
constexpr unsigned short emptySlot = 0xFFFF;

struct EnumerationSet {
	unsigned short firstValue;
	unsigned short valueCount;
};

struct Standard {
	std::string_view name;	// "GEDCOM 7.0"
	const Structure *structures;
	size_t structureCount;
	const Substructure *substructures;
	size_t substructureCount;
	const unsigned short *required;	// rows with a minimum of 1, by superstructure
	// By IndexHash of (superstructure, tag), then the next slots: the row,
	// which lies among the superstructure's rows and has the tag.
	const unsigned short *index;
	unsigned indexBits;
	const EnumerationSet *sets;
	size_t setCount;
	const std::string_view *values;
	// Every tag that the standard defines, sorted by key.
	const TagKey *tags;
	size_t tagCount;
	// GEDCOM 5.5.1's enumeration values are matched whatever their case.
	bool valuesIgnoreCase;
	// The most count slots of any structure.
	unsigned char maxCounted;
	// GEDCOM 7.0's CONT, which goes on with the text of any structure whose
	// payload is text; 0 where the tables list CONT and CONC themselves.
	unsigned short continuation;
};

extern const Standard gedcom70;
extern const Standard gedcom551;

constexpr std::uint64_t IndexHash(TagKey tag, unsigned short parent, unsigned bits) noexcept {
	return ((tag * 0x9E3779B97F4A7C15ULL) ^ (parent * 0xC2B2AE3D27D4EB4FULL)) >> (64 - bits);
}

// The row of tag under parent, or -1; of two forms, the first.
inline int FindSubstructure(const Standard &standard, unsigned short parent, TagKey tag) noexcept {
	const Structure &above = standard.structures[parent];
	const size_t mask = (size_t(1) << standard.indexBits) - 1;
	for (size_t slot = static_cast<size_t>(IndexHash(tag, parent, standard.indexBits));; slot = (slot + 1) & mask) {
		const unsigned short row = standard.index[slot];
		if (row == emptySlot) {
			return -1;
		}
		if (static_cast<unsigned short>(row - above.firstSubstructure) < above.substructureCount &&
			standard.substructures[row].tag == tag) {
			return row;
		}
	}
}

// Whether the standard defines the tag anywhere.
bool DefinesTag(const Standard &standard, TagKey tag) noexcept;

// GEDCOM 5.5.1's tags that GEDCOM 7.0 no longer has.
bool DroppedFrom70(TagKey tag) noexcept;

// Record types, the same numbers in both standards, as a byte: 1 and up for
// the standards' records (FAM, INDI, ...), and these for the others.
constexpr unsigned char recordTypeNone = 0;			// not known (yet)
constexpr unsigned char recordTypeExtension = 0xFE;	// a record whose tag begins with "_"
constexpr unsigned char recordTypeOther = 0xFF;		// a tag that no standard has as a record

// The type of a record by its tag at level 0.
unsigned char RecordTypeOf(std::string_view tag) noexcept;
// "FAM", "INDI"; "" for the codes above.
const char *RecordTypeName(unsigned char recordType) noexcept;

// The tags that carry a pointer in either standard, numbered from 1.
const char *PointerTagName(unsigned short pointerTag) noexcept;
// A pointer tag and the record it points to in both standards, wherever it
// carries a pointer (FAMC: FAM); pointerTag 0 where the standards differ.
struct CommonPointer {
	unsigned short pointerTag;
	unsigned char recordType;
};
CommonPointer CommonPointerOf(std::string_view tag) noexcept;

}
