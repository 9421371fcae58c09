// The document that unit and example tests lex: the editor's document (see
// DocumentModel.h for what it answers, out-of-range calls included) over a
// text that it keeps, with every call written to a call log that tests read
// to check which parts of the document the lexer touched and in which blocks.
#pragma once

#include "DocumentModel.h"
#include "TextStorage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern template class DocumentModel<TextStorage, true>;

class TestDocument : public DocumentModel<TextStorage, true> {
public:
	// One recorded call. `args` holds the integer arguments in declaration
	// order; for SetStyles and SetStyleFor `bytes` holds the style bytes
	// handed over (SetStyleFor: the one style byte), for GetCharRange the
	// bytes written. `result` is the integer answer, where there is one.
	struct Call {
		std::string operation;
		std::vector<std::int64_t> args;
		std::string bytes;
		std::int64_t result = 0;
	};

	explicit TestDocument(std::string_view text, int codePage = 0);

	// State, for tests and for derived documents.
	const std::string &Text() const noexcept { return storage.KeptText(); }
	const std::string &Styles() const noexcept { return storage.Styles(); }
	const std::vector<int> &Levels() const noexcept { return storage.Levels(); }
	// Style of each position as a number, or -1 outside the document.
	int StyleNumberAt(Sci_Position position) const noexcept;

	// Sets every style byte, e.g. to a marker that shows untouched positions.
	void FillStyles(char style) noexcept;
	// Sets stored levels directly, without logging.
	void PresetLevel(Sci_Position line, int level) noexcept;

	// The call log; every IDocument call is in it unless logging is off.
	const std::vector<Call> &Calls() const noexcept { return calls; }
	std::vector<Call> CallsOf(std::string_view operation) const;
	void ClearCalls() noexcept { calls.clear(); }
	void SetLogging(bool on) noexcept { showAnswers = on; }
	bool Logging() const noexcept { return showAnswers; }

protected:
	void After(const DocumentCall &call) const override;

private:
	mutable std::vector<Call> calls;
};
