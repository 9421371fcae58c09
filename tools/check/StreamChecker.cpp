#include "StreamChecker.h"

#include "GedcomStyles.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsLineEndByte(char ch) noexcept {
	return ch == '\r' || ch == '\n';
}

}

StreamChecker::StreamChecker(ILexer5 &lexer_, size_t windowSize_, bool checkReferences_) :
	lexer(lexer_),
	windowSize(windowSize_),
	checkReferences(checkReferences_) {
}

CheckTotals StreamChecker::Check(ByteSource &source, const FindingSink &sink_) {
	totals = CheckTotals();
	references.Clear();
	openName = OpenName();
	findings.clear();
	sink = sink_ ? &sink_ : nullptr;
	LineStream stream(lexer, {windowSize, Reading::Decided, true, false});
	static_cast<StreamTotals &>(totals) = stream.Run(source, *this);
	if (!totals.stopped) {
		references.VisitDangling([&](const CrossReferences::Pointer &pointer) {
			LineFinding finding;
			finding.kind = FindingKind::DanglingPointer;
			finding.line = pointer.line;
			finding.column = pointer.column;
			finding.name = std::string(references.NameOf(pointer.name));
			Report(finding);
			return Deliver();
		});
	}
	return totals;
}

void StreamChecker::ReadingKnown(const StreamTotals &reading) {
	utf8 = reading.codePage == MemoryDocument::utf8CodePage;
}

// Reports the first INVALID byte of each line of the block, and takes its
// ids and pointers.
bool StreamChecker::TakeLines(const LineBlock &block) {
	const MemoryDocument &document = block.document;
	utf8 = document.CodePage() == MemoryDocument::utf8CodePage;
	const char *const text = document.Text();
	const char *const styles = document.Styles();
	const auto blockStart = static_cast<size_t>(document.LineStart(block.first));
	const auto blockEnd = static_cast<size_t>(document.LineStart(block.first + block.count));
	const auto documentEnd = static_cast<size_t>(document.Length());
	size_t position = blockStart;
	while (position < blockEnd) {
		const void *const hit = std::memchr(styles + position, GedcomStyle::Invalid, blockEnd - position);
		if (!hit) {
			break;
		}
		const auto invalid = static_cast<size_t>(static_cast<const char *>(hit) - styles);
		const Sci_Position line = document.LineFromPosition(static_cast<Sci_Position>(invalid));
		const auto lineStart = static_cast<size_t>(document.LineStart(line));
		const int after = invalid + 1 < documentEnd ? static_cast<unsigned char>(text[invalid + 1]) : 0;
		const Span span {text + lineStart, styles + lineStart, documentEnd - lineStart, GedcomLineRules::lineStart,
			block.number + (line - block.first), 0, after, nullptr, 0, 0};
		ReportInvalid(span, invalid - lineStart);
		position = static_cast<size_t>(document.LineStart(line + 1));
	}
	if (checkReferences) {
		const Span span {text + blockStart, styles + blockStart, blockEnd - blockStart, GedcomLineRules::lineStart,
			block.number, 0, 0, &document, blockStart, block.first};
		CollectNames(span, false, false);
	}
	return Deliver();
}

// A piece of a long line: its first INVALID byte, the names in it, and a
// note where the rest of the line cannot be followed.
bool StreamChecker::TakePiece(const LinePiece &piece) {
	utf8 = piece.codePage == MemoryDocument::utf8CodePage;
	if (piece.lexed) {
		const size_t length = piece.length + piece.lineEndLength;
		const Span span {piece.text, piece.styles, length, piece.state, piece.number, piece.column, 0, nullptr, 0, 0};
		if (const void *const hit = std::memchr(piece.styles, GedcomStyle::Invalid, length)) {
			const auto invalid = static_cast<size_t>(static_cast<const char *>(hit) - piece.styles);
			Span upTo = span;
			upTo.after = invalid + 1 < length ? static_cast<unsigned char>(piece.text[invalid + 1]) : 0;
			ReportInvalid(upTo, invalid);
		}
		if (checkReferences) {
			CollectNames(span, !piece.first, piece.end == PieceEnd::Followed);
		}
	}
	if (piece.end == PieceEnd::Lost) {
		LineFinding finding;
		finding.line = piece.number;
		finding.column = piece.column + CharactersIn(piece.text, piece.length) + 1;
		finding.fault = LineFault::LineTooLong;
		Report(finding);
	}
	if (piece.end != PieceEnd::Followed) {
		openName = OpenName();
	}
	return Deliver();
}

// span.text[invalid] is the line's first INVALID byte.
void StreamChecker::ReportInvalid(const Span &span, size_t invalid) {
	LineFinding finding;
	finding.line = span.line;
	finding.column = span.column + CharactersIn(span.text, invalid) + 1;
	finding.fault = ClassifyInvalid(span.state, span.text, invalid, span.after);
	if (!IsLineEndByte(span.text[invalid])) {
		finding.found = DescribeCharacter(span.text + invalid, span.length - invalid, utf8);
	}
	Report(finding);
}

// Takes every run of ID and of POINTER styles in the span. A run at its
// start continues a name that the piece before left open, when the line
// stood in such a field there; a run that reaches its end stays open when
// leftOpen says that the line goes on in the next piece.
void StreamChecker::CollectNames(const Span &span, bool continues, bool leftOpen) {
	OpenName carried = std::move(openName);
	openName = OpenName();
	for (const int style : {GedcomStyle::Id, GedcomStyle::Pointer}) {
		size_t position = 0;
		while (position < span.length) {
			const void *const hit = std::memchr(span.styles + position, style, span.length - position);
			if (!hit) {
				break;
			}
			const auto start = static_cast<size_t>(static_cast<const char *>(hit) - span.styles);
			size_t end = start + 1;
			while (end < span.length && span.styles[end] == style) {
				end++;
			}
			const bool continued = continues && start == 0 && span.state.style == style;
			if (continued) {
				if (carried.open && carried.style == style) {
					openName = std::move(carried);
					carried = OpenName();
				} else {
					// A field that needs no name of its own: the spaces after a pointer.
					position = end;
					continue;
				}
			}
			TakeName(style, span, start, end, continued, leftOpen && end == span.length);
			position = end;
		}
	}
}

// span.text[start..end) is one run of the style: an id or a pointer, closed
// by its second "@" (a pointer's run goes on over the spaces after it), or
// still open where a piece of a long line ends. A continued run goes on
// with the name in openName; only a name that crosses a cut is copied.
void StreamChecker::TakeName(int style, const Span &span, size_t start, size_t end, bool continued, bool leftOpen) {
	const size_t from = continued ? start : start + 1;
	const void *const closing = end > from ? std::memchr(span.text + from, '@', end - from) : nullptr;
	const size_t close = closing ? static_cast<size_t>(static_cast<const char *>(closing) - span.text) + 1 : end;
	if (!continued) {
		if (!closing && !leftOpen) {
			return;
		}
		long long column = 0;
		const long long line = PlaceOf(span, start, &column);
		if (closing) {
			NameFound(style, std::string_view(span.text + start, close - start), line, column);
		} else {
			openName = {true, style, std::string(span.text + start, end - start), line, column};
		}
		return;
	}
	if (closing) {
		openName.text.append(span.text + start, close - start);
		NameFound(style, openName.text, openName.line, openName.column);
		openName = OpenName();
	} else if (leftOpen) {
		openName.text.append(span.text + start, end - start);
	} else {
		openName = OpenName();
	}
}

// The line number and column of span.text[position].
long long StreamChecker::PlaceOf(const Span &span, size_t position, long long *column) const noexcept {
	if (!span.document) {
		*column = span.column + CharactersIn(span.text, position) + 1;
		return span.line;
	}
	const Sci_Position line = span.document->LineFromPosition(static_cast<Sci_Position>(span.offset + position));
	const char *const lineText = span.document->Text() + span.document->LineStart(line);
	*column = CharactersIn(lineText, static_cast<size_t>(span.text + position - lineText)) + 1;
	return span.line + (line - span.firstLine);
}

void StreamChecker::NameFound(int style, std::string_view name, long long line, long long column) {
	if (style == GedcomStyle::Pointer) {
		references.Point(name, line, column);
		return;
	}
	const long long firstLine = references.Define(name, line);
	if (firstLine != 0) {
		LineFinding finding;
		finding.kind = FindingKind::RepeatedId;
		finding.line = line;
		finding.column = column;
		finding.name = std::string(name);
		finding.firstLine = firstLine;
		Report(finding);
	}
}

long long StreamChecker::CharactersIn(const char *text, size_t length) const noexcept {
	return static_cast<long long>(utf8 ? Utf8Text::CountCharacters(text, length) : length);
}

void StreamChecker::Report(LineFinding finding) {
	switch (finding.kind) {
	case FindingKind::Line:
		if (finding.fault == LineFault::LineTooLong) {
			totals.uncheckedLines++;
		} else {
			totals.invalidLines++;
		}
		totals.faultCounts[static_cast<size_t>(finding.fault)]++;
		break;
	case FindingKind::DanglingPointer:
		totals.danglingPointers++;
		break;
	case FindingKind::RepeatedId:
		totals.repeatedIds++;
		break;
	}
	if (sink) {
		findings.push_back(std::move(finding));
	}
}

// Hands the findings of the last block or piece to the sink in the order
// of their positions; answers false when the sink asked to stop.
bool StreamChecker::Deliver() {
	if (findings.empty()) {
		return true;
	}
	std::stable_sort(findings.begin(), findings.end(), [](const LineFinding &a, const LineFinding &b) {
		return a.line != b.line ? a.line < b.line : a.column < b.column;
	});
	bool more = true;
	for (const LineFinding &finding : findings) {
		if (!(*sink)(finding)) {
			more = false;
			break;
		}
	}
	findings.clear();
	return more;
}
