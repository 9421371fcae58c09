// Times: hour ":" minute [":" second ["." fraction]] [%s"Z"], the hour of
// one or two digits from 0 to 23, minutes and seconds of two from 00 to 59.
// GEDCOM 5.5.1 writes the same without the Z of universal time.
#include "GrammarChecks.h"
#include "GrammarText.h"

namespace {

// Two digits from 00 to 59, and no third.
constexpr bool IsSixty(std::string_view digits) noexcept {
	// Bounding the first digit is enough: 59 passes and 60 does not. Callers pass the whole run of
	// digits, so 5 and 123 fail by their length.
	return digits.size() == 2 && digits[0] <= '5';
}

constexpr bool IsHour(std::string_view digits) noexcept {
	// Both 9 and 09 pass, 23 passes, and 24 fails on its second digit. An empty run matches
	// neither size.
	return digits.size() == 1 || (digits.size() == 2 && (digits[0] <= '1' || (digits[0] == '2' && digits[1] <= '3')));
}

}

GrammarVerdict CheckTime(std::string_view payload, GedcomEdition edition) noexcept {
	const bool gedcom551 = edition == GedcomEdition::Gedcom551;
	const std::string_view hour = RunAt(payload, 0, IsDigit);
	if (!IsHour(hour)) {
		return FailsAt(0, "an hour from 0 to 23, then a colon and the minutes, as in 14:30");
	}
	size_t position = hour.size();
	if (ByteAt(payload, position) != ':') {
		return FailsAt(position, "a colon and the minutes, as in 14:30");
	}
	position++;
	if (!IsSixty(RunAt(payload, position, IsDigit))) {
		return FailsAt(position, "the minutes: two digits from 00 to 59");
	}
	// IsSixty has just proved that exactly two digits stand here.
	position += 2;
	// Follows the parse, naming what could still come after the part last read; only the final
	// return uses it.
	const char *endExpected = gedcom551 ? "a colon and the seconds, or the end of the time"
										: "a colon and the seconds, Z, or the end of the time";
	if (ByteAt(payload, position) == ':') {
		position++;
		if (!IsSixty(RunAt(payload, position, IsDigit))) {
			return FailsAt(position, "the seconds: two digits from 00 to 59");
		}
		position += 2;
		endExpected = gedcom551 ? "a point and a fraction of a second, or the end of the time"
								: "a point and a fraction of a second, Z, or the end of the time";
		// A fraction is looked for only after seconds, so 14:30.5 stops at its point, byte 5.
		if (ByteAt(payload, position) == '.') {
			position++;
			const std::string_view fraction = RunAt(payload, position, IsDigit);
			if (fraction.empty()) {
				return FailsAt(position, "the digits of the fraction of a second");
			}
			position += fraction.size();
			endExpected = gedcom551 ? "the end of the time" : "Z or the end of the time";
		}
	}
	// In GEDCOM 5.5.1 the Z stays unread, so the comparison below fails at it.
	if (!gedcom551 && ByteAt(payload, position) == 'Z') {
		position++;
		endExpected = "the end of the time";
	}
	// Anything left over fails at its first byte, a trailing space included.
	return position == payload.size() ? Fits() : FailsAt(position, endExpected);
}
