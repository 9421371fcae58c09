// The editor's document calls as a layer that watches them sees them (a call
// log, the host's contract): the operations, one call with its arguments and
// its answer, and the part of DocumentModel that shows them. A DocumentModel
// with watched set shows every call to Before with its arguments and then to
// After with its answer. Unwatched, the two are never called and cost
// nothing.
#pragma once

#include "IDocument.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

// The operations in the order of the host's table.
enum class DocumentOperation : int {
	Version,
	SetErrorStatus,
	Length,
	GetCharRange,
	StyleAt,
	LineFromPosition,
	LineStart,
	GetLevel,
	SetLevel,
	GetLineState,
	SetLineState,
	StartStyling,
	SetStyleFor,
	SetStyles,
	DecorationSetCurrentIndicator,
	DecorationFillRange,
	ChangeLexerState,
	CodePage,
	IsDBCSLeadByte,
	BufferPointer,
	GetLineIndentation,
	LineEnd,
	GetRelativePosition,
	GetCharacterAndWidth,
};

constexpr const char *OperationName(DocumentOperation operation) noexcept {
	constexpr const char *names[] = {"Version", "SetErrorStatus", "Length", "GetCharRange", "StyleAt", "LineFromPosition",
		"LineStart", "GetLevel", "SetLevel", "GetLineState", "SetLineState", "StartStyling", "SetStyleFor", "SetStyles",
		"DecorationSetCurrentIndicator", "DecorationFillRange", "ChangeLexerState", "CodePage", "IsDBCSLeadByte",
		"BufferPointer", "GetLineIndentation", "LineEnd", "GetRelativePosition", "GetCharacterAndWidth"};
	return names[static_cast<int>(operation)];
}

// One call as a watching layer sees it. The integer arguments come in
// declaration order (SetStyleFor: the count and the style as a byte;
// IsDBCSLeadByte: the byte; GetCharacterAndWidth: the position, and in After
// the width answered). pointerGiven tells whether GetCharRange had a buffer
// and SetStyles style bytes. In After, bytes are the style bytes handed over
// (SetStyleFor: its one style) or the text that GetCharRange copied, and
// result is the answer as an integer (0 where there is none).
struct DocumentCall {
	DocumentOperation operation = DocumentOperation::Version;
	std::int64_t arguments[3] = {};
	int argumentCount = 0;
	bool pointerGiven = true;
	std::string_view bytes;
	std::int64_t result = 0;

	Sci_Position Argument(int index) const noexcept {
		return static_cast<Sci_Position>(arguments[index]);
	}
};

// The part of DocumentModel<Storage, watched> that shows each call to a
// watching layer, which overrides Before and After.
template <bool watched>
class DocumentWatch {
protected:
	DocumentWatch() = default;
	DocumentWatch(const DocumentWatch &) = delete;
	DocumentWatch &operator=(const DocumentWatch &) = delete;
	~DocumentWatch() = default;

	// The watching layer's view of each call.
	virtual void Before(const DocumentCall &) const {
	}
	virtual void After(const DocumentCall &) const {
	}
	// A layer that has no use for the answers at times (a call log that is
	// switched off) spares the calls of After.
	bool showAnswers = true;

	// What a watching layer is shown of the call being answered.
	struct Unwatched {};
	using Watch = std::conditional_t<watched, DocumentCall, Unwatched>;

	template <class... Arguments>
	Watch Ask(DocumentOperation operation, Arguments... arguments) const {
		return AskAbout(operation, true, arguments...);
	}

	template <class... Arguments>
	Watch AskAbout([[maybe_unused]] DocumentOperation operation, [[maybe_unused]] bool pointerGiven,
		[[maybe_unused]] Arguments... arguments) const {
		if constexpr (watched) {
			DocumentCall call;
			call.operation = operation;
			call.pointerGiven = pointerGiven;
			((call.arguments[call.argumentCount++] = arguments), ...);
			Before(call);
			return call;
		} else {
			return {};
		}
	}

	// A value that the call answers through a pointer, shown after the
	// arguments (the width of GetCharacterAndWidth).
	static Watch &Answering(Watch &watch, [[maybe_unused]] Sci_Position value) noexcept {
		if constexpr (watched) {
			watch.arguments[watch.argumentCount++] = value;
		}
		return watch;
	}

	template <class Answer>
	Answer Told([[maybe_unused]] Watch &watch, Answer answer, [[maybe_unused]] std::string_view bytes = {}) const {
		if constexpr (watched) {
			if (showAnswers) {
				watch.bytes = bytes;
				watch.result = static_cast<std::int64_t>(answer);
				After(watch);
			}
		}
		return answer;
	}
};
