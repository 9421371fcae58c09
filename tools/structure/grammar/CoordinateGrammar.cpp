// Latitudes and longitudes: the hemisphere's letter, whole degrees up to 90
// or 180 (the grammar's upto90 and upto180, which take a leading zero:
// N05, E007), then a point and decimals if any. The letters are ABNF's
// quoted strings, which match either case; the grammar checks the whole
// degrees only, so N90.5 fits it as it is written.
#include "GrammarChecks.h"
#include "GrammarText.h"

namespace {

// upto90 = "90" / [upto8] digit
constexpr bool IsUpTo90(std::string_view digits) noexcept {
	return digits.size() == 1 || (digits.size() == 2 && (digits[0] <= '8' || digits == "90"));
}

// upto180 = "180" / "1" upto7 digit / [["0"] digit] digit
constexpr bool IsUpTo180(std::string_view digits) noexcept {
	if (digits.size() <= 2) {
		return !digits.empty();
	}
	return digits.size() == 3 && (digits[0] == '0' || (digits[0] == '1' && digits[1] <= '7') || digits == "180");
}

GrammarVerdict CheckCoordinate(std::string_view payload, char positive, char negative, bool latitude) noexcept {
	const int hemisphere = UpperOf(ByteAt(payload, 0));
	if (hemisphere != positive && hemisphere != negative) {
		return FailsAt(0, latitude ? "N or S, then the degrees, as in N45.5" : "E or W, then the degrees, as in W122.3");
	}
	const std::string_view degrees = RunAt(payload, 1, IsDigit);
	if (!(latitude ? IsUpTo90(degrees) : IsUpTo180(degrees))) {
		return FailsAt(1, latitude ? "whole degrees from 0 to 90" : "whole degrees from 0 to 180");
	}
	size_t position = 1 + degrees.size();
	const char *endExpected = latitude ? "a point and decimals, or the end of the latitude"
									   : "a point and decimals, or the end of the longitude";
	if (ByteAt(payload, position) == '.') {
		position++;
		const std::string_view decimals = RunAt(payload, position, IsDigit);
		if (decimals.empty()) {
			return FailsAt(position, "the decimals of the degrees after the point");
		}
		position += decimals.size();
		endExpected = latitude ? "the end of the latitude" : "the end of the longitude";
	}
	return position == payload.size() ? Fits() : FailsAt(position, endExpected);
}

}

GrammarVerdict CheckLatitude(std::string_view payload) noexcept {
	return CheckCoordinate(payload, 'N', 'S', true);
}

GrammarVerdict CheckLongitude(std::string_view payload) noexcept {
	return CheckCoordinate(payload, 'E', 'W', false);
}
