#include "LineFaults.h"

#include "GedcomLineRules.h"
#include "GedcomStyles.h"
#include "Utf8Text.h"

#include <cstdio>

namespace {

using namespace GedcomLineRules;
using Place = LinePlace;

// The line state that a place stands for, as the rules name it.
constexpr LineState StateAt(Place place) noexcept {
	using namespace GedcomStyle;
	switch (place) {
	case Place::LineStart:
		return lineStart;
	case Place::InLevel:
		return {Level, InLevel, false};
	case Place::AfterLevel:
		return {Default, AfterLevel, false};
	case Place::InXref:
		return {Id, InXref, true};
	case Place::EmptyXref:
		return {Id, InXref, false};
	case Place::AfterXref:
		return {Id, AfterXref, false};
	case Place::AfterXrefSpace:
		return {Default, AfterXref, false};
	case Place::InTag:
		return {Tag, InTag, false};
	case Place::AfterTag:
		return {Default, AfterTag, false};
	case Place::InPointer:
		return {Pointer, InPointer, true};
	case Place::AfterPointer:
		return {Pointer, AfterPointer, false};
	case Place::EmptyEscape:
		return {Escape, InEscape, false};
	case Place::InEscape:
		return {Escape, InEscape, true};
	case Place::InValue:
		return {Value, InValue, false};
	case Place::Elsewhere:
		break;
	}
	return {Invalid, LineInvalid, false};
}

constexpr LinePlace places[] = {Place::LineStart, Place::InLevel, Place::AfterLevel, Place::InXref, Place::EmptyXref,
	Place::AfterXref, Place::AfterXrefSpace, Place::InTag, Place::AfterTag, Place::InPointer, Place::AfterPointer,
	Place::EmptyEscape, Place::InEscape, Place::InValue};

// Only the invalid byte itself is at hand, not the one after it: that is
// enough while no rule breaks a line by the character after the current one.
constexpr bool NoBreakLooksAhead() noexcept {
	for (const LinePlace place : places) {
		for (const int ch : classExample) {
			const BreakReason reason = Step(StateAt(place), ch, 0).reason;
			for (const int next : classExample) {
				if (Step(StateAt(place), ch, next).reason != reason)
					return false;
			}
		}
	}
	return true;
}

static_assert(NoBreakLooksAhead(), "a line's fault is known from the byte that breaks it");

// LineFault begins with the rules' reasons but None, by the same names in the
// same order, so a reason's fault is found by its number.
constexpr LineFault FaultOf(BreakReason reason) noexcept {
	return reason == BreakReason::None ? LineFault::CharacterNotAllowed
									   : static_cast<LineFault>(static_cast<int>(reason) - 1);
}

static_assert(FaultOf(BreakReason::LevelMissing) == LineFault::LevelMissing, "same order");
static_assert(FaultOf(BreakReason::SpaceAfterLevelMissing) == LineFault::SpaceAfterLevelMissing, "same order");
static_assert(FaultOf(BreakReason::TagMissing) == LineFault::TagMissing, "same order");
static_assert(FaultOf(BreakReason::XrefNotClosed) == LineFault::XrefNotClosed, "same order");
static_assert(FaultOf(BreakReason::XrefEmpty) == LineFault::XrefEmpty, "same order");
static_assert(FaultOf(BreakReason::CharacterNotAllowedInXref) == LineFault::CharacterNotAllowedInXref, "same order");
static_assert(FaultOf(BreakReason::SpaceAfterXrefMissing) == LineFault::SpaceAfterXrefMissing, "same order");
static_assert(FaultOf(BreakReason::SpaceAfterTagMissing) == LineFault::SpaceAfterTagMissing, "same order");
static_assert(FaultOf(BreakReason::CharacterNotAllowedInTag) == LineFault::CharacterNotAllowedInTag, "same order");
static_assert(FaultOf(BreakReason::ControlCharacterInValue) == LineFault::ControlCharacterInValue, "same order");
static_assert(FaultOf(BreakReason::PointerNotClosed) == LineFault::PointerNotClosed, "same order");
static_assert(
	FaultOf(BreakReason::CharacterNotAllowedInPointer) == LineFault::CharacterNotAllowedInPointer, "same order");
static_assert(FaultOf(BreakReason::LineEndAfterPointerMissing) == LineFault::LineEndAfterPointerMissing, "same order");
static_assert(FaultOf(BreakReason::EscapeNotClosed) == LineFault::EscapeNotClosed, "same order");
static_assert(FaultOf(BreakReason::CharacterNotAllowedInEscape) == LineFault::CharacterNotAllowedInEscape, "same order");

// Every reason that the rules give at a place (the only ones that
// ClassifyInvalid sees) has a fault of its own: a new reason needs its name
// in LineFault as well.
constexpr bool EveryReasonNamed() noexcept {
	for (const LinePlace place : places) {
		for (const int ch : classExample) {
			const BreakReason reason = Step(StateAt(place), ch, 0).reason;
			if (reason != BreakReason::None && FaultOf(reason) >= LineFault::CharacterNotAllowed)
				return false;
		}
	}
	return true;
}

static_assert(EveryReasonNamed(), "LineFault names every reason of the rules");

}

LinePlace PlaceOf(const char *text, const char *styles, size_t offset) noexcept {
	size_t end = offset;
	while (end > 0 && styles[end - 1] == GedcomStyle::Default) {
		end--;
	}
	if (end == 0) {
		return Place::LineStart;
	}
	const int style = styles[end - 1];
	size_t start = end - 1;
	while (start > 0 && styles[start - 1] == style) {
		start--;
	}
	const bool adjacent = end == offset;
	// text[start..end) is the last styled field before the byte.
	switch (style) {
	case GedcomStyle::Level:
		return adjacent ? Place::InLevel : Place::AfterLevel;
	case GedcomStyle::Id:
		// Inside an id every "@" after the first one closes it.
		if (end - start >= 2 && text[end - 1] == '@') {
			return adjacent ? Place::AfterXref : Place::AfterXrefSpace;
		}
		return end - start == 1 ? Place::EmptyXref : Place::InXref;
	case GedcomStyle::Tag:
	case GedcomStyle::UserTag:
		return adjacent ? Place::InTag : Place::AfterTag;
	case GedcomStyle::Pointer:
		// The spaces after a pointer are POINTER too, so look for a second "@".
		for (size_t position = start + 1; position < end; position++) {
			if (text[position] == '@') {
				return Place::AfterPointer;
			}
		}
		return Place::InPointer;
	case GedcomStyle::Escape:
		return end - start == 2 ? Place::EmptyEscape : Place::InEscape;
	case GedcomStyle::Value:
		return Place::InValue;
	default:
		return Place::Elsewhere;
	}
}

const char *LineFaultText(LineFault fault) noexcept {
	switch (fault) {
	case LineFault::LevelMissing:
		return "a level number expected";
	case LineFault::SpaceAfterLevelMissing:
		return "a space expected after the level";
	case LineFault::TagMissing:
		return "a tag expected after the level";
	case LineFault::XrefNotClosed:
		return "closing \"@\" of the cross-reference id missing";
	case LineFault::XrefEmpty:
		return "cross-reference id empty";
	case LineFault::CharacterNotAllowedInXref:
		return "character not allowed in a cross-reference id";
	case LineFault::SpaceAfterXrefMissing:
		return "a space expected after the cross-reference id";
	case LineFault::SpaceAfterTagMissing:
		return "a space expected after the tag";
	case LineFault::CharacterNotAllowedInTag:
		return "character not allowed in a tag";
	case LineFault::ControlCharacterInValue:
		return "control character not allowed in a value";
	case LineFault::PointerNotClosed:
		return "closing \"@\" of the pointer missing";
	case LineFault::CharacterNotAllowedInPointer:
		return "character not allowed in a pointer";
	case LineFault::LineEndAfterPointerMissing:
		return "line end expected after the pointer";
	case LineFault::EscapeNotClosed:
		return "closing \"@\" of the escape missing";
	case LineFault::CharacterNotAllowedInEscape:
		return "character not allowed in an escape";
	case LineFault::CharacterNotAllowed:
		return "character not allowed here";
	case LineFault::LineTooLong:
		return "line too long to check beyond this point";
	}
	return "character not allowed here";
}

bool IsLineEndFault(LineFault fault) noexcept {
	return fault == LineFault::XrefNotClosed || fault == LineFault::PointerNotClosed ||
		fault == LineFault::EscapeNotClosed;
}

// The rules say why the line broke, from the place that the styles before
// the byte show; a byte that the rules would not break on there (a library
// with other rules) is just "not allowed".
LineFault ClassifyInvalid(const char *lineText, const char *lineStyles, size_t invalidOffset) noexcept {
	const Place place = PlaceOf(lineText, lineStyles, invalidOffset);
	if (place == Place::Elsewhere)
		return LineFault::CharacterNotAllowed;
	const int ch = static_cast<unsigned char>(lineText[invalidOffset]);
	return FaultOf(Step(StateAt(place), ch, 0).reason);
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
	if (ch < 0x20 || ch == 0x7F) {
		std::snprintf(description, sizeof(description), "control character 0x%02X", ch);
		return description;
	}
	if (ch < 0x80) {
		return std::string("\"") + static_cast<char>(ch) + "\"";
	}
	int value = 0;
	if (utf8 && Utf8Text::SequenceWidth(reinterpret_cast<const unsigned char *>(text), available, &value) > 0) {
		std::snprintf(description, sizeof(description), "U+%04X", static_cast<unsigned int>(value));
	} else {
		std::snprintf(description, sizeof(description), "byte 0x%02X", ch);
	}
	return description;
}
