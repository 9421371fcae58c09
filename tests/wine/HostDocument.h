// The strict test document as the Windows host program uses it: without a
// call log, which the checks do not read and which would slow the thousands
// of fuzz cases, and with every style byte set to a value that no Lex call
// writes, so that a position left unstyled shows in the results.
#pragma once

#include "StrictDocument.h"

#include <string>

class HostDocument : public StrictDocument {
public:
	static constexpr char unstyled = 99;

	explicit HostDocument(const std::string &text, int codePage = 0) : StrictDocument(text, codePage) {
		SetLogging(false);
		FillStyles(unstyled);
	}
};
