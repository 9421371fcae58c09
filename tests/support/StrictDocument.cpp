/*
 * Passes each call to the contract check together with the document's length, line count and
 * styling position at that moment.
 */
#include "StrictDocument.h"

StrictDocument::StrictDocument(std::string_view text_, int codePage_) : TestDocument(text_, codePage_) {
}

void StrictDocument::ClearRecord() noexcept {
	DocumentContract::ClearRecord();
	RestartStyling();
}

void StrictDocument::Before(const DocumentCall &call) const {
	Check(call, Facts{storage.Length(), LineCount(), StylingPosition()});
}
