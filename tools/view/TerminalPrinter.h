// Prints lexed and folded lines to a terminal, one row per line: a fold
// column, the line number and the text in its style colours (24-bit ANSI),
// or plain. Rows are written as they come, so any number of lines passes
// through a row's worth of memory.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// The fold column follows the editor's reading of the levels: a header
// opens a fold that runs over the following lines of greater level number.
class FoldColumn {
public:
	// The marker of a line with fold level level, followed by a line with
	// fold level nextLevel.
	const char *Marker(int level, int nextLevel);
	// The level number that a fold level holds, as the lexer's folding
	// wrote it.
	static int LevelNumber(int level) noexcept;

private:
	std::vector<int> openFolds;
};

class TerminalPrinter {
public:
	// Line numbers take at least this many columns, more once they need it.
	static constexpr int numberWidth = 6;

	TerminalPrinter(std::ostream &out, bool colour);

	// A dimmed header row, e.g. the file's name and encoding.
	void PrintHeader(const std::string &text);
	void BeginRow(const char *marker, long long lineNumber);
	// Appends text[0..length) with one style per byte to the current row.
	void AppendText(const char *text, const char *styles, size_t length);
	void EndRow();

	// Positions whose style is not one of the nine, shown reversed.
	long long UnknownStyles() const noexcept { return unknownStyles; }

private:
	void WriteOut();

	std::ostream &out;
	bool colour;
	std::vector<std::string> sequences;
	std::string unknownSequence;
	std::string row;
	int column = 0;
	int shownStyle = -1;
	long long unknownStyles = 0;
};
