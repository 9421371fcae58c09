#include "DocumentContract.h"

namespace {

// Builds texts such as "GetCharRange(5, 5): read outside the document". The caller picks how many
// arguments to show, which may differ from the call's own count.
std::string Describe(const DocumentCall &call, int argumentCount, const char *problem) {
	std::string text = OperationName(call.operation);
	text += '(';
	for (int i = 0; i < argumentCount; i++) {
		if (i > 0) {
			text += ", ";
		}
		text += std::to_string(call.arguments[i]);
	}
	text += "): ";
	text += problem;
	return text;
}

} // namespace

// Replaces the handler set before; an empty function turns the notification off, while violations
// are still collected.
void DocumentContract::SetViolationHandler(std::function<void(const std::string &)> handler_) {
	handler = std::move(handler_);
}

void DocumentContract::ExpectStylingAt(Sci_Position position) noexcept {
	expectStart = true;
	expectedStart = position;
}

// The expected start, the handler and the names of other calls survive as well.
void DocumentContract::ClearRecord() noexcept {
	styleRuns.clear();
	stylingStarts.clear();
	levelWrites.clear();
	stylingStarted = false;
}

void DocumentContract::Violation(std::string message) const {
	violations.push_back(std::move(message));
	if (handler) {
		handler(violations.back());
	}
}

// Follows the runs with the position that must come next. For the range 5 to 9, runs of 2, 2 and 0
// move it from 5 to 7, 9 and 9, which matches the end.
std::string DocumentContract::CheckStyledOnce(Sci_Position start, Sci_Position end) const {
	if (stylingStarts.size() != 1 || stylingStarts.front() != start) {
		std::string starts;
		for (const Sci_Position s : stylingStarts) {
			starts += ' ' + std::to_string(s);
		}
		return "expected one StartStyling at " + std::to_string(start) + ", got:" + starts;
	}
	Sci_Position next = start;
	for (const StyleRun &run : styleRuns) {
		if (run.start != next) {
			return "run at " + std::to_string(run.start) + " where " + std::to_string(next) + " was next";
		}
		next += run.length;
	}
	if (next != end) {
		return "styled up to " + std::to_string(next) + " instead of " + std::to_string(end);
	}
	return {};
}

void DocumentContract::Require(bool holds, const DocumentCall &call, int argumentCount, const char *problem) const {
	if (!holds) {
		Violation(Describe(call, argumentCount, problem));
	}
}

void DocumentContract::Check(const DocumentCall &call, const Facts &document) const {
	const Sci_Position first = call.argumentCount > 0 ? call.Argument(0) : 0;
	const Sci_Position second = call.argumentCount > 1 ? call.Argument(1) : 0;
	const bool validLine = first >= 0 && first < document.lineCount;
	switch (call.operation) {
	case DocumentOperation::GetCharRange:
		// The tests are chained so that one bad read gives one violation, not one for each rule it
		// breaks.
		if (!call.pointerGiven) {
			Violation(Describe(call, 2, "no buffer"));
		} else if (second < 0) {
			Violation(Describe(call, 2, "negative length"));
		} else {
			// Subtracts instead of adding first and second, which could overflow for huge counts.
			// With length 9, a read of 5 bytes at 5 fails because 5 is more than 4.
			Require(first >= 0 && first <= document.length && second <= document.length - first, call, 2,
				"read outside the document");
		}
		break;
	case DocumentOperation::StyleAt:
		otherCalls.insert(OperationName(call.operation));
		Require(first >= 0 && first < document.length, call, 1, "style read outside the document");
		break;
	case DocumentOperation::LineFromPosition:
		Require(first >= 0 && first <= document.length, call, 1, "position outside the document");
		break;
	case DocumentOperation::LineStart:
		Require(first >= 0, call, 1, "negative line");
		break;
	case DocumentOperation::GetLevel:
		Require(validLine, call, 1, "level read of a line that does not exist");
		break;
	case DocumentOperation::SetLevel:
		Require(validLine, call, 2, "level written to a line that does not exist");
		// Recorded even when the line does not exist, so the record shows what was attempted.
		levelWrites.emplace_back(first, static_cast<int>(second));
		break;
	case DocumentOperation::StartStyling:
		if (first < 0 || first > document.length) {
			Violation(Describe(call, 1, "position outside the document"));
		} else if (expectStart && first != expectedStart) {
			// Works on a copy whose second argument is the expected start, so the message shows
			// both, as in StartStyling(4, 5).
			DocumentCall expected = call;
			expected.arguments[1] = expectedStart;
			Violation(Describe(expected, 2, "styling does not begin at the range start"));
		}
		// Set after a bad start too, so the runs that follow are not reported as lacking a
		// StartStyling.
		stylingStarted = true;
		stylingStarts.push_back(first);
		break;
	case DocumentOperation::SetStyleFor:
	case DocumentOperation::SetStyles:
		CheckRun(call, document);
		break;
	case DocumentOperation::GetCharacterAndWidth:
		Require(first >= 0, call, 1, "position before the start of the document");
		break;
	case DocumentOperation::Length:
	case DocumentOperation::CodePage:
		break;
	default:
		otherCalls.insert(OperationName(call.operation));
		break;
	}
}

// A negative length ends the check at once and is not recorded. The other rules are tested
// independently, so one run can give several violations, and it is recorded even then.
void DocumentContract::CheckRun(const DocumentCall &call, const Facts &document) const {
	// Described as the styling position and the count.
	DocumentCall run = call;
	run.arguments[0] = document.stylingPosition;
	run.arguments[1] = call.arguments[0];
	const Sci_Position from = document.stylingPosition;
	const Sci_Position length = call.Argument(0);
	if (length < 0) {
		Violation(Describe(run, 2, "negative length"));
		return;
	}
	Require(stylingStarted, run, 2, "style run without StartStyling");
	// An empty run needs no bytes, so a null pointer is accepted with length 0.
	Require(call.pointerGiven || length == 0, run, 2, "no style bytes");
	Require(length <= document.length - from, run, 2, "style run reaches past the end of the document");
	styleRuns.push_back(StyleRun{from, length});
}
