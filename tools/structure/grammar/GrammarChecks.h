// The grammars one by one, each in a file of its own; CheckGrammar picks the
// one that a Grammar names.
#pragma once

#include "PayloadGrammar.h"

#include <cstddef>
#include <string_view>

enum class GedcomEdition : unsigned char {
	Gedcom70,
	Gedcom551,
};

enum class DateForm : unsigned char {
	Value,		// any date, period, range or approximation
	Period,		// FROM and TO
	Exact,		// day month year, Gregorian
};

GrammarVerdict CheckDate(std::string_view payload, DateForm form, GedcomEdition edition) noexcept;
GrammarVerdict CheckAge(std::string_view payload, GedcomEdition edition) noexcept;
GrammarVerdict CheckTime(std::string_view payload, GedcomEdition edition) noexcept;
GrammarVerdict CheckLanguageTag(std::string_view payload) noexcept;
GrammarVerdict CheckMediaType(std::string_view payload) noexcept;
GrammarVerdict CheckLatitude(std::string_view payload) noexcept;
GrammarVerdict CheckLongitude(std::string_view payload) noexcept;
GrammarVerdict CheckListEnum(std::string_view payload) noexcept;
GrammarVerdict CheckPersonalName(std::string_view payload) noexcept;
GrammarVerdict CheckTagDef(std::string_view payload) noexcept;
GrammarVerdict CheckInteger(std::string_view payload) noexcept;

// A URI reference of RFC 3986 from the byte at start to the payload's end.
GrammarVerdict CheckUriReference(std::string_view payload, size_t start) noexcept;
