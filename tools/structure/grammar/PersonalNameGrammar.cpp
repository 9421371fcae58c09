// Personal names: PersonalName = nameStr / [nameStr] "/" [nameStr] "/"
// [nameStr], that is text without tabs or control characters and either no
// slash or exactly two, around the surname.
#include "GrammarChecks.h"
#include "GrammarText.h"

GrammarVerdict CheckPersonalName(std::string_view payload) noexcept {
	if (payload.empty()) {
		return FailsAt(0, "a name");
	}
	size_t slashes = 0;
	for (size_t i = 0; i < payload.size(); i++) {
		const int ch = static_cast<unsigned char>(payload[i]);
		if (ch < 0x20) {
			return FailsAt(i, "a name without tabs or control characters");
		}
		if (ch == '/' && ++slashes == 3) {
			return FailsAt(i, "the rest of the name: only the surname stands between two slashes");
		}
	}
	if (slashes == 1) {
		return FailsAt(payload.size(), "a second slash after the surname, as in John /Smith/");
	}
	return Fits();
}
