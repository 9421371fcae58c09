// Lists of enumeration values: List-Enum = Enum *(listDelim Enum), each Enum
// a stdTag, an Integer or an extTag, the delimiter a comma with any spaces
// around it. Which values a structure takes is the structure checks' part.
#include "GrammarChecks.h"
#include "GrammarText.h"

namespace {

constexpr bool IsSpace(int ch) noexcept {
	return ch == ' ';
}

}

GrammarVerdict CheckListEnum(std::string_view payload) noexcept {
	size_t position = 0;
	for (;;) {
		// A word in small letters is shown whole, not from its first one.
		const std::string_view value = RunAt(payload, position, IsWordCharacter);
		if (!IsStandardTag(value) && !IsInteger(value) && !IsExtensionTag(value)) {
			return FailsAt(position, "a value: a tag in capital letters such as ADOPTED, a number, or an extension "
									 "tag such as _MINE");
		}
		position += value.size();
		if (position == payload.size()) {
			return Fits();
		}
		position += RunAt(payload, position, IsSpace).size();
		if (ByteAt(payload, position) != ',') {
			return FailsAt(position, "a comma and another value, or the end of the list");
		}
		position++;
		position += RunAt(payload, position, IsSpace).size();
	}
}
