// Every month of every calendar, as the standard's term files list them, in
// a date of its calendar in both versions; and in no other calendar.
#include "PayloadGrammar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CalendarMonths {
	const char *calendar;	// as GEDCOM 7 names it
	const char *escape;		// as GEDCOM 5.5.1 writes it
	std::vector<std::string> months;
};

const std::vector<CalendarMonths> &Calendars() {
	static const std::vector<CalendarMonths> calendars = {
		{"GREGORIAN", "@#DGREGORIAN@", {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}},
		{"JULIAN", "@#DJULIAN@", {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}},
		{"FRENCH_R", "@#DFRENCH R@",
			{"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"}},
		{"HEBREW", "@#DHEBREW@",
			{"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"}},
	};
	return calendars;
}

bool InCalendar(const CalendarMonths &calendar, const std::string &month) {
	for (const std::string &own : calendar.months) {
		if (own == month) {
			return true;
		}
	}
	return false;
}

TEST(CalendarMonths, EachMonthFitsItsCalendarAndNoOther) {
	for (const CalendarMonths &calendar : Calendars()) {
		for (const CalendarMonths &other : Calendars()) {
			for (const std::string &month : other.months) {
				const bool own = InCalendar(calendar, month);
				const std::string date70 = std::string(calendar.calendar) + " 1 " + month + " 5";
				const std::string date551 = std::string(calendar.escape) + " 1 " + month + " 5";
				EXPECT_EQ(CheckGrammar(Grammar::DateValue, date70).fits, own) << date70;
				EXPECT_EQ(CheckGrammar(Grammar::DateValue551, date551).fits, own) << date551;
				const std::string monthYear = std::string(calendar.calendar) + " " + month + " 5";
				EXPECT_EQ(CheckGrammar(Grammar::DateValue, monthYear).fits, own) << monthYear;
			}
		}
	}
}

// A date without a calendar is Gregorian; so is every exact date.
TEST(CalendarMonths, DatesWithoutACalendarAreGregorian) {
	const CalendarMonths &gregorian = Calendars()[0];
	for (const CalendarMonths &calendar : Calendars()) {
		for (const std::string &month : calendar.months) {
			const bool gregorianMonth = InCalendar(gregorian, month);
			for (const Grammar grammar : {Grammar::DateValue, Grammar::DateValue551, Grammar::DateExact,
					 Grammar::DateExact551}) {
				EXPECT_EQ(CheckGrammar(grammar, "1 " + month + " 5").fits, gregorianMonth) << GrammarName(grammar) << " 1 "
																							<< month << " 5";
			}
		}
	}
}

// Only the calendars that have the epoch BCE take it (B.C. in 5.5.1); a
// calendar of its own takes any.
TEST(CalendarMonths, EpochsAreTheCalendars) {
	for (const CalendarMonths &calendar : Calendars()) {
		const bool hasBce = std::string(calendar.calendar) == "GREGORIAN" || std::string(calendar.calendar) == "JULIAN";
		EXPECT_EQ(CheckGrammar(Grammar::DateValue, std::string(calendar.calendar) + " 5 BCE").fits, hasBce)
			<< calendar.calendar;
		EXPECT_EQ(CheckGrammar(Grammar::DateValue551, std::string(calendar.escape) + " 5 B.C.").fits, hasBce)
			<< calendar.escape;
	}
	EXPECT_TRUE(CheckGrammar(Grammar::DateValue, "_MAYAN 5 BCE").fits);
	EXPECT_TRUE(CheckGrammar(Grammar::DateValue, "_MAYAN 5 _LONG").fits);
	EXPECT_FALSE(CheckGrammar(Grammar::DateValue, "GREGORIAN 5 _LONG").fits);
	EXPECT_TRUE(CheckGrammar(Grammar::DateValue551, "@#DUNKNOWN@ 5 B.C.").fits);
}

}
