/*
 * Turns the version text of a header into the standard whose rules apply, and words the verdict on
 * it. In VerdictOf a standard that was asked for goes before the file's own; without one
 * StandardOfVersion decides, and where that gives None the text tells why the structure is not
 * checked.
 */
#include "StandardVersion.h"

namespace {

// Only the view shrinks, nothing is copied; a text of blanks alone ends as an empty view.
std::string_view Trimmed(std::string_view text) noexcept {
	while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
		text.remove_prefix(1);
	}
	while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
		text.remove_suffix(1);
	}
	return text;
}

// Digits, at least one, from text[at]; answers where they end, or 0.
size_t DigitsEnd(std::string_view text, size_t at) noexcept {
	size_t end = at;
	while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
		end++;
	}
	// An end that was found lies beyond at and so is at least 1, which leaves 0 free to mean no
	// digits.
	return end > at ? end : 0;
}

// "7.x" or "7.x.y".
bool IsSeven(std::string_view text) noexcept {
	if (text.size() < 3 || text.substr(0, 2) != "7.") {
		return false;
	}
	size_t end = DigitsEnd(text, 2);
	if (end == 0) {
		return false;
	}
	// In "7.0.1" the first digits end at 3, where the second dot stands, and the next end at 5,
	// the text's size. In "7.0." no digits follow, so end is 0 and the comparison below fails.
	if (end < text.size()) {
		if (text[end] != '.') {
			return false;
		}
		end = DigitsEnd(text, end + 1);
	}
	return end == text.size();
}

}

CheckedStandard StandardOfVersion(std::string_view version) noexcept {
	const std::string_view text = Trimmed(version);
	if (IsSeven(text)) {
		return CheckedStandard::Gedcom70;
	}
	if (text == "5.5.1" || text == "5.5.5" || text == "5.5") {
		return CheckedStandard::Gedcom551;
	}
	return CheckedStandard::None;
}

const char *StandardName(CheckedStandard standard) noexcept {
	switch (standard) {
	case CheckedStandard::Gedcom70:
		return "GEDCOM 7.0";
	case CheckedStandard::Gedcom551:
		return "GEDCOM 5.5.1";
	case CheckedStandard::None:
		break;
	}
	return "";
}

StructureVerdict VerdictOf(CheckedStandard asked, bool found, std::string_view version, VersionMissing missing) {
	// The message holds the text raw (each output format escapes it), but
	// not all of a line that is no version at all.
	constexpr size_t shownLength = 40;
	const std::string_view trimmed = Trimmed(version);
	const std::string shown = trimmed.size() > shownLength ? std::string(trimmed.substr(0, shownLength)) + "..." :
		std::string(trimmed);
	StructureVerdict verdict;
	// The file's own version does not count here, even where it differs; it is only named in the
	// text.
	if (asked != CheckedStandard::None) {
		verdict.standard = asked;
		verdict.text = std::string(StandardName(asked)) + ", as asked (" +
			(found ? "the file says " + shown : std::string("the file names no version")) + ")";
		return verdict;
	}
	const CheckedStandard standard = found ? StandardOfVersion(version) : CheckedStandard::None;
	if (standard != CheckedStandard::None) {
		verdict.standard = standard;
		verdict.text = std::string(StandardName(standard)) + " (HEAD.GEDC.VERS " + shown + ")";
		return verdict;
	}
	verdict.text = "structure not checked: ";
	if (found) {
		verdict.text += "HEAD.GEDC.VERS is " + shown + ", which is neither 7.0 nor 5.5.1";
		return verdict;
	}
	// The reason is read only here, where no standard was asked for and no version was found.
	switch (missing) {
	case VersionMissing::NoHead:
		verdict.text += "the file does not begin with 0 HEAD";
		break;
	case VersionMissing::BeyondHeldLines:
		verdict.text += "HEAD is too long to wait for its GEDC.VERS";
		break;
	case VersionMissing::NoVersion:
		verdict.text += "HEAD has no GEDC.VERS";
		break;
	}
	return verdict;
}
