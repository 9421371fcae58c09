#include "StreamChecker.h"

#include "GedcomStyles.h"
#include "ILexer5.h"
#include "LinePieces.h"
#include "StreamDecoder.h"

#include <algorithm>
#include <cstring>

StreamChecker::StreamChecker(ILexer5 &lexer_, size_t windowSize_, bool checkReferences_) :
	lexer(lexer_),
	checkReferences(checkReferences_),
	window(windowSize_) {
}

CheckTotals StreamChecker::Check(ByteSource &source, const FindingSink &sink) {
	totals = CheckTotals();
	window.Clear();
	mode = Mode::LineStart;
	lineNumber = 1;
	columnBase = 0;
	encodingDecided = false;
	watchUtf8 = false;
	utf8 = Utf8Text::Validator();
	notUtf8Seen = false;
	references.Clear();
	openName = OpenName();
	blockFindings.clear();
	hasSink = static_cast<bool>(sink);
	if (source.CanRewind() && !DecideEncodingAhead(source)) {
		totals.readError = source.Error();
		return totals;
	}
	StreamDecoder decoder(source);
	bool encodingKnown = false;
	for (;;) {
		Fill(decoder);
		if (!encodingKnown) {
			encodingKnown = true;
			ChooseEncoding(decoder.Encoding());
		}
		if (window.filled == 0) {
			break;
		}
		if (notUtf8Seen && LeaveUtf8Before()) {
			// Whole lines before the fault went through as UTF-8.
		} else if (mode == Mode::SkipLine) {
			SkipToLineEnd();
		} else {
			size_t block = window.atEnd ? window.filled : LastLineEnd(window.data, window.filled);
			if (notUtf8Seen && mode == Mode::ContinueLine) {
				// A long line ends in the reading it began in.
				block = std::min(block, FirstLineEnd());
			}
			if (block > 0) {
				LexBlock(block, true);
				mode = Mode::LineStart;
				columnBase = 0;
				Consume(block);
			} else {
				LexLongLinePiece();
			}
		}
		if (!Deliver(sink)) {
			break;
		}
	}
	if (!totals.stopped) {
		// A long last line without a line end whose last piece filled the
		// window to the end of the input.
		if (mode != Mode::LineStart) {
			totals.lines++;
		}
		references.VisitDangling([&](const CrossReferences::Pointer &pointer) {
			LineFinding finding;
			finding.kind = FindingKind::DanglingPointer;
			finding.line = pointer.line;
			finding.column = pointer.column;
			finding.name = std::string(references.NameOf(pointer.name));
			Report(finding);
			return Deliver(sink);
		});
	}
	totals.readError = source.Error();
	return totals;
}

// For input that can be read twice: reads it once to decide, as an editor
// does when it opens a file, whether text without a byte-order mark is
// UTF-8, then goes back to its start.
bool StreamChecker::DecideEncodingAhead(ByteSource &source) {
	StreamDecoder decoder(source);
	Utf8Text::Validator validator;
	bool valid = true;
	size_t count = decoder.Read(window.data, window.size);
	if (decoder.Encoding() == SourceEncoding::Plain) {
		while (count > 0 && valid) {
			valid = validator.Feed(window.data, count) == Utf8Text::Validator::allValid;
			count = valid ? decoder.Read(window.data, window.size) : 0;
		}
		valid = valid && validator.Waiting() == 0;
	}
	if (!source.Error().empty() || !source.Rewind()) {
		return false;
	}
	encodingDecided = true;
	decidedCodePage = valid ? MemoryDocument::utf8CodePage : 0;
	return true;
}

void StreamChecker::Fill(StreamDecoder &decoder) {
	while (!window.atEnd && !window.Full()) {
		const size_t start = window.filled;
		const size_t count = window.ReadOnce(decoder);
		if (!watchUtf8 || notUtf8Seen) {
			continue;
		}
		const long long fault = utf8.Feed(window.data + start, count);
		if (fault != Utf8Text::Validator::allValid) {
			notUtf8Seen = true;
			notUtf8At = static_cast<size_t>(std::max<long long>(0, static_cast<long long>(start) + fault));
		} else if (window.atEnd && utf8.Waiting() > 0) {
			notUtf8Seen = true;
			notUtf8At = start - utf8.Waiting();
		}
	}
}

void StreamChecker::ChooseEncoding(SourceEncoding encoding) noexcept {
	totals.codePage = MemoryDocument::utf8CodePage;
	if (const char *const converted = ConvertedEncodingName(encoding)) {
		totals.encodingName = converted;
		return;
	}
	bool valid = false;
	if (encodingDecided) {
		valid = decidedCodePage == MemoryDocument::utf8CodePage;
	} else {
		// Input that can be read only once: the first window decides, and
		// the rest is watched as it arrives.
		valid = utf8.Feed(window.data, window.filled) == Utf8Text::Validator::allValid;
		valid = valid && !(window.atEnd && utf8.Waiting() > 0);
		watchUtf8 = valid && !window.atEnd;
	}
	if (valid) {
		totals.encodingName = "UTF-8";
	} else {
		totals.encodingName = "8-bit";
		totals.codePage = 0;
	}
}

// Input read once as UTF-8 has shown a byte that is not: the whole lines
// before it are lexed as UTF-8, and from its line on the text is read as
// 8-bit; a long line under way ends as UTF-8 first. Answers true when it
// lexed such lines.
bool StreamChecker::LeaveUtf8Before() noexcept {
	if (mode != Mode::LineStart) {
		return false;
	}
	size_t end = notUtf8At;
	while (end > 0 && window.data[end - 1] != '\n' && window.data[end - 1] != '\r') {
		end--;
	}
	if (end > 0) {
		LexBlock(end, true);
		columnBase = 0;
		Consume(end);
		return true;
	}
	notUtf8Seen = false;
	watchUtf8 = false;
	totals.codePage = 0;
	totals.encodingName = "UTF-8, then 8-bit";
	totals.eightBitFromLine = lineNumber;
	return false;
}

// The length of the window's text up to and including its first line end,
// or 0 when the window holds none yet.
size_t StreamChecker::FirstLineEnd() const noexcept {
	const char *const lineEnd = FindLineEnd(window.data, window.data + window.filled);
	if (lineEnd == window.data + window.filled) {
		return window.atEnd ? window.filled : 0;
	}
	const size_t end = static_cast<size_t>(lineEnd - window.data);
	const size_t lineEndLength = LineEndLength(window.data, window.filled, end, window.atEnd);
	return lineEndLength > 0 ? end + lineEndLength : 0;
}

// Drops the rest of a long line that has been reported already, up to and
// including its line end.
void StreamChecker::SkipToLineEnd() noexcept {
	const char *const lineEnd = FindLineEnd(window.data, window.data + window.filled);
	if (lineEnd == window.data + window.filled) {
		if (window.atEnd) {
			totals.lines++;
			mode = Mode::LineStart;
		}
		Consume(window.filled);
		return;
	}
	const size_t end = static_cast<size_t>(lineEnd - window.data);
	const size_t lineEndLength = LineEndLength(window.data, window.filled, end, window.atEnd);
	if (lineEndLength == 0) {
		// Keep the CR until it is known whether an LF follows.
		Consume(end);
		return;
	}
	totals.lines++;
	lineNumber++;
	mode = Mode::LineStart;
	columnBase = 0;
	Consume(end + lineEndLength);
}

// One line fills the whole window: lex its first piece by itself and go on
// behind the stand-in for where that piece ended.
void StreamChecker::LexLongLinePiece() {
	const bool utf8Text = totals.codePage == MemoryDocument::utf8CodePage;
	const size_t head = PieceLength(window.data, window.filled, utf8Text);
	const BlockResult result = LexBlock(head, false);
	const long long headColumns = static_cast<long long>(CharactersIn(window.data, head));
	const char *const prefix = result.firstLineInvalid ? nullptr : ContinuationPrefix(result.endPlace);
	if (result.firstLineInvalid) {
		mode = Mode::SkipLine;
	} else if (prefix) {
		mode = Mode::ContinueLine;
		continuationPrefix = prefix;
		columnBase += headColumns;
	} else {
		LineFinding finding;
		finding.line = lineNumber;
		finding.column = columnBase + headColumns + 1;
		finding.fault = LineFault::LineTooLong;
		Report(finding);
		mode = Mode::SkipLine;
	}
	if (mode == Mode::SkipLine) {
		openName = OpenName();
	}
	Consume(head);
}

// Lexes window.data[0..length) as one document, behind the continuation prefix when
// the block continues a long line, and reports the first INVALID byte of each
// line, and the ids and pointers.
StreamChecker::BlockResult StreamChecker::LexBlock(size_t length, bool endsWithLine) {
	const size_t prefix = mode == Mode::ContinueLine ? std::strlen(continuationPrefix) : 0;
	const char *const text = window.PutInFront(continuationPrefix, prefix);
	const size_t textLength = prefix + length;
	document.Reset(text, static_cast<Sci_Position>(textLength), totals.codePage);
	lexer.Lex(0, static_cast<Sci_Position>(textLength), GedcomStyle::Default, &document);
	totals.strayWrites += document.StrayWrites();

	const char *const styles = document.Styles();
	BlockResult result;
	size_t position = 0;
	while (position < textLength) {
		const void *const hit = std::memchr(styles + position, GedcomStyle::Invalid, textLength - position);
		if (!hit) {
			break;
		}
		const size_t invalid = static_cast<size_t>(static_cast<const char *>(hit) - styles);
		const Sci_Position line = document.LineFromPosition(static_cast<Sci_Position>(invalid));
		const size_t lineStart = static_cast<size_t>(document.LineStart(line));
		LineFinding finding;
		finding.line = LineOf(invalid, prefix, &finding.column);
		finding.fault = ClassifyInvalid(text + lineStart, styles + lineStart, invalid - lineStart);
		if (!IsLineEndFault(finding.fault)) {
			finding.found = DescribeCharacter(text + invalid, textLength - invalid,
				totals.codePage == MemoryDocument::utf8CodePage);
		}
		result.firstLineInvalid = result.firstLineInvalid || line == 0;
		Report(finding);
		position = static_cast<size_t>(document.LineStart(line + 1));
	}
	if (checkReferences) {
		CollectReferences(text, textLength, prefix, endsWithLine);
	}
	if (!endsWithLine) {
		const size_t lastLineStart = static_cast<size_t>(document.LineStart(document.LineCount() - 1));
		result.endPlace = PlaceOf(text + lastLineStart, styles + lastLineStart, textLength - lastLineStart);
	} else {
		const Sci_Position lineEnds = document.LineCount() - 1;
		const bool unterminated = document.LineStart(lineEnds) < static_cast<Sci_Position>(textLength);
		totals.lines += lineEnds + (unterminated ? 1 : 0);
		lineNumber += lineEnds;
	}
	return result;
}

// Takes every run of ID and of POINTER styles in the lexed block.
void StreamChecker::CollectReferences(const char *text, size_t textLength, size_t prefix, bool endsWithLine) {
	const char *const styles = document.Styles();
	carried = std::move(openName);
	openName = OpenName();
	for (const int style : {GedcomStyle::Id, GedcomStyle::Pointer}) {
		size_t position = 0;
		while (position < textLength) {
			const void *const hit = std::memchr(styles + position, style, textLength - position);
			if (!hit) {
				break;
			}
			const size_t start = static_cast<size_t>(static_cast<const char *>(hit) - styles);
			size_t end = start + 1;
			while (end < textLength && styles[end] == style) {
				end++;
			}
			TakeName(style, text, start, end, prefix, !endsWithLine && end == textLength);
			position = end;
		}
	}
	if (endsWithLine) {
		openName = OpenName();
	}
}

// text[start..end) is one run of the style: an id or a pointer, closed by
// its second "@" (a pointer's run goes on over the spaces after it), or
// still open where a piece of a long line ends.
void StreamChecker::TakeName(int style, const char *text, size_t start, size_t end, size_t prefix, bool atPieceEnd) {
	const bool continues = start < prefix;
	if (continues && !(carried.open && carried.style == style)) {
		return; // the stand-in's own field
	}
	const size_t from = continues ? prefix : start + 1;
	const void *const closing = end > from ? std::memchr(text + from, '@', end - from) : nullptr;
	const size_t close = closing ? static_cast<size_t>(static_cast<const char *>(closing) - text) + 1 : end;
	if (continues) {
		OpenName name = std::move(carried);
		carried = OpenName();
		name.tooLong = name.tooLong || name.text.size() + (close - prefix) > longestName;
		if (!name.tooLong) {
			name.text.append(text + prefix, close - prefix);
		}
		if (closing) {
			if (!name.tooLong) {
				NameFound(style, name.text, name.line, name.column);
			}
		} else if (atPieceEnd) {
			openName = std::move(name);
		}
		return;
	}
	long long column = 0;
	const long long line = LineOf(start, prefix, &column);
	if (closing) {
		NameFound(style, std::string(text + start, close - start), line, column);
	} else if (atPieceEnd) {
		openName.open = true;
		openName.style = style;
		openName.text.assign(text + start, end - start);
		openName.line = line;
		openName.column = column;
	}
}

void StreamChecker::NameFound(int style, const std::string &name, long long line, long long column) {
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
		finding.name = name;
		finding.firstLine = firstLine;
		Report(finding);
	}
}

// The line number of a position in the lexed block, and its column: the
// block's first line may continue one whose beginning has already passed.
long long StreamChecker::LineOf(size_t position, size_t prefix, long long *column) const noexcept {
	const Sci_Position line = document.LineFromPosition(static_cast<Sci_Position>(position));
	const size_t lineStart = line == 0 ? prefix : static_cast<size_t>(document.LineStart(line));
	const long long base = line == 0 ? columnBase : 0;
	*column = base + static_cast<long long>(CharactersIn(document.Text() + lineStart, position - lineStart)) + 1;
	return lineNumber + line;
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
	if (hasSink) {
		blockFindings.push_back(std::move(finding));
	}
}

// Hands the findings of the last block to the sink in the order of their
// positions; answers false when the sink asked to stop.
bool StreamChecker::Deliver(const FindingSink &sink) {
	std::stable_sort(blockFindings.begin(), blockFindings.end(), [](const LineFinding &a, const LineFinding &b) {
		return a.line != b.line ? a.line < b.line : a.column < b.column;
	});
	for (const LineFinding &finding : blockFindings) {
		if (!sink(finding)) {
			blockFindings.clear();
			totals.stopped = true;
			return false;
		}
	}
	blockFindings.clear();
	return true;
}

size_t StreamChecker::CharactersIn(const char *text, size_t length) const noexcept {
	return totals.codePage == MemoryDocument::utf8CodePage ? Utf8Text::CountCharacters(text, length) : length;
}

void StreamChecker::Consume(size_t count) noexcept {
	window.Consume(count);
	if (notUtf8Seen) {
		notUtf8At = notUtf8At > count ? notUtf8At - count : 0;
	}
}
