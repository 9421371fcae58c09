// A test document that holds the lexer to the host's contract: it answers
// and logs exactly like TestDocument, and checks every call against what
// the editor's document promises (see DocumentContract.h), reporting the
// ones outside it as violations.
#pragma once

#include "DocumentContract.h"
#include "TestDocument.h"

#include <string_view>

class StrictDocument : public TestDocument, public DocumentContract {
public:
	explicit StrictDocument(std::string_view text, int codePage = 0);

	// Forgets the recorded runs, StartStyling calls, level writes and the
	// styling position, as before a new pass; violations are kept.
	void ClearRecord() noexcept;

protected:
	void Before(const DocumentCall &call) const override;
};
