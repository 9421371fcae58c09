#include "TerminalPrinter.h"

#include "FoldLevels.h"
#include "GedcomStyles.h"
#include "TerminalText.h"
#include "Utf8Text.h"
#include "ViewStyles.h"

#include <cstdio>

namespace {

constexpr int tabWidth = 8;
// A long line goes out in parts of about this size.
constexpr size_t rowFlushSize = 64 * 1024;

const char *const headerMarker = "\u229F";     // ⊟ opens a fold
const char *const insideMarker = "\u2502";     // │ inside a fold
const char *const lastMarker = "\u2514";       // └ last line of a fold
const char *const replacement = "\uFFFD";

// Appends one character of the text in a form that is safe for a terminal and
// answers how many bytes it took. Valid UTF-8 is shown as it is and any other
// byte above 0x7F as Latin-1, whatever the document's code page, so that text
// stays readable; control characters become visible symbols and the
// characters that reorder or break a row become <U+XXXX>, so that a file can
// never send escape sequences to the terminal nor turn a row around.
int AppendShown(std::string &out, const unsigned char *bytes, size_t available, int &column) {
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
	const int length = Utf8Text::WellFormedWidth(bytes, available, &code);
	if (length > 0) {
		if (code < 0xA0) {
			out += replacement; // C1 controls
		} else if (TerminalText::MustEscape(code)) {
			char escape[12];
			std::snprintf(escape, sizeof(escape), "<U+%04X>", static_cast<unsigned int>(code));
			out += escape;
			column += 7;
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
	if (style < 0 || style >= GedcomStyle::Count || !ViewStyles()[static_cast<size_t>(style)].described) {
		return "\x1b[0;7m"; // reverse video marks a style the lexer should not give
	}
	const ViewStyle &view = ViewStyles()[static_cast<size_t>(style)];
	std::string sequence = "\x1b[0;38;2;" + std::to_string(view.foreground[0]) + ";" +
		std::to_string(view.foreground[1]) + ";" + std::to_string(view.foreground[2]) + ";48;2;" +
		std::to_string(view.background[0]) + ";" + std::to_string(view.background[1]) + ";" +
		std::to_string(view.background[2]);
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

int FoldColumn::LevelNumber(int level) noexcept {
	return FoldLevels::NumberOf(level);
}

const char *FoldColumn::Marker(int level, int nextLevel) {
	const int number = LevelNumber(level);
	while (!openFolds.empty() && openFolds.back() >= number) {
		openFolds.pop_back();
	}
	if (level & FoldLevels::headerFlag) {
		openFolds.push_back(number);
		return headerMarker;
	}
	if (openFolds.empty()) {
		return " ";
	}
	return LevelNumber(nextLevel) <= openFolds.back() ? lastMarker : insideMarker;
}

TerminalPrinter::TerminalPrinter(std::ostream &out_, bool colour_) : out(out_), colour(colour_) {
	for (int style = 0; style < GedcomStyle::Count; style++) {
		sequences.push_back(StyleSequence(style));
	}
	unknownSequence = StyleSequence(-1);
}

void TerminalPrinter::PrintHeader(const std::string &text) {
	out << (colour ? "\x1b[0;2m" : "") << text << (colour ? "\x1b[0m\n" : "\n");
}

void TerminalPrinter::BeginRow(const char *marker, long long lineNumber) {
	row.clear();
	column = 0;
	shownStyle = -1;
	std::string number = std::to_string(lineNumber);
	if (number.size() < static_cast<size_t>(numberWidth)) {
		number.insert(0, static_cast<size_t>(numberWidth) - number.size(), ' ');
	}
	if (colour) {
		row += "\x1b[0;2m";
	}
	row += marker;
	row += ' ';
	row += number;
	row += ' ';
}

void TerminalPrinter::AppendText(const char *text, const char *styles, size_t length) {
	const auto *bytes = reinterpret_cast<const unsigned char *>(text);
	for (size_t position = 0; position < length;) {
		const int style = styles[position];
		const bool known = style >= 0 && style < GedcomStyle::Count;
		if (!known) {
			unknownStyles++;
		}
		if (colour && style != shownStyle) {
			row += known ? sequences[static_cast<size_t>(style)] : unknownSequence;
			shownStyle = style;
		}
		const size_t width = static_cast<size_t>(AppendShown(row, bytes + position, length - position, column));
		// The other bytes of a character count once each as well.
		for (size_t more = 1; more < width; more++) {
			const int next = styles[position + more];
			unknownStyles += next >= 0 && next < GedcomStyle::Count ? 0 : 1;
		}
		position += width;
		if (row.size() >= rowFlushSize) {
			WriteOut();
		}
	}
}

void TerminalPrinter::EndRow() {
	if (colour) {
		row += "\x1b[0m";
	}
	row += '\n';
	WriteOut();
}

void TerminalPrinter::WriteOut() {
	out.write(row.data(), static_cast<std::streamsize>(row.size()));
	row.clear();
}
