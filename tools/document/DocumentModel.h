// The editor's document as a lexer sees it, written once: every IDocument
// operation answered the way the editor's own document answers it, over a
// storage that holds the text, its lines, styles and levels. The storages are
// TextStorage (a text in memory), a reference to one (a second view of the
// same document) and the computed document of the tests beyond 4 GiB.
//
// What the document answers:
// - Lines end at CR, LF or CR LF; after a final line end comes an empty last
//   line. LineFromPosition answers line 0 before the start and the last line
//   at and past the end; LineStart and LineEnd answer 0 for negative lines
//   and the length for lines past the last.
// - Characters as DocumentCharacters reads them; at and past the end, and
//   before the start, 0 with width 1.
// - GetCharRange of a range that is not wholly inside the document, or of a
//   count of 0 or less, writes nothing.
// - StyleAt is 0 outside the document; GetLevel of a line that does not exist
//   is the base level (FoldLevels::base), GetLineState of one is 0.
//
// Writes outside the document, one rule for all of them: the editor drops
// them and goes on. A style run stores the part of it that lies inside the
// document and moves the styling position on by its whole length; a run of
// no positions or a negative count stores nothing and leaves the position
// where it is; SetStyles without style bytes stores nothing and answers
// false. SetLevel and SetLineState of a line that does not exist store
// nothing and answer 0. Every dropped style, level and line state is counted
// (StrayWrites), for a tool that wants to know.
//
// A layer that watches the calls (a call log, the host's contract) is an
// instantiation with watched set (see DocumentCall.h).
#pragma once

#include "DocumentCall.h"
#include "DocumentCharacters.h"
#include "FoldLevels.h"
#include "IDocument.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

template <class Storage, bool watched = false>
class DocumentModel : public IDocument, public DocumentWatch<watched> {
public:
	static constexpr int documentVersion = 2;
	static constexpr int utf8CodePage = DocumentCharacters::utf8CodePage;
	static constexpr int tabWidth = 8;

	template <class... Arguments>
	explicit DocumentModel(Arguments &&...arguments) : storage(std::forward<Arguments>(arguments)...) {
	}
	DocumentModel(const DocumentModel &) = delete;
	DocumentModel &operator=(const DocumentModel &) = delete;

	static constexpr bool IsDoubleByteCodePage(int codePage) noexcept {
		return DocumentCharacters::IsDoubleByteCodePage(codePage);
	}

	// Lines as the editor counts them, the empty one after a final line end
	// included.
	Sci_Position LineCount() const noexcept {
		return storage.LineCount();
	}
	Sci_Position StylingPosition() const noexcept {
		return stylingPosition;
	}
	// Styles, levels and line states written outside the document since the
	// text was shown.
	Sci_Position StrayWrites() const noexcept {
		return strayWrites;
	}

	int SCI_METHOD Version() const override {
		Watch watch = Ask(DocumentOperation::Version);
		return Told(watch, documentVersion);
	}

	void SCI_METHOD SetErrorStatus(int status) override {
		Watch watch = Ask(DocumentOperation::SetErrorStatus, status);
		errorStatus = status;
		Told(watch, 0);
	}

	Sci_Position SCI_METHOD Length() const override {
		Watch watch = Ask(DocumentOperation::Length);
		return Told(watch, storage.Length());
	}

	void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const override {
		Watch watch = AskAbout(DocumentOperation::GetCharRange, buffer != nullptr, position, lengthRetrieve);
		const Sci_Position length = storage.Length();
		const bool inside = buffer && lengthRetrieve > 0 && position >= 0 && position <= length && lengthRetrieve <= length - position;
		if (inside) {
			storage.CopyText(buffer, position, lengthRetrieve);
		}
		Told(watch, 0,
			inside ? std::string_view(buffer, static_cast<std::size_t>(lengthRetrieve)) : std::string_view());
	}

	char SCI_METHOD StyleAt(Sci_Position position) const override {
		Watch watch = Ask(DocumentOperation::StyleAt, position);
		const char style = InDocument(position) ? storage.StyleAt(position) : '\0';
		Told(watch, static_cast<unsigned char>(style));
		return style;
	}

	Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override {
		Watch watch = Ask(DocumentOperation::LineFromPosition, position);
		return Told(watch, LineOf(position));
	}

	Sci_Position SCI_METHOD LineStart(Sci_Position line) const override {
		Watch watch = Ask(DocumentOperation::LineStart, line);
		return Told(watch, StartOf(line));
	}

	int SCI_METHOD GetLevel(Sci_Position line) const override {
		Watch watch = Ask(DocumentOperation::GetLevel, line);
		return Told(watch, ValidLine(line) ? storage.LevelOf(line) : FoldLevels::base);
	}

	int SCI_METHOD SetLevel(Sci_Position line, int level) override {
		Watch watch = Ask(DocumentOperation::SetLevel, line, level);
		return Told(watch, ValidLine(line) ? storage.ExchangeLevel(line, level) : Stray());
	}

	int SCI_METHOD GetLineState(Sci_Position line) const override {
		Watch watch = Ask(DocumentOperation::GetLineState, line);
		return Told(watch, ValidLine(line) ? storage.LineStateOf(line) : 0);
	}

	int SCI_METHOD SetLineState(Sci_Position line, int state) override {
		Watch watch = Ask(DocumentOperation::SetLineState, line, state);
		return Told(watch, ValidLine(line) ? storage.ExchangeLineState(line, state) : Stray());
	}

	void SCI_METHOD StartStyling(Sci_Position position) override {
		Watch watch = Ask(DocumentOperation::StartStyling, position);
		stylingPosition = position;
		Told(watch, 0);
	}

	bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override {
		const int styleByte = static_cast<unsigned char>(style);
		Watch watch = Ask(DocumentOperation::SetStyleFor, length, styleByte);
		const RunInDocument run = TakeStyleRun(length);
		if (run.count > 0) {
			storage.FillStyles(run.first, run.count, style);
		}
		return Told(watch, true, std::string_view(&style, 1));
	}

	bool SCI_METHOD SetStyles(Sci_Position length, const char *styles) override {
		Watch watch = AskAbout(DocumentOperation::SetStyles, styles != nullptr, length);
		if (!styles) {
			return Told(watch, false);
		}
		const RunInDocument run = TakeStyleRun(length);
		if (run.count > 0) {
			storage.CopyStyles(run.first, styles + run.skipped, run.count);
		}
		return Told(watch, true,
			length > 0 ? std::string_view(styles, static_cast<std::size_t>(length)) : std::string_view());
	}

	void SCI_METHOD DecorationSetCurrentIndicator(int indicator) override {
		Watch watch = Ask(DocumentOperation::DecorationSetCurrentIndicator, indicator);
		Told(watch, 0);
	}

	void SCI_METHOD DecorationFillRange(Sci_Position position, int value, Sci_Position fillLength) override {
		Watch watch = Ask(DocumentOperation::DecorationFillRange, position, value, fillLength);
		Told(watch, 0);
	}

	void SCI_METHOD ChangeLexerState(Sci_Position start, Sci_Position end) override {
		Watch watch = Ask(DocumentOperation::ChangeLexerState, start, end);
		Told(watch, 0);
	}

	int SCI_METHOD CodePage() const override {
		Watch watch = Ask(DocumentOperation::CodePage);
		return Told(watch, storage.CodePage());
	}

	bool SCI_METHOD IsDBCSLeadByte(char ch) const override {
		const int byte = static_cast<unsigned char>(ch);
		Watch watch = Ask(DocumentOperation::IsDBCSLeadByte, byte);
		return Told(watch,
			DocumentCharacters::IsLeadByte(storage.CodePage(), static_cast<unsigned char>(ch)));
	}

	const char *SCI_METHOD BufferPointer() override {
		Watch watch = Ask(DocumentOperation::BufferPointer);
		Told(watch, 0);
		return storage.Buffer();
	}

	int SCI_METHOD GetLineIndentation(Sci_Position line) override {
		Watch watch = Ask(DocumentOperation::GetLineIndentation, line);
		int indentation = 0;
		if (ValidLine(line)) {
			for (Sci_Position position = storage.StartOf(line); position < storage.Length(); position++) {
				const unsigned char ch = storage.ByteAt(position);
				if (ch == ' ') {
					indentation++;
				} else if (ch == '\t') {
					indentation = (indentation / tabWidth + 1) * tabWidth;
				} else {
					break;
				}
			}
		}
		return Told(watch, indentation);
	}

	Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override {
		Watch watch = Ask(DocumentOperation::LineEnd, line);
		Sci_Position end = 0;
		if (line >= LineCount() - 1) {
			end = storage.Length();
		} else if (line >= 0) {
			const Sci_Position start = storage.StartOf(line);
			end = storage.StartOf(line + 1);
			if (end > start && storage.ByteAt(end - 1) == '\n') {
				end--;
			}
			if (end > start && storage.ByteAt(end - 1) == '\r') {
				end--;
			}
		}
		return Told(watch, end);
	}

	Sci_Position SCI_METHOD GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const override {
		Watch watch = Ask(DocumentOperation::GetRelativePosition, positionStart, characterOffset);
		const Sci_Position length = storage.Length();
		const int codePage = storage.CodePage();
		Sci_Position position = positionStart;
		if (codePage == utf8CodePage || IsDoubleByteCodePage(codePage)) {
			for (Sci_Position offset = characterOffset; offset != 0 && position >= 0 && position <= length;) {
				if (offset > 0) {
					position = position < length ? position + WidthAt(position) : invalidPosition;
					offset--;
				} else {
					position = position > 0 ? CharacterBefore(position) : invalidPosition;
					offset++;
				}
			}
		} else {
			const bool overflows = characterOffset > 0 ? positionStart > PTRDIFF_MAX - characterOffset
												   : positionStart < PTRDIFF_MIN - characterOffset;
			position = overflows ? invalidPosition : positionStart + characterOffset;
		}
		if (position < 0 || position > length) {
			position = invalidPosition;
		}
		return Told(watch, position);
	}

	int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const override {
		Watch watch = Ask(DocumentOperation::GetCharacterAndWidth, position);
		Sci_Position width = 1;
		int character = 0;
		if (position >= 0 && position < storage.Length()) {
			character = storage.CharacterAt(position, width);
		}
		if (pWidth) {
			*pWidth = width;
		}
		return Told(Answering(watch, width), character);
	}

protected:
	static constexpr Sci_Position invalidPosition = -1;

	bool InDocument(Sci_Position position) const noexcept {
		return position >= 0 && position < storage.Length();
	}

	bool ValidLine(Sci_Position line) const noexcept {
		return line >= 0 && line < storage.LineCount();
	}

	// LineFromPosition and LineStart without a watcher, for the operations
	// built on them.
	Sci_Position LineOf(Sci_Position position) const noexcept {
		return position <= 0 ? 0 : storage.LineOf(position);
	}

	Sci_Position StartOf(Sci_Position line) const noexcept {
		if (line <= 0) {
			return 0;
		}
		return line >= storage.LineCount() ? storage.Length() : storage.StartOf(line);
	}

	// As for a text just shown: styling from the start, nothing stray.
	void RestartStyling() noexcept {
		stylingPosition = 0;
		strayWrites = 0;
	}

	Storage storage;

private:
	// Where a run of styles from the styling position lands in the document:
	// count styles from position first, after skipping the run's first
	// skipped ones; the others fall outside.
	struct RunInDocument {
		Sci_Position first = 0;
		Sci_Position count = 0;
		Sci_Position skipped = 0;
	};

	RunInDocument TakeStyleRun(Sci_Position runLength) noexcept {
		RunInDocument run;
		if (runLength <= 0) {
			return run;
		}
		const Sci_Position start = stylingPosition;
		const Sci_Position end = start > PTRDIFF_MAX - runLength ? PTRDIFF_MAX : start + runLength;
		const Sci_Position length = storage.Length();
		stylingPosition = end;
		run.first = std::clamp<Sci_Position>(start, 0, length);
		run.count = std::clamp<Sci_Position>(end, run.first, length) - run.first;
		run.skipped = run.first - start;
		strayWrites += (end - start) - run.count;
		return run;
	}

	// A level or line state for a line that does not exist: dropped, and
	// answered as the editor answers it.
	int Stray() noexcept {
		strayWrites++;
		return 0;
	}

	Sci_Position WidthAt(Sci_Position position) const noexcept {
		Sci_Position width = 1;
		storage.CharacterAt(position, width);
		return width;
	}

	// The start of the character that ends at position, found by walking its
	// line from the start: the only sure way in a double-byte code page.
	Sci_Position CharacterBefore(Sci_Position position) const noexcept {
		Sci_Position walk = StartOf(LineOf(position - 1));
		Sci_Position previous = walk;
		while (walk < position) {
			previous = walk;
			walk += WidthAt(walk);
		}
		return previous;
	}

	using Watching = DocumentWatch<watched>;
	using typename Watching::Watch;
	using Watching::Answering;
	using Watching::Ask;
	using Watching::AskAbout;
	using Watching::Told;

	Sci_Position stylingPosition = 0;
	Sci_Position strayWrites = 0;
	int errorStatus = 0;
};
