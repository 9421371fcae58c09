// Checks a GEDCOM stream of any size with a lexer object: the text passes
// through a fixed window, and each block of whole lines in it is lexed as a
// document of its own. That gives the styles of a whole-document pass
// because the lexer scans every line afresh and nothing crosses a line end.
// The ids and pointers are taken from what the lexer styles ID and POINTER.
#pragma once

#include "ByteSource.h"
#include "CrossReferences.h"
#include "LineFaults.h"
#include "MemoryDocument.h"
#include "StreamDecoder.h"
#include "TextWindow.h"
#include "Utf8Text.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class ILexer5;

enum class FindingKind {
	Line,             // a line that the lexer shows INVALID
	DanglingPointer,  // a pointer that names no record
	RepeatedId,       // an id that an earlier record defined already
};

struct LineFinding {
	FindingKind kind = FindingKind::Line;
	long long line = 0;     // 1-based
	long long column = 0;   // 1-based, in characters of the document
	LineFault fault = LineFault::CharacterNotAllowed;
	std::string found;      // the byte named, empty for the line-end faults
	std::string name;       // the pointer or the id, "@" included
	long long firstLine = 0; // where a repeated id was defined first
};

struct CheckTotals {
	long long lines = 0;
	long long invalidLines = 0;
	long long uncheckedLines = 0;
	std::array<long long, lineFaultCount> faultCounts{};
	long long danglingPointers = 0;
	long long repeatedIds = 0;
	const char *encodingName = "8-bit";
	int codePage = 0;
	// For a stream read once that stopped being valid UTF-8: the line from
	// which it was read as 8-bit text instead, else 0.
	long long eightBitFromLine = 0;
	// Positions that the lexer styled outside the blocks it was given.
	long long strayWrites = 0;
	std::string readError;
	// The sink asked to stop; the totals cover what was checked until then.
	bool stopped = false;
};

// Takes each finding; answers false to stop the check.
using FindingSink = std::function<bool(const LineFinding &)>;

class StreamChecker {
public:
	// Lines up to this length are lexed whole; longer ones in pieces.
	static constexpr size_t defaultWindowSize = 256 * 1024;
	// Longer ids and pointers are not followed.
	static constexpr size_t longestName = 64 * 1024;

	explicit StreamChecker(ILexer5 &lexer, size_t windowSize = defaultWindowSize, bool checkReferences = true);

	CheckTotals Check(ByteSource &source, const FindingSink &sink);

private:
	enum class Mode {
		LineStart,      // the window begins at the start of a line
		ContinueLine,   // it continues a long line behind continuationPrefix
		SkipLine,       // it continues a long line that needs no more checking
	};

	struct BlockResult {
		bool firstLineInvalid = false;
		// For a piece of a long line: where in the line's shape it ended.
		LinePlace endPlace = LinePlace::LineStart;
	};

	// An id or pointer that a piece of a long line left open.
	struct OpenName {
		bool open = false;
		// Longer than longestName: followed to its end but not kept.
		bool tooLong = false;
		int style = 0;
		std::string text;
		long long line = 0;
		long long column = 0;
	};

	bool DecideEncodingAhead(ByteSource &source);
	void Fill(StreamDecoder &decoder);
	void ChooseEncoding(SourceEncoding encoding) noexcept;
	bool LeaveUtf8Before() noexcept;
	size_t FirstLineEnd() const noexcept;
	void SkipToLineEnd() noexcept;
	void LexLongLinePiece();
	BlockResult LexBlock(size_t length, bool endsWithLine);
	void CollectReferences(const char *text, size_t textLength, size_t prefix, bool endsWithLine);
	void TakeName(int style, const char *text, size_t start, size_t end, size_t prefix, bool atPieceEnd);
	void NameFound(int style, const std::string &name, long long line, long long column);
	long long LineOf(size_t position, size_t prefix, long long *column) const noexcept;
	void Report(LineFinding finding);
	bool Deliver(const FindingSink &sink);
	size_t CharactersIn(const char *text, size_t length) const noexcept;
	void Consume(size_t count) noexcept;

	ILexer5 &lexer;
	bool checkReferences;
	TextWindow window;
	Mode mode = Mode::LineStart;
	const char *continuationPrefix = "";
	long long lineNumber = 1;
	long long columnBase = 0;
	// Set when the encoding is decided from the whole input before the check.
	bool encodingDecided = false;
	int decidedCodePage = 0;
	// For input read once as UTF-8: follows each new byte, and where in the
	// window the first byte lies that is not valid UTF-8.
	bool watchUtf8 = false;
	Utf8Text::Validator utf8;
	size_t notUtf8At = 0;
	bool notUtf8Seen = false;
	// Pointed at each block in the window in turn, so that checking a file
	// of any size needs no more memory than one block.
	MemoryDocument document;
	CrossReferences references;
	// Left open by the last piece, and taken over by the next one.
	OpenName openName;
	OpenName carried;
	// The findings of one block, handed on in the order of their positions.
	std::vector<LineFinding> blockFindings;
	bool hasSink = false;
	CheckTotals totals;
};
