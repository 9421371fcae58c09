// A text held in memory behind the editor's document interface, so that a
// lexer library can be driven without an editor. The text stays with its
// owner (a whole file in the viewer, one block of lines after another in the
// checker); the document adds the line index, a style per byte and a fold
// level and line state per line, in vectors that Reset reuses.
// It answers the way the editor's own document does: lines end at CR, LF or
// CR LF, a line past the last starts at the length, fold levels default to
// 0x400, and in a UTF-8 document an invalid byte reads as 0xDC80 plus the
// byte with width 1.
#pragma once

#include "IDocument.h"

#include <string>
#include <vector>

class MemoryDocument final : public IDocument {
public:
	static constexpr int foldLevelBase = 0x400;
	static constexpr int utf8CodePage = 65001;

	// An empty document, to be pointed at a text with Reset.
	MemoryDocument() = default;
	// codePage is 0 for an 8-bit document or 65001 for UTF-8; any other value
	// is reported as given and read one byte per character.
	MemoryDocument(const std::string &text, int codePage);
	// The document would outlive a temporary text.
	MemoryDocument(std::string &&text, int codePage) = delete;

	// Shows text[0..length) from now on, with styles, levels and line states
	// as the editor has them for a new text. The text must stay unchanged
	// while the document is in use.
	void Reset(const char *text, Sci_Position length, int codePage);

	const char *Text() const noexcept { return text; }
	const char *Styles() const noexcept { return styles.data(); }
	// Lines as the editor counts them: a last empty one after a final line
	// end included.
	Sci_Position LineCount() const noexcept { return static_cast<Sci_Position>(lineStarts.size()); }
	// Styles and fold levels that a lexer tried to write outside the text;
	// the editor drops such writes silently, a checker wants to know of them.
	Sci_Position StrayWrites() const noexcept { return strayWrites; }

	int SCI_METHOD Version() const override;
	void SCI_METHOD SetErrorStatus(int status) override;
	Sci_Position SCI_METHOD Length() const override;
	void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const override;
	char SCI_METHOD StyleAt(Sci_Position position) const override;
	Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override;
	Sci_Position SCI_METHOD LineStart(Sci_Position line) const override;
	int SCI_METHOD GetLevel(Sci_Position line) const override;
	int SCI_METHOD SetLevel(Sci_Position line, int level) override;
	int SCI_METHOD GetLineState(Sci_Position line) const override;
	int SCI_METHOD SetLineState(Sci_Position line, int state) override;
	void SCI_METHOD StartStyling(Sci_Position position) override;
	bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override;
	bool SCI_METHOD SetStyles(Sci_Position length, const char *styles) override;
	void SCI_METHOD DecorationSetCurrentIndicator(int indicator) override;
	void SCI_METHOD DecorationFillRange(Sci_Position position, int value, Sci_Position fillLength) override;
	void SCI_METHOD ChangeLexerState(Sci_Position start, Sci_Position end) override;
	int SCI_METHOD CodePage() const override;
	bool SCI_METHOD IsDBCSLeadByte(char ch) const override;
	const char *SCI_METHOD BufferPointer() override;
	int SCI_METHOD GetLineIndentation(Sci_Position line) override;
	Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override;
	Sci_Position SCI_METHOD GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const override;
	int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const override;

private:
	// Where a run of styles from the styling position lands in the text:
	// count styles from position first, after skipping the run's first
	// skipped ones; the others fall outside and are stray.
	struct StyleRun {
		Sci_Position first = 0;
		Sci_Position count = 0;
		Sci_Position skipped = 0;
	};

	bool ValidLine(Sci_Position line) const noexcept;
	StyleRun TakeStyleRun(Sci_Position runLength) noexcept;

	const char *text = "";
	Sci_Position length = 0;
	int codePage = 0;
	std::vector<Sci_Position> lineStarts{0};
	std::vector<char> styles;
	std::vector<int> levels{foldLevelBase};
	std::vector<int> lineStates{0};
	Sci_Position stylingPosition = 0;
	Sci_Position strayWrites = 0;
	int errorStatus = 0;
};
