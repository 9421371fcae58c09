// Where the structure check hands the records it meets and the pointers that
// must point to a record of one type. Records stand anywhere in a file, also
// after the pointers to them, so the types are held against each other at
// the end, by whatever keeps the file's ids (the checker's cross-reference
// store); it words each pointer of the wrong type with PointerTypeMessage.
#pragma once

#include <string>
#include <string_view>

class PointerTypes {
public:
	virtual ~PointerTypes() = default;
	// A record at level 0 with its id, "@" included; recordType as
	// StructureTables::RecordTypeOf gives it.
	virtual void Record(std::string_view xref, unsigned char recordType, long long line) = 0;
	// A pointer, "@" included, that must name a record of expectedRecordType;
	// pointerTag is the code of the tag that carries it
	// (StructureTables::PointerTagName).
	virtual void Pointer(std::string_view pointer, unsigned char expectedRecordType, unsigned short pointerTag,
		long long line, long long column) = 0;
};

// "an INDI record", "a FAM record", "an extension record".
std::string RecordTypePhrase(unsigned char recordType);

// "FAMC points to @I1@, an INDI record; FAMC points to a FAM record".
std::string PointerTypeMessage(unsigned short pointerTag, std::string_view pointer, unsigned char actualRecordType,
	unsigned char expectedRecordType);
