/*
 * Keeps a log of document calls, copying arguments, bytes and result so that entries outlive the
 * call, and gives tests direct access to the storage without logging.
 */
#include "TestDocument.h"

#include <utility>

// Matches the extern template declaration in the header; without this one instantiation the
// program would not link.
template class DocumentModel<TextStorage, true>;

TestDocument::TestDocument(std::string_view text_, int codePage_) : DocumentModel(std::string(text_), codePage_) {
}

void TestDocument::After(const DocumentCall &call) const {
	calls.push_back(Call{OperationName(call.operation),
		std::vector<std::int64_t>(call.arguments, call.arguments + call.argumentCount), std::string(call.bytes), call.result});
}

std::vector<TestDocument::Call> TestDocument::CallsOf(std::string_view operation) const {
	std::vector<Call> found;
	for (const Call &call : calls) {
		if (call.operation == operation) {
			found.push_back(call);
		}
	}
	return found;
}

int TestDocument::StyleNumberAt(Sci_Position position) const noexcept {
	// The cast keeps style byte 0xFF at 255, distinct from the -1 for outside.
	return InDocument(position) ? static_cast<unsigned char>(storage.StyleAt(position)) : -1;
}

void TestDocument::FillStyles(char style) noexcept {
	storage.FillStyles(0, storage.Length(), style);
}

void TestDocument::PresetLevel(Sci_Position line, int level) noexcept {
	if (ValidLine(line)) {
		storage.ExchangeLevel(line, level);
	}
}
