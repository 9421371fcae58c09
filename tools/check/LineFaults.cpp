/*
 * Puts a broken line into words for a finding. ClassifyInvalid replays the line rules up to the
 * lexer's first INVALID byte and turns their reason into a LineFault, LineFaultText looks up the
 * message for it, and DescribeCharacter names the character found there. The lookup is a plain
 * array index, which holds only because the table's order is checked at compile time.
 */
#include "LineFaults.h"

#include "LineShape.h"
#include "Utf8Text.h"

#include <cstdio>

namespace {

using GedcomLineRules::BreakReason;

struct FaultText {
	LineFault fault;
	const char *text;
};

// Every fault's message, in the order of the faults' numbers.
constexpr FaultText faultTexts[] = {
	{FaultOf(BreakReason::None), "no fault"},
	{FaultOf(BreakReason::LevelMissing), "a level number expected"},
	{FaultOf(BreakReason::SpaceAfterLevelMissing), "a space expected after the level"},
	{FaultOf(BreakReason::TagMissing), "a tag expected after the level"},
	{FaultOf(BreakReason::XrefNotClosed), "closing \"@\" of the cross-reference id missing"},
	{FaultOf(BreakReason::XrefEmpty), "cross-reference id empty"},
	{FaultOf(BreakReason::CharacterNotAllowedInXref), "character not allowed in a cross-reference id"},
	{FaultOf(BreakReason::SpaceAfterXrefMissing), "a space expected after the cross-reference id"},
	{FaultOf(BreakReason::SpaceAfterTagMissing), "a space expected after the tag"},
	{FaultOf(BreakReason::CharacterNotAllowedInTag), "character not allowed in a tag"},
	{FaultOf(BreakReason::ControlCharacterInValue), "control character not allowed in a value"},
	{FaultOf(BreakReason::PointerNotClosed), "closing \"@\" of the pointer missing"},
	{FaultOf(BreakReason::CharacterNotAllowedInPointer), "character not allowed in a pointer"},
	{FaultOf(BreakReason::LineEndAfterPointerMissing), "line end expected after the pointer"},
	{FaultOf(BreakReason::EscapeNotClosed), "closing \"@\" of the escape missing"},
	{FaultOf(BreakReason::CharacterNotAllowedInEscape), "character not allowed in an escape"},
	{LineFault::AgainstRules, "the lexer breaks the line here, where its own line rules do not"},
	{LineFault::LineTooLong, "line too long to check beyond this point"},
};

// Each entry must stand at the index equal to its fault's number, and the final count catches
// entries missing at the end, which the loop alone would let through.
constexpr bool TextsInOrder() noexcept {
	size_t number = 0;
	for (const FaultText &entry : faultTexts) {
		if (static_cast<size_t>(entry.fault) != number++)
			return false;
	}
	return number == lineFaultCount;
}

static_assert(TextsInOrder(), "one message for every fault, in the order of their numbers");

}

const char *LineFaultText(LineFault fault) noexcept {
	const auto number = static_cast<size_t>(fault);
	// A number outside the table falls back to the first entry rather than reading past the array.
	return number < lineFaultCount ? faultTexts[number].text : faultTexts[0].text;
}

LineFault ClassifyInvalid(GedcomLineRules::LineState state, const char *lineText, size_t invalidOffset,
	int after) noexcept {
	const int next = static_cast<unsigned char>(lineText[invalidOffset]);
	const LineShape::Walk walk = LineShape::WalkLine(state, lineText, invalidOffset, next);
	// Either the rules broke the line before the lexer did, or a step reached over the INVALID
	// byte, so that none begins at it. In both cases the two disagree about the place.
	if (walk.breakAt != LineShape::notBroken || walk.end > invalidOffset) {
		return LineFault::AgainstRules;
	}
	// The walk stopped just before the INVALID byte, so this single step judges that byte itself,
	// with after as its lookahead. No reason to break means that the rules accept what the lexer
	// refused.
	const GedcomLineRules::StepOutcome step = GedcomLineRules::Step(walk.state, next, after);
	return step.reason == BreakReason::None ? LineFault::AgainstRules : FaultOf(step.reason);
}

std::string DescribeCharacter(const char *text, size_t available, bool utf8) {
	if (available == 0) {
		return "the end of the file";
	}
	const auto ch = static_cast<unsigned char>(text[0]);
	char description[40];
	if (ch == ' ') {
		return "a space";
	}
	if (ch == '\t') {
		return "a tab";
	}
	if (ch == '\r') {
		return "a carriage return";
	}
	if (ch == '\n') {
		return "a line feed";
	}
	// Tab, CR and LF also lie below 0x20, so they have to be answered before this test.
	if (ch < 0x20 || ch == 0x7F) {
		std::snprintf(description, sizeof(description), "control character 0x%02X", ch);
		return description;
	}
	if (ch < 0x80) {
		return std::string("\"") + static_cast<char>(ch) + "\"";
	}
	int value = 0;
	// The bytes C3 A9 give "U+00E9" in UTF-8 text. A sequence that is malformed, or cut short by
	// available, is named by its first byte alone, as 8-bit text is.
	if (utf8 && Utf8Text::SequenceWidth(reinterpret_cast<const unsigned char *>(text), available, &value) > 0) {
		std::snprintf(description, sizeof(description), "U+%04X", static_cast<unsigned int>(value));
	} else {
		std::snprintf(description, sizeof(description), "byte 0x%02X", ch);
	}
	return description;
}
