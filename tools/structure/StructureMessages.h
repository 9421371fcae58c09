// The words of the structure check's findings about where a tag stands, how
// often, and the characters of its text: each names the tag, what it stands
// under, and what was expected.
#pragma once

#include "StructureTables.h"

#include <string>
#include <string_view>

// A field of the line as a message shows it: no more than its first 40
// characters (and "..."), which a line in pieces has too.
std::string Shown(std::string_view field);

// "DATE under BIRT", "INDI at level 0".
std::string Where(std::string_view tag, std::string_view under);

// Where(tag, under) where the superstructure is known, else the tag alone.
std::string WhereKnown(std::string_view tag, std::string_view under, bool known);

// "a second SEX under INDI; INDI takes at most one SEX".
std::string TooManyMessage(std::string_view tag, std::string_view under, unsigned max);

// "HEAD without GEDC; HEAD takes one GEDC" for the structure tag (under its
// own superstructure under) that lacks the substructure required.
std::string MissingMessage(std::string_view tag, std::string_view under, std::string_view required, unsigned max);

// Why tag may not stand under the structure parent: "BIRT is not allowed
// under FAM; BIRT stands under INDI", a tag that the standard does not have,
// or at level 0 a tag that is no record.
std::string NotAllowedMessage(const StructureTables::Standard &standard, bool gedcom70, std::string_view tag,
	unsigned short parent, std::string_view under);

// A character beyond ASCII where the file's encoding has none: "byte 0xE9
// is not UTF-8; a GEDCOM 7.0 file is UTF-8".
std::string EncodingMessage(unsigned codePoint, bool utf8, bool gedcom70, std::string_view charsetName);

// "U+007F (DEL)", "the C1 control U+0085", "U+FFFE, a noncharacter".
std::string BannedName(unsigned codePoint);
