// Dates of GEDCOM 7.0 as its grammar writes them, and of GEDCOM 5.5.1 with
// its differences: a calendar escape (@#DJULIAN@) in place of the calendar's
// word, a Gregorian dual year (1750/51), the epoch B.C., INT date (phrase)
// and (phrase) alone, and no empty date. The months and epochs of each
// calendar come from the generated tables; a calendar of its own (7.0's
// extension calendars, 5.5.1's ROMAN and UNKNOWN) takes any month and epoch.
//
// One reader walks the payload once from the left. The one place where the
// grammar needs to look ahead is a number at the start of a date, which is a
// day when a month of the calendar follows it (and, in a calendar of its own,
// a year after that) and a year otherwise.
#include "GrammarChecks.h"
#include "GrammarText.h"

#include "CalendarTables.h"

#include <cstdint>
#include <iterator>

namespace {

// The index of the calendar of that tag, calendarTableCount for none.
constexpr size_t CalendarIndex(std::string_view tag) noexcept {
	for (size_t i = 0; i < calendarTableCount; i++) {
		if (SameWord(calendarTables[i].tag, tag)) {
			return i;
		}
	}
	return calendarTableCount;
}

// No calendar's tag is shorter than this, which spares the search for the
// short first words of most dates (a day, a year, ABT, BET).
constexpr size_t ShortestCalendarTag() noexcept {
	size_t shortest = calendarTables[0].tag.size();
	for (size_t i = 1; i < calendarTableCount; i++) {
		shortest = calendarTables[i].tag.size() < shortest ? calendarTables[i].tag.size() : shortest;
	}
	return shortest;
}

const CalendarTable *CalendarNamed(std::string_view tag) noexcept {
	if (tag.size() < ShortestCalendarTag()) {
		return nullptr;
	}
	const size_t index = CalendarIndex(tag);
	return index < calendarTableCount ? &calendarTables[index] : nullptr;
}

// A word of up to seven bytes and its length as one number, so that a month
// is found by comparing numbers; every month of the tables is that short.
constexpr size_t longestPackedWord = 7;

constexpr std::uint64_t PackedWord(std::string_view word) noexcept {
	std::uint64_t packed = word.size();
	for (size_t i = 0; i < word.size(); i++) {
		packed |= static_cast<std::uint64_t>(static_cast<unsigned char>(word[i])) << (8 * (i + 1));
	}
	return packed;
}

constexpr size_t mostMonths = 16;

struct PackedMonths {
	std::uint64_t words[mostMonths] = {};
	size_t count = 0;
};

struct AllPackedMonths {
	PackedMonths calendars[calendarTableCount];

	constexpr const PackedMonths &operator[](size_t calendar) const noexcept {
		return calendars[calendar];
	}
};

constexpr AllPackedMonths PackMonths() noexcept {
	AllPackedMonths all {};
	for (size_t calendar = 0; calendar < calendarTableCount; calendar++) {
		const CalendarTable &table = calendarTables[calendar];
		all.calendars[calendar].count = table.monthCount;
		for (size_t i = 0; i < table.monthCount && i < mostMonths; i++) {
			all.calendars[calendar].words[i] = PackedWord(table.months[i]);
		}
	}
	return all;
}

constexpr bool MonthsPack() noexcept {
	for (size_t calendar = 0; calendar < calendarTableCount; calendar++) {
		const CalendarTable &table = calendarTables[calendar];
		if (table.monthCount > mostMonths) {
			return false;
		}
		for (size_t i = 0; i < table.monthCount; i++) {
			if (table.months[i].size() > longestPackedWord) {
				return false;
			}
		}
	}
	return true;
}
static_assert(MonthsPack(), "every calendar's months fit the packed table");

constexpr AllPackedMonths packedMonths = PackMonths();

// 5.5.1's escapes and the calendars they stand for; none for the two whose
// months are their own.
struct CalendarEscape {
	std::string_view name;
	std::string_view calendar;
};

constexpr CalendarEscape calendarEscapes[] = {
	{"GREGORIAN", "GREGORIAN"},
	{"JULIAN", "JULIAN"},
	{"HEBREW", "HEBREW"},
	{"FRENCH R", "FRENCH_R"},
	{"ROMAN", ""},
	{"UNKNOWN", ""},
};

constexpr bool EscapesNameKnownCalendars() noexcept {
	for (const CalendarEscape &escape : calendarEscapes) {
		if (!escape.calendar.empty() && CalendarIndex(escape.calendar) == calendarTableCount) {
			return false;
		}
	}
	return true;
}
static_assert(EscapesNameKnownCalendars(), "each 5.5.1 calendar escape stands for a calendar of the tables");
static_assert(CalendarIndex("GREGORIAN") == defaultCalendarTable,
	"the default calendar, in which 5.5.1 writes dual years, is the Gregorian");

// dateRestrict: the words that begin the parts of a date, never a month of
// a calendar; 5.5.1 has INT too.
constexpr std::string_view restrictedWords[] = {"FROM", "TO", "BET", "AND", "BEF", "AFT", "ABT", "CAL", "EST", "INT"};
constexpr size_t restrictedWords70 = 9;

// What may follow a date, which says what a failure after it expected.
enum class AfterDate : unsigned char {
	End,
	And,
	ToOrEnd,
	Phrase,
};

constexpr const char *afterDateExpected[] = {
	"the end of the date",
	"AND and a second date",
	"TO and a second date, or the end of the date",
	"a space and a date phrase in parentheses, as in INT 1850 (about 1850)",
};

constexpr const char *spaceThenDate = "a space, then a date";
constexpr const char *escapeExpected =
	"a calendar escape: @#DGREGORIAN@, @#DJULIAN@, @#DHEBREW@, @#DFRENCH R@, @#DROMAN@ or @#DUNKNOWN@";
constexpr const char *phraseIn70 = "a date; in GEDCOM 7 a date phrase goes in a PHRASE line under the DATE";

class DateReader {
public:
	DateReader(std::string_view text_, GedcomEdition edition) noexcept :
		text(text_), gedcom551(edition == GedcomEdition::Gedcom551) {
	}

	GrammarVerdict Value() noexcept;
	GrammarVerdict Period() noexcept;
	GrammarVerdict Exact() noexcept;

private:
	std::string_view text;
	bool gedcom551;
	size_t position = 0;
	GrammarVerdict verdict;
	// The date read last: its calendar (null for a calendar whose months and
	// epochs are its own), whether it is one number so far (a day or a year),
	// and whether its epoch was read.
	const CalendarTable *calendar = nullptr;
	bool bareNumber = false;
	bool epochRead = false;

	bool Fail(size_t at, const char *expected) noexcept {
		verdict = FailsAt(at, expected);
		return false;
	}
	bool Word(std::string_view word) noexcept;
	bool Space(const char *expected) noexcept;
	bool SpacedWord(std::string_view word) const noexcept;
	bool Restricted(std::string_view word) const noexcept;
	bool IsMonth(std::string_view word) const noexcept;
	bool ResemblesMonth(std::string_view word) const noexcept;
	bool IsEpoch(std::string_view word) const noexcept;
	bool HasBce() const noexcept;

	GrammarVerdict PeriodAfter(bool from) noexcept;
	GrammarVerdict Finish(AfterDate after) noexcept;
	bool Date(bool payloadStart) noexcept;
	bool ReadCalendarEscape() noexcept;
	bool DayMonthYear(bool payloadStart, bool afterCalendar) noexcept;
	bool Year() noexcept;
	void Epoch() noexcept;
	bool Phrase() noexcept;
	bool FailAfterDate(AfterDate after) noexcept;
	const char *StartExpected(bool payloadStart, bool afterCalendar) const noexcept;
	const char *MonthExpected(std::string_view word) const noexcept;
	const char *EpochExpected() const noexcept;
};

// The word at the position, whole.
bool DateReader::Word(std::string_view word) noexcept {
	if (!SameWord(WordAt(text, position), word)) {
		return false;
	}
	position += word.size();
	return true;
}

bool DateReader::Space(const char *expected) noexcept {
	if (ByteAt(text, position) != ' ') {
		return Fail(position, expected);
	}
	position++;
	return true;
}

bool DateReader::SpacedWord(std::string_view word) const noexcept {
	return ByteAt(text, position) == ' ' && SameWord(WordAt(text, position + 1), word);
}

bool DateReader::Restricted(std::string_view word) const noexcept {
	const size_t count = gedcom551 ? std::size(restrictedWords) : restrictedWords70;
	for (size_t i = 0; i < count; i++) {
		if (SameWord(restrictedWords[i], word)) {
			return true;
		}
	}
	return false;
}

bool DateReader::IsMonth(std::string_view word) const noexcept {
	if (!calendar) {
		// Any tag, but for the words of a date and the epoch that every
		// calendar may have.
		return (IsStandardTag(word) || IsExtensionTag(word)) && !Restricted(word) && !SameWord(word, "BCE");
	}
	if (word.size() > longestPackedWord) {
		return false;
	}
	const std::uint64_t packed = PackedWord(word);
	const PackedMonths &months = packedMonths[static_cast<size_t>(calendar - calendarTables)];
	for (size_t i = 0; i < months.count; i++) {
		if (months.words[i] == packed) {
			return true;
		}
	}
	return false;
}

// A month's tag in other letters, or the start of its name ("Sept").
bool DateReader::ResemblesMonth(std::string_view word) const noexcept {
	if (!calendar) {
		return false;
	}
	for (size_t i = 0; i < calendar->monthCount; i++) {
		const std::string_view month = calendar->months[i];
		if (word.size() >= month.size() && EqualIgnoringCase(word.substr(0, month.size()), month)) {
			return true;
		}
	}
	return false;
}

bool DateReader::IsEpoch(std::string_view word) const noexcept {
	if (!calendar) {
		return SameWord(word, "BCE") || IsExtensionTag(word);
	}
	for (size_t i = 0; i < calendar->epochCount; i++) {
		if (SameWord(calendar->epochs[i], word)) {
			return true;
		}
	}
	return false;
}

// 5.5.1 writes 7.0's BCE as B.C., where the calendar has it.
bool DateReader::HasBce() const noexcept {
	return !calendar || IsEpoch("BCE");
}

GrammarVerdict DateReader::Value() noexcept {
	if (text.empty()) {
		return gedcom551 ? FailsAt(0, "a date") : Fits();
	}
	// The word that leads the payload, read once: most dates begin with a number.
	const std::string_view first = WordAt(text, 0);
	const bool keyword = !first.empty() && IsUpper(static_cast<unsigned char>(first[0]));
	const auto leads = [&](std::string_view word) noexcept {
		if (!keyword || !SameWord(first, word)) {
			return false;
		}
		position = word.size();
		return true;
	};
	if (leads("BET")) {
		if (!Space(spaceThenDate) || !Date(false)) {
			return verdict;
		}
		if (!SpacedWord("AND")) {
			FailAfterDate(AfterDate::And);
			return verdict;
		}
		position += 4;
		if (!Space(spaceThenDate) || !Date(false)) {
			return verdict;
		}
		return Finish(AfterDate::End);
	}
	if (leads("BEF") || leads("AFT") || leads("ABT") || leads("CAL") || leads("EST")) {
		if (!Space(spaceThenDate) || !Date(false)) {
			return verdict;
		}
		return Finish(AfterDate::End);
	}
	if (leads("FROM")) {
		return PeriodAfter(true);
	}
	if (leads("TO")) {
		return PeriodAfter(false);
	}
	if (gedcom551 && leads("INT")) {
		if (!Space(spaceThenDate) || !Date(false)) {
			return verdict;
		}
		if (ByteAt(text, position) != ' ' || ByteAt(text, position + 1) != '(') {
			FailAfterDate(AfterDate::Phrase);
			return verdict;
		}
		position++;
		return Phrase() ? Fits() : verdict;
	}
	if (gedcom551 && ByteAt(text, 0) == '(') {
		return Phrase() ? Fits() : verdict;
	}
	if (!Date(true)) {
		return verdict;
	}
	return Finish(AfterDate::End);
}

GrammarVerdict DateReader::Period() noexcept {
	if (text.empty()) {
		return gedcom551 ? FailsAt(0, "FROM or TO and a date") : Fits();
	}
	if (Word("FROM")) {
		return PeriodAfter(true);
	}
	if (Word("TO")) {
		return PeriodAfter(false);
	}
	const std::string_view word = WordAt(text, 0);
	if (EqualIgnoringCase(word, "FROM") || EqualIgnoringCase(word, "TO")) {
		return FailsAt(0, "FROM or TO in capital letters");
	}
	return FailsAt(0, "FROM or TO and a date");
}

// After FROM or TO: its date, and after FROM a TO and its date if any.
GrammarVerdict DateReader::PeriodAfter(bool from) noexcept {
	if (!Space(spaceThenDate) || !Date(false)) {
		return verdict;
	}
	if (!from) {
		return Finish(AfterDate::End);
	}
	if (!SpacedWord("TO")) {
		return Finish(AfterDate::ToOrEnd);
	}
	position += 3;
	if (!Space(spaceThenDate) || !Date(false)) {
		return verdict;
	}
	return Finish(AfterDate::End);
}

GrammarVerdict DateReader::Exact() noexcept {
	calendar = &calendarTables[defaultCalendarTable];
	if (!IsInteger(WordAt(text, 0))) {
		return FailsAt(0, "a day, a month and a year, as in 5 JAN 1850");
	}
	position = WordAt(text, 0).size();
	if (!Space("a space and a month after the day")) {
		return verdict;
	}
	const std::string_view month = WordAt(text, position);
	if (!IsMonth(month)) {
		return FailsAt(position, MonthExpected(month));
	}
	position += month.size();
	if (!Space("a space and a year after the month")) {
		return verdict;
	}
	const std::string_view year = WordAt(text, position);
	if (!IsInteger(year)) {
		return FailsAt(position, "a year");
	}
	position += year.size();
	if (position == text.size()) {
		return Fits();
	}
	return FailsAt(ByteAt(text, position) == ' ' ? position + 1 : position, "the end of the date");
}

GrammarVerdict DateReader::Finish(AfterDate after) noexcept {
	if (position == text.size()) {
		return Fits();
	}
	FailAfterDate(after);
	return verdict;
}

// date: [calendar D] [[day D] month D] year [D epoch]
bool DateReader::Date(bool payloadStart) noexcept {
	calendar = &calendarTables[defaultCalendarTable];
	bareNumber = false;
	epochRead = false;
	bool afterCalendar = false;
	if (gedcom551) {
		if (ByteAt(text, position) == '@') {
			if (!ReadCalendarEscape() || !Space("a space and a date after the calendar escape")) {
				return false;
			}
			afterCalendar = true;
		}
	} else {
		const std::string_view word = WordAt(text, position);
		const CalendarTable *const named = CalendarNamed(word);
		if (named || IsExtensionTag(word)) {
			calendar = named;
			position += word.size();
			if (!Space("a space and a date after the calendar")) {
				return false;
			}
			afterCalendar = true;
		}
	}
	return DayMonthYear(payloadStart, afterCalendar);
}

bool DateReader::ReadCalendarEscape() noexcept {
	const size_t close = text.find('@', position + 3);
	if (text.substr(position, 3) != "@#D" || close == std::string_view::npos) {
		return Fail(position, escapeExpected);
	}
	const std::string_view name = text.substr(position + 3, close - position - 3);
	for (const CalendarEscape &escape : calendarEscapes) {
		if (escape.name == name) {
			calendar = escape.calendar.empty() ? nullptr : CalendarNamed(escape.calendar);
			position = close + 1;
			return true;
		}
	}
	return Fail(position, escapeExpected);
}

bool DateReader::DayMonthYear(bool payloadStart, bool afterCalendar) noexcept {
	const std::string_view first = WordAt(text, position);
	if (IsInteger(first)) {
		const size_t next = position + first.size();
		const std::string_view month = ByteAt(text, next) == ' ' ? WordAt(text, next + 1) : std::string_view();
		const size_t afterMonth = next + 1 + month.size();
		if (!month.empty() && IsMonth(month) &&
			(calendar || (ByteAt(text, afterMonth) == ' ' && IsDigit(ByteAt(text, afterMonth + 1))))) {
			position = afterMonth;
			return Space("a space and a year after the month") && Year();
		}
		bareNumber = true;
		return Year();
	}
	if (!first.empty() && IsMonth(first)) {
		position += first.size();
		return Space("a space and a year after the month") && Year();
	}
	return Fail(position, StartExpected(payloadStart, afterCalendar));
}

bool DateReader::Year() noexcept {
	const std::string_view year = WordAt(text, position);
	if (!IsInteger(year)) {
		return Fail(position, "a year");
	}
	position += year.size();
	if (gedcom551 && ByteAt(text, position) == '/') {
		if (calendar != &calendarTables[defaultCalendarTable]) {
			return Fail(position, "the end of the year: only a Gregorian year is written double, as 1750/51");
		}
		const std::string_view next = WordAt(text, position + 1);
		if (next.size() != 2 || !IsInteger(next)) {
			return Fail(position + 1, "the last two digits of the next year, as in 1750/51");
		}
		position += 3;
	}
	Epoch();
	return true;
}

void DateReader::Epoch() noexcept {
	if (ByteAt(text, position) != ' ') {
		return;
	}
	if (gedcom551) {
		const size_t end = position + 5;
		if (text.substr(position + 1, 4) == "B.C." && (end == text.size() || text[end] == ' ') && HasBce()) {
			position = end;
			epochRead = true;
		}
		return;
	}
	const std::string_view word = WordAt(text, position + 1);
	if (!word.empty() && IsEpoch(word)) {
		position += 1 + word.size();
		epochRead = true;
	}
}

// A date phrase: text in matching parentheses, which ends the payload.
bool DateReader::Phrase() noexcept {
	size_t depth = 0;
	for (size_t i = position; i < text.size(); i++) {
		if (text[i] == '(') {
			depth++;
		} else if (text[i] == ')' && --depth == 0) {
			if (i == position + 1) {
				return Fail(i, "the text of the date phrase");
			}
			if (i + 1 != text.size()) {
				return Fail(i + 1, "the end of the date after the phrase's )");
			}
			position = i + 1;
			return true;
		}
	}
	return Fail(text.size(), "a ) to close the date phrase");
}

// The date is whole but something other than what may follow it comes next:
// say what the writer most likely meant there.
bool DateReader::FailAfterDate(AfterDate after) noexcept {
	const bool spaced = ByteAt(text, position) == ' ';
	const size_t at = spaced ? position + 1 : position;
	if (!gedcom551 && ByteAt(text, position) == '/') {
		return Fail(at, "the end of the year: GEDCOM 7 has no dual years such as 1750/51 (keep them in a PHRASE)");
	}
	if (spaced && (at == text.size() || text[at] == ' ') && after != AfterDate::And && after != AfterDate::Phrase) {
		return Fail(position, at == text.size() ? "the end of the date, with no space after it"
												: "one space only between the parts of a date");
	}
	const std::string_view word = spaced ? WordAt(text, at) : std::string_view();
	if (spaced && !word.empty()) {
		if (after == AfterDate::And && EqualIgnoringCase(word, "AND")) {
			return Fail(at, "AND in capital letters, then a second date");
		}
		if (after == AfterDate::ToOrEnd && EqualIgnoringCase(word, "TO")) {
			return Fail(at, "TO in capital letters, then a second date");
		}
		const size_t afterWord = at + word.size();
		const bool beforeNumber = ByteAt(text, afterWord) == ' ' && IsDigit(ByteAt(text, afterWord + 1));
		if (bareNumber && !Restricted(word) && (ResemblesMonth(word) || beforeNumber)) {
			return Fail(at, MonthExpected(word));
		}
	}
	if (spaced && !epochRead && (ByteAt(text, at) == 'B' || ByteAt(text, at) == 'b')) {
		return Fail(at, EpochExpected());
	}
	return Fail(at, afterDateExpected[static_cast<size_t>(after)]);
}

const char *DateReader::EpochExpected() const noexcept {
	if (gedcom551) {
		return HasBce() ? "the epoch B.C. after the year" : "the end of the date: this calendar has no epoch";
	}
	if (!calendar) {
		return "BCE or an epoch of the calendar such as _AUC";
	}
	return calendar->epochCount ? "the epoch BCE after the year" : "the end of the date: this calendar has no epoch";
}

const char *DateReader::MonthExpected(std::string_view word) const noexcept {
	if (!calendar) {
		return "a month of the calendar: a tag in capital letters";
	}
	for (size_t i = 0; i < calendar->monthCount; i++) {
		if (EqualIgnoringCase(word, calendar->months[i])) {
			return calendar->capitalMonthExpected;
		}
	}
	return calendar->monthExpected;
}

// What the start of a date expected, where neither a calendar, a day, a
// month nor a year stands; the closer the word comes to one, the closer the
// words.
const char *DateReader::StartExpected(bool payloadStart, bool afterCalendar) const noexcept {
	const std::string_view word = WordAt(text, position);
	if (afterCalendar) {
		if (Restricted(word)) {
			return "a date after the calendar: BET, FROM, ABT and the like come before the calendar";
		}
		return IsAlpha(ByteAt(text, position)) ? MonthExpected(word) : "a day, a month or a year of the calendar";
	}
	if (!word.empty()) {
		// A calendar's name, where 5.5.1 writes an escape or 7.0 capitals.
		if (gedcom551) {
			for (const CalendarEscape &escape : calendarEscapes) {
				if (EqualIgnoringCase(word, escape.name) || EqualIgnoringCase(word, escape.calendar)) {
					return "a calendar escape such as @#DJULIAN@ in place of the calendar's name";
				}
			}
		} else {
			for (const CalendarTable &table : calendarTables) {
				if (EqualIgnoringCase(word, table.tag)) {
					return capitalCalendarExpected;
				}
			}
		}
		if (ResemblesMonth(word)) {
			return MonthExpected(word);
		}
		if (payloadStart) {
			for (size_t i = 0; i < std::size(restrictedWords); i++) {
				if (word != restrictedWords[i] && EqualIgnoringCase(word, restrictedWords[i]) &&
					(gedcom551 || i < restrictedWords70)) {
					return gedcom551 ? "a word in capital letters: ABT, CAL, EST, BEF, AFT, BET, FROM, TO or INT"
									 : "a word in capital letters: ABT, CAL, EST, BEF, AFT, BET, FROM or TO";
				}
			}
			if (!gedcom551 && word == "INT") {
				return phraseIn70;
			}
		}
	}
	if (!gedcom551 && ByteAt(text, position) == '@') {
		return calendarExpected;
	}
	if (!gedcom551 && payloadStart && ByteAt(text, position) == '(') {
		return phraseIn70;
	}
	if (payloadStart) {
		return gedcom551 ? "a date: a year, a month, a calendar escape, ABT, CAL, EST, BEF, AFT, BET, FROM, TO, INT "
						   "or a phrase in parentheses"
						 : "a date: a year, a month, a calendar, or ABT, CAL, EST, BEF, AFT, BET, FROM, TO";
	}
	return gedcom551 ? "a date: a year, a month or a calendar escape" : "a date: a year, a month or a calendar";
}

}

GrammarVerdict CheckDate(std::string_view payload, DateForm form, GedcomEdition edition) noexcept {
	DateReader reader(payload, edition);
	switch (form) {
	case DateForm::Value:
		return reader.Value();
	case DateForm::Period:
		return reader.Period();
	case DateForm::Exact:
		return reader.Exact();
	}
	return FailsAt(0, "a date");
}
