// The one table of the grammars: each one's name in messages and the check
// that decides it.
#include "PayloadGrammar.h"

#include "GrammarChecks.h"
#include "GrammarText.h"

namespace {

// Form and edition are template arguments so that each instance takes the payload alone, the one
// signature that a row's check pointer can hold. AgeOf and TimeOf bind their edition in the same
// way.
template <DateForm form, GedcomEdition edition>
GrammarVerdict DateOf(std::string_view payload) noexcept {
	return CheckDate(payload, form, edition);
}

template <GedcomEdition edition>
GrammarVerdict AgeOf(std::string_view payload) noexcept {
	return CheckAge(payload, edition);
}

template <GedcomEdition edition>
GrammarVerdict TimeOf(std::string_view payload) noexcept {
	return CheckTime(payload, edition);
}

// A check must be noexcept itself, because noexcept is part of the pointer's type.
struct GrammarRow {
	Grammar grammar;
	const char *name;
	GrammarVerdict (*check)(std::string_view payload) noexcept;
};

// CheckGrammar and GrammarName index this table with the value of the Grammar, so a new enumerator
// needs its row at the same place. The two editions share their names, so a message built from a
// name does not tell them apart.
constexpr GrammarRow grammarRows[] = {
	{Grammar::DateValue, "a date", DateOf<DateForm::Value, GedcomEdition::Gedcom70>},
	{Grammar::DatePeriod, "a date period", DateOf<DateForm::Period, GedcomEdition::Gedcom70>},
	{Grammar::DateExact, "an exact date", DateOf<DateForm::Exact, GedcomEdition::Gedcom70>},
	{Grammar::Time, "a time", TimeOf<GedcomEdition::Gedcom70>},
	{Grammar::Age, "an age", AgeOf<GedcomEdition::Gedcom70>},
	{Grammar::LanguageTag, "a language tag", CheckLanguageTag},
	{Grammar::MediaType, "a media type", CheckMediaType},
	{Grammar::Latitude, "a latitude", CheckLatitude},
	{Grammar::Longitude, "a longitude", CheckLongitude},
	{Grammar::ListEnum, "a list of enumeration values", CheckListEnum},
	{Grammar::PersonalName, "a personal name", CheckPersonalName},
	{Grammar::TagDef, "a tag definition", CheckTagDef},
	{Grammar::Integer, "a number", CheckInteger},
	{Grammar::DateValue551, "a date", DateOf<DateForm::Value, GedcomEdition::Gedcom551>},
	{Grammar::DatePeriod551, "a date period", DateOf<DateForm::Period, GedcomEdition::Gedcom551>},
	{Grammar::DateExact551, "an exact date", DateOf<DateForm::Exact, GedcomEdition::Gedcom551>},
	{Grammar::Age551, "an age", AgeOf<GedcomEdition::Gedcom551>},
	{Grammar::Time551, "a time", TimeOf<GedcomEdition::Gedcom551>},
};

constexpr bool GrammarRowsInOrder() noexcept {
	size_t row = 0;
	for (const GrammarRow &grammar : grammarRows) {
		// With the rows of Time and Age swapped, row 3 would hold Age, whose value is 4, and the
		// build would stop at the assertion below.
		if (grammar.grammar != static_cast<Grammar>(row)) {
			return false;
		}
		row++;
	}
	// Catches rows left out at the end, which the loop cannot see: without Time551 the count would
	// be 17 against 18.
	return row == static_cast<size_t>(Grammar::Count);
}
static_assert(GrammarRowsInOrder(), "every grammar has its row, in the order of Grammar");

}

// The run of leading digits must be the whole payload: 12a fails at byte 2 and an empty payload at
// 0. No value is computed, so a number of any length fits and leading zeros are accepted.
GrammarVerdict CheckInteger(std::string_view payload) noexcept {
	const std::string_view digits = RunAt(payload, 0, IsDigit);
	if (digits.size() == payload.size() && !digits.empty()) {
		return Fits();
	}
	return FailsAt(digits.size(), digits.empty() ? "a number of digits 0 to 9" : "digits only, to the end of the number");
}

GrammarVerdict CheckGrammar(Grammar grammar, std::string_view payload) noexcept {
	const size_t row = static_cast<size_t>(grammar);
	// Keeps Count itself, or a number cast to Grammar, from indexing past the table.
	if (row >= static_cast<size_t>(Grammar::Count)) {
		return FailsAt(0, "a payload of a known grammar");
	}
	return grammarRows[row].check(payload);
}

const char *GrammarName(Grammar grammar) noexcept {
	const size_t row = static_cast<size_t>(grammar);
	return row < static_cast<size_t>(Grammar::Count) ? grammarRows[row].name : "a payload";
}
