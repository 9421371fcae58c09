// Ages: Age = [[ageBound D] ageDuration], a duration being years, months,
// weeks and days in that order, each a number with its unit (35y 11m 2w 21d),
// at least one of them. GEDCOM 5.5.1 has no weeks and no empty age, takes
// CHILD, INFANT and STILLBORN for a whole age, and is read as the files that
// its own examples come with write it: units and words in either case, and a
// bound with or without a space after it (<8y, < 8y).
#include "GrammarChecks.h"
#include "GrammarText.h"

namespace {

constexpr std::string_view units = "ymwd";

// What may follow a unit, by the unit: the later units, or the end.
constexpr const char *afterUnitExpected70[] = {
	"months, weeks or days (m, w, d), or the end of the age",
	"weeks or days (w, d), or the end of the age",
	"days (d), or the end of the age",
	"the end of the age",
};
constexpr const char *afterUnitExpected551[] = {
	"months or days (m, d), or the end of the age",
	"days (d), or the end of the age",
	"",
	"the end of the age",
};
// What a number expected after it, by the last unit read (none: 0).
constexpr const char *unitExpected70[] = {
	"a unit after the number: y (years), m (months), w (weeks) or d (days)",
	"a unit after the number: m (months), w (weeks) or d (days), as they come after years",
	"a unit after the number: w (weeks) or d (days), as they come after months",
	"the unit d (days), as days come after weeks",
};
constexpr const char *unitExpected551[] = {
	"a unit after the number: y (years), m (months) or d (days)",
	"a unit after the number: m (months) or d (days), as they come after years",
	"the unit d (days), as days come after months",
	"",
};

constexpr std::string_view ageWords551[] = {"CHILD", "INFANT", "STILLBORN"};

}

GrammarVerdict CheckAge(std::string_view payload, GedcomEdition edition) noexcept {
	const bool gedcom551 = edition == GedcomEdition::Gedcom551;
	const char *const *const afterUnit = gedcom551 ? afterUnitExpected551 : afterUnitExpected70;
	const char *const *const unitExpected = gedcom551 ? unitExpected551 : unitExpected70;
	const char *const orderExpected = gedcom551 ? "the parts of the age in the order years, months, days (y m d)"
												: "the parts of the age in the order years, months, weeks, days (y m w d)";
	if (payload.empty()) {
		return gedcom551 ? FailsAt(0, "an age such as 8y, 3m or 2y 6m, or CHILD, INFANT or STILLBORN") : Fits();
	}
	if (gedcom551) {
		for (const std::string_view word : ageWords551) {
			if (EqualIgnoringCase(payload, word)) {
				return Fits();
			}
		}
	}
	size_t position = 0;
	if (payload[0] == '<' || payload[0] == '>') {
		position = 1;
		if (ByteAt(payload, position) == ' ') {
			position++;
		} else if (!gedcom551) {
			return FailsAt(position, "a space after the < or >, then the age");
		}
	}
	// The units read so far: 0 none, then 1 + the index of the last unit.
	size_t last = 0;
	for (;;) {
		const std::string_view number = RunAt(payload, position, IsDigit);
		if (number.empty()) {
			if (last == 0) {
				return FailsAt(position, gedcom551 ? "a number and its unit, as in 8y, 3m or 21d"
												   : "a number and its unit, as in 8y, 3m, 2w or 21d");
			}
			return FailsAt(position, afterUnit[last - 1]);
		}
		const size_t numberAt = position;
		position += number.size();
		const int written = ByteAt(payload, position);
		const int unit = gedcom551 && IsUpper(written) ? written - 'A' + 'a' : written;
		const size_t index = unit > 0 && !(gedcom551 && unit == 'w') ? units.find(static_cast<char>(unit)) : units.npos;
		if (index == units.npos) {
			if (!gedcom551 && IsUpper(written) && units.find(static_cast<char>(written - 'A' + 'a')) != units.npos) {
				return FailsAt(position, "a unit in small letters: y, m, w or d");
			}
			return FailsAt(position, unitExpected[last]);
		}
		if (index + 1 <= last) {
			return FailsAt(numberAt, orderExpected);
		}
		last = index + 1;
		position++;
		if (position == payload.size()) {
			return Fits();
		}
		if (last == units.size()) {
			// Days come last: a number after them is a part out of order.
			const size_t next = payload[position] == ' ' ? position + 1 : position;
			return IsDigit(ByteAt(payload, next)) ? FailsAt(next, orderExpected) : FailsAt(position, afterUnit[last - 1]);
		}
		if (payload[position] != ' ') {
			return FailsAt(position, "a space before the next part of the age");
		}
		position++;
	}
}
