/*
 * Words record types and pointers of the wrong type for messages, with the names taken from
 * StructureTables.
 */
#include "PointerTypes.h"

#include "StructureTables.h"

std::string RecordTypePhrase(unsigned char recordType) {
	if (recordType == StructureTables::recordTypeExtension) {
		return "an extension record";
	}
	const std::string name = StructureTables::RecordTypeName(recordType);
	// An empty name stands for a code without a standard record type; it must be caught here,
	// since name[0] is read below to choose the article.
	if (name.empty()) {
		return "a record of no standard type";
	}
	const bool vowel = name[0] == 'A' || name[0] == 'E' || name[0] == 'I' || name[0] == 'O' || name[0] == 'U';
	return (vowel ? "an " : "a ") + name + " record";
}

std::string PointerTypeMessage(unsigned short pointerTag, std::string_view pointer, unsigned char actualRecordType,
	unsigned char expectedRecordType) {
	const std::string tag = StructureTables::PointerTagName(pointerTag);
	return tag + " points to " + std::string(pointer) + ", " + RecordTypePhrase(actualRecordType) + "; " + tag +
		" points to " + RecordTypePhrase(expectedRecordType);
}
