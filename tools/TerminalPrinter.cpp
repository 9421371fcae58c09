#include "TerminalPrinter.h"

#include "Utf8Text.h"
#include "ViewStyles.h"

#include <string>
#include <vector>

namespace {

constexpr int levelFieldMask = 0x0FFF;
constexpr int headerFlag = 0x2000;
constexpr int tabWidth = 8;

const char *const headerMarker = "\u229F";     // ⊟ opens a fold
const char *const insideMarker = "\u2502";     // │ inside a fold
const char *const lastMarker = "\u2514";       // └ last line of a fold
const char *const replacement = "\uFFFD";

int LevelNumber(int level) {
	return (level & levelFieldMask) - MemoryDocument::foldLevelBase;
}

// The fold column follows the editor's reading of the levels: a header opens
// a fold that runs over the following lines of greater level number.
std::vector<const char *> FoldMarkers(const MemoryDocument &document, Sci_Position shownLines) {
	std::vector<const char *> markers;
	std::vector<int> openFolds;
	for (Sci_Position line = 0; line < shownLines; line++) {
		const int level = document.GetLevel(line);
		const int number = LevelNumber(level);
		while (!openFolds.empty() && openFolds.back() >= number) {
			openFolds.pop_back();
		}
		if (level & headerFlag) {
			markers.push_back(headerMarker);
			openFolds.push_back(number);
		} else if (openFolds.empty()) {
			markers.push_back(" ");
		} else {
			const bool foldEnds = LevelNumber(document.GetLevel(line + 1)) <= openFolds.back();
			markers.push_back(foldEnds ? lastMarker : insideMarker);
		}
	}
	return markers;
}

// Appends one character of the text in a form that is safe for a terminal and
// answers how many bytes it took. Valid UTF-8 is shown as it is and any other
// byte above 0x7F as Latin-1, whatever the document's code page, so that text
// stays readable; control characters become visible symbols, so that a file
// can never send escape sequences to the terminal.
int AppendShown(std::string &out, const unsigned char *bytes, Sci_Position available, int &column) {
	const unsigned char lead = bytes[0];
	if (lead == '\t') {
		do {
			out += ' ';
			column++;
		} while (column % tabWidth != 0);
		return 1;
	}
	column++;
	if (lead < 0x20) {
		Utf8Text::Append(out, 0x2400 + lead); // ␀ to ␟
		return 1;
	}
	if (lead == 0x7F) {
		Utf8Text::Append(out, 0x2421); // ␡
		return 1;
	}
	if (lead < 0x80) {
		out += static_cast<char>(lead);
		return 1;
	}
	char32_t code = 0;
	const int length = Utf8Text::WellFormedWidth(bytes, static_cast<size_t>(available), &code);
	if (length > 0) {
		if (code < 0xA0) {
			out += replacement; // C1 controls
		} else {
			out.append(reinterpret_cast<const char *>(bytes), static_cast<size_t>(length));
		}
		return length;
	}
	if (lead < 0xA0) {
		out += replacement;
	} else {
		Utf8Text::Append(out, lead);
	}
	return 1;
}

std::string StyleSequence(int style) {
	if (style < 0 || style >= GedcomStyle::Count) {
		return "\x1b[0;7m"; // reverse video marks a style the lexer should not give
	}
	const ViewStyle &view = viewStyles[style];
	const std::string background = std::to_string(viewBackground);
	std::string sequence = "\x1b[0;38;2;" + std::to_string(view.red) + ";" + std::to_string(view.green) + ";" +
		std::to_string(view.blue) + ";48;2;" + background + ";" + background + ";" + background;
	if (view.bold) {
		sequence += ";1";
	}
	if (view.italic) {
		sequence += ";3";
	}
	if (view.underline) {
		sequence += ";4";
	}
	return sequence + "m";
}

}

PrintSummary PrintDocument(const MemoryDocument &document, bool colour, std::ostream &out) {
	PrintSummary summary;
	const auto *bytes = reinterpret_cast<const unsigned char *>(document.Text());
	// The empty line after a final line end holds nothing worth a row.
	Sci_Position shownLines = document.LineCount();
	if (shownLines > 1 && document.LineStart(shownLines - 1) == document.Length()) {
		shownLines--;
	}
	const std::vector<const char *> markers = FoldMarkers(document, shownLines);
	const int numberWidth = static_cast<int>(std::to_string(shownLines).size());
	for (Sci_Position position = 0; position < document.Length(); position++) {
		const int style = document.StyleAt(position);
		if (style < 0 || style >= GedcomStyle::Count) {
			summary.unknownStyles++;
		}
	}

	std::vector<std::string> sequences;
	for (int style = 0; style < GedcomStyle::Count; style++) {
		sequences.push_back(StyleSequence(style));
	}
	const std::string unknownSequence = StyleSequence(-1);

	std::string row;
	for (Sci_Position line = 0; line < shownLines; line++) {
		row.clear();
		std::string number = std::to_string(line + 1);
		number.insert(0, static_cast<size_t>(numberWidth) - number.size(), ' ');
		if (colour) {
			row += "\x1b[0;2m";
		}
		row += markers[line];
		row += ' ';
		row += number;
		row += ' ';
		const Sci_Position end = document.LineEnd(line);
		int column = 0;
		int shownStyle = -1;
		for (Sci_Position position = document.LineStart(line); position < end;) {
			if (colour) {
				const int style = document.StyleAt(position);
				if (style != shownStyle) {
					const bool known = style >= 0 && style < GedcomStyle::Count;
					row += known ? sequences[style] : unknownSequence;
					shownStyle = style;
				}
			}
			position += AppendShown(row, bytes + position, end - position, column);
		}
		if (colour) {
			row += "\x1b[0m";
		}
		row += '\n';
		out << row;
	}
	return summary;
}
