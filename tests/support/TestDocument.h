// An in-memory document that behaves like the editor's own, for unit tests.
//
// It answers every IDocument operation the way the editor's document does:
// lines end at CR, LF or CR LF (a CR LF pair is one line end); positions and
// lines outside the document are clamped the way the editor clamps them; fold
// levels start at 0x400; styles are one byte per position and land at a
// styling position that StartStyling sets and SetStyleFor/SetStyles move on.
// Every call is written to a call log that tests read to check which parts of
// the document the lexer touched and in which blocks.
//
// Out-of-range behaviour, as in the editor:
// - LineFromPosition: negative positions give line 0, positions at or past the
//   end give the last line.
// - LineStart: negative lines give 0, lines past the last give Length().
// - LineEnd: negative lines give 0, lines past the last give Length().
// - GetLevel: lines outside the document answer the base level 0x400.
// - SetLevel: lines outside the document store nothing and answer 0; inside it
//   answers the level the line had before.
// - GetLineState / SetLineState: as for levels, with 0 as the default.
// - GetCharRange: a request that is not wholly inside the document, or has a
//   count of 0 or less, writes nothing.
// - StyleAt: 0 outside the document.
// - SetStyleFor / SetStyles: positions outside the document receive nothing,
//   but the styling position still moves on by the count.
// - GetCharacterAndWidth: the byte value with width 1 for 8-bit code pages
//   and for ASCII bytes; at, past the end and before the start 0 with width 1.
//   UTF-8 (65001): the code point and byte count of a valid sequence; a byte
//   that does not start a valid sequence (stray trail byte, C0/C1/F5..FF lead,
//   overlong form, surrogate, above U+10FFFF, truncated sequence, or the
//   non-characters U+FFFE/U+FFFF in any plane) gives 0xDC80 + byte, width 1.
//   Double-byte code pages (932, 936, 949, 950, 1361): a lead byte followed by
//   a trail byte of that code page gives lead * 256 + trail with width 2;
//   anything else is the single byte with width 1.
#pragma once

#include "IDocument.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TestDocument : public IDocument {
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

	static constexpr int baseLevel = 0x400;

	explicit TestDocument(std::string_view text, int codePage = 0);

	// IDocument. All of them are logged unless logging is switched off.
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

	// State, for tests and for derived documents.
	const std::string &Text() const noexcept { return text; }
	const std::string &Styles() const noexcept { return styles; }
	const std::vector<int> &Levels() const noexcept { return levels; }
	Sci_Position LineCount() const noexcept { return static_cast<Sci_Position>(lineStarts.size()); }
	Sci_Position StylingPosition() const noexcept { return stylingPosition; }
	// Style of each position as a number, or -1 outside the document.
	int StyleNumberAt(Sci_Position position) const noexcept;

	// Sets every style byte, e.g. to a marker that shows untouched positions.
	void FillStyles(char style);
	// Sets stored levels directly, without logging.
	void PresetLevel(Sci_Position line, int level);

	// The call log.
	const std::vector<Call> &Calls() const noexcept { return calls; }
	std::vector<Call> CallsOf(std::string_view operation) const;
	void ClearCalls() noexcept { calls.clear(); }
	void SetLogging(bool on) noexcept { logging = on; }
	bool Logging() const noexcept { return logging; }

	// Character rules of the editor, usable without a document.
	static bool IsDoubleByteCodePage(int codePage) noexcept;
	static bool IsLeadByte(int codePage, unsigned char byte) noexcept;
	static bool IsTrailByte(int codePage, unsigned char byte) noexcept;
	// Width of the valid UTF-8 sequence at bytes[0..available), or 0 when it
	// is not one.
	static int Utf8SequenceWidth(const unsigned char *bytes, std::size_t available) noexcept;

protected:
	void Log(std::string operation, std::vector<std::int64_t> args, std::string bytes = {}, std::int64_t result = 0) const;
	bool InDocument(Sci_Position position) const noexcept;
	bool ValidLine(Sci_Position line) const noexcept;
	unsigned char ByteAt(Sci_Position position) const noexcept;
	// The same as the IDocument operations but without logging, so that one
	// operation built on another records only itself.
	Sci_Position LineOf(Sci_Position position) const noexcept;
	Sci_Position StartOf(Sci_Position line) const noexcept;
	int CharacterAndWidth(Sci_Position position, Sci_Position &width) const noexcept;

	std::string text;
	int codePage;
	std::vector<Sci_Position> lineStarts;
	std::string styles;
	std::vector<int> levels;
	std::vector<int> lineStates;
	Sci_Position stylingPosition = 0;
	int errorStatus = 0;
	int currentIndicator = 0;
	bool logging = true;
	mutable std::vector<Call> calls;
};
