#include "LineFaults.h"

#include "GedcomStyles.h"
#include "Utf8Text.h"

#include <cstdio>

namespace {

enum class ByteKind {
	Any,
	LineEnd,   // CR or LF
	Tab,
	Control,   // the other bytes below space
	At,        // "@"
};

using Place = LinePlace;

struct FaultRule {
	Place place;
	ByteKind byte;
	LineFault fault;
};

// Read from the top: the first rule whose place and byte match gives the fault.
constexpr FaultRule faultRules[] = {
	{Place::LineStart, ByteKind::Any, LineFault::LevelMissing},
	{Place::InLevel, ByteKind::Any, LineFault::SpaceAfterLevelMissing},
	{Place::AfterLevel, ByteKind::Any, LineFault::TagMissing},
	{Place::InXref, ByteKind::LineEnd, LineFault::XrefNotClosed},
	{Place::EmptyXref, ByteKind::LineEnd, LineFault::XrefNotClosed},
	{Place::EmptyXref, ByteKind::At, LineFault::XrefEmpty},
	{Place::EmptyXref, ByteKind::Any, LineFault::CharacterNotAllowedInXref},
	{Place::InXref, ByteKind::Any, LineFault::CharacterNotAllowedInXref},
	{Place::AfterXref, ByteKind::Any, LineFault::SpaceAfterXrefMissing},
	{Place::InTag, ByteKind::Tab, LineFault::SpaceAfterTagMissing},
	{Place::InTag, ByteKind::Control, LineFault::SpaceAfterTagMissing},
	{Place::InTag, ByteKind::Any, LineFault::CharacterNotAllowedInTag},
	{Place::AfterTag, ByteKind::Any, LineFault::ControlCharacterInValue},
	{Place::InPointer, ByteKind::LineEnd, LineFault::PointerNotClosed},
	{Place::InPointer, ByteKind::Any, LineFault::CharacterNotAllowedInPointer},
	{Place::AfterPointer, ByteKind::Any, LineFault::LineEndAfterPointerMissing},
	{Place::InEscape, ByteKind::LineEnd, LineFault::EscapeNotClosed},
	{Place::EmptyEscape, ByteKind::LineEnd, LineFault::EscapeNotClosed},
	{Place::InEscape, ByteKind::Any, LineFault::CharacterNotAllowedInEscape},
	{Place::EmptyEscape, ByteKind::Any, LineFault::CharacterNotAllowedInEscape},
	{Place::InValue, ByteKind::Any, LineFault::ControlCharacterInValue},
};

ByteKind KindOf(unsigned char ch) noexcept {
	if (ch == '\r' || ch == '\n') {
		return ByteKind::LineEnd;
	}
	if (ch == '\t') {
		return ByteKind::Tab;
	}
	if (ch < 0x20) {
		return ByteKind::Control;
	}
	return ch == '@' ? ByteKind::At : ByteKind::Any;
}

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

LineFault ClassifyInvalid(const char *lineText, const char *lineStyles, size_t invalidOffset) noexcept {
	const Place place = PlaceOf(lineText, lineStyles, invalidOffset);
	const ByteKind kind = KindOf(static_cast<unsigned char>(lineText[invalidOffset]));
	for (const FaultRule &rule : faultRules) {
		if (rule.place == place && (rule.byte == ByteKind::Any || rule.byte == kind)) {
			return rule.fault;
		}
	}
	return LineFault::CharacterNotAllowed;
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
