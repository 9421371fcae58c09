// The grammars of GEDCOM payloads that are more than a word: dates, ages,
// times, language tags, media types, coordinates, lists, names and tag
// definitions, of GEDCOM 7.0 and, where it differs, of GEDCOM 5.5.1. Each is
// a pure function of the payload's text, so that the structure checks can
// ask it of any line and the tests can hold it against literal payloads.
#pragma once

#include <cstddef>
#include <string_view>

enum class Grammar : unsigned char {
	// GEDCOM 7.0, as its grammar writes them.
	DateValue,
	DatePeriod,
	DateExact,
	Time,
	Age,
	LanguageTag,
	MediaType,
	Latitude,
	Longitude,
	ListEnum,
	PersonalName,
	TagDef,
	Integer,	// a non-negative integer
	// GEDCOM 5.5.1.
	DateValue551,
	DatePeriod551,
	DateExact551,	// a DATE under CHAN: day month year
	Age551,
	Time551,
	Count
};

// Whether a payload fits its grammar, and where and why not: the byte of
// the payload at which it stops fitting, and what was expected there in a
// few words that a genealogist reads ("a month: JAN, FEB, ... DEC",
// "a year after the month").
//
// The byte is the first of the word that does not fit ("Sept" of
// "12 Sept 1850", not its "e"), of a character out of place, or the
// payload's size where it ends too soon. A space that should not be there
// (at the end, or doubled) is itself the byte. expected is a static string.
struct GrammarVerdict {
	bool fits = true;
	size_t at = 0;
	const char *expected = "";
};

GrammarVerdict CheckGrammar(Grammar grammar, std::string_view payload) noexcept;

// The name of the grammar in messages: "a date", "an age", "a time".
const char *GrammarName(Grammar grammar) noexcept;
