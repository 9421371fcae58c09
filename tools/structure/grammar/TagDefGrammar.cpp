// Tag definitions of the header's schema: TagDef = extTag D URI-reference.
#include "GrammarChecks.h"
#include "GrammarText.h"

GrammarVerdict CheckTagDef(std::string_view payload) noexcept {
	const std::string_view tag = RunAt(payload, 0, IsTagCharacter);
	if (!IsExtensionTag(tag)) {
		return FailsAt(0, "an extension tag such as _SKYPEID, then a space and its URI");
	}
	if (ByteAt(payload, tag.size()) != ' ') {
		return FailsAt(tag.size(), "a space and the URI that defines the tag");
	}
	return CheckUriReference(payload, tag.size() + 1);
}
