/*
 * Turns the styles and fold levels of a lexer run into readable text, the form the expected files
 * are compared in, and finds where two such texts part. Both the row comparison and the difference
 * report cut their input with the same helper, so they agree on what a row is. The line splitter
 * is separate: it keeps the line ends and also accepts CR and CR LF.
 */
#include "LexerResults.h"

#include "Check.h"

#include <cstdio>

namespace {

// Drops one empty row at the end, so "a\nb" and "a\nb\n" give the same rows, while "a\n\n" keeps
// its empty second row.
std::vector<std::string> Rows(const std::string &text) {
	std::vector<std::string> rows;
	size_t start = 0;
	for (;;) {
		const size_t end = text.find('\n', start);
		if (end == std::string::npos) {
			rows.push_back(text.substr(start));
			break;
		}
		rows.push_back(text.substr(start, end - start));
		start = end + 1;
	}
	if (rows.size() > 1 && rows.back().empty())
		rows.pop_back();
	return rows;
}

}

// Writes a style number only where the style changes: "ABC" with styles 0, 0, 3 becomes
// "{0}AB{3}C". There must be a style for each byte of text.
std::string StyledText(const std::string &text, const std::string &styles) {
	std::string out;
	for (size_t i = 0; i < text.size(); ++i) {
		if (i == 0 || styles[i] != styles[i - 1])
			out += "{" + std::to_string(static_cast<unsigned char>(styles[i])) + "}";
		out += text[i];
	}
	return out;
}

// Writes one row for each level: 0x2400 on "0 HEAD" gives "2400 + 0 HEAD". More levels than lines
// would make substr throw.
std::string FoldedText(const std::string &text, const std::vector<int> &levels) {
	std::string out;
	size_t start = 0;
	for (size_t line = 0; line < levels.size(); ++line) {
		size_t end = start;
		while (end < text.size() && text[end] != '\r' && text[end] != '\n')
			++end;
		char prefix[16];
		std::snprintf(prefix, sizeof prefix, "%04X %c ", static_cast<unsigned>(levels[line]) & 0xFFFF, (levels[line] & 0x2000) ? '+' : ' ');
		out += prefix + text.substr(start, end - start) + "\n";
		if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
			++end;
		start = end + 1;
	}
	return out;
}

bool SameRows(const std::string &got, const std::string &expected) {
	return Rows(got) == Rows(expected);
}

// Empty when the rows agree, even if the texts differ in one final line end.
std::string FirstDifference(const std::string &got, const std::string &expected) {
	const std::vector<std::string> gotRows = Rows(got);
	const std::vector<std::string> wantedRows = Rows(expected);
	for (size_t i = 0; i < gotRows.size() || i < wantedRows.size(); ++i) {
		const std::string a = i < gotRows.size() ? gotRows[i] : "<none>";
		const std::string b = i < wantedRows.size() ? wantedRows[i] : "<none>";
		if (a != b)
			return "line " + std::to_string(i + 1) + ": got \"" + Escaped(a.substr(0, 160)) + "\", wanted \"" + Escaped(b.substr(0, 160)) + "\"";
	}
	return {};
}

// Joined together, the pieces give the text again; after a final line end the last piece is empty.
std::vector<std::string> SplitLines(const std::string &text) {
	std::vector<std::string> lines;
	size_t start = 0;
	for (size_t i = 0; i < text.size(); ++i) {
		if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
			continue;
		if (text[i] == '\r' || text[i] == '\n') {
			lines.push_back(text.substr(start, i + 1 - start));
			start = i + 1;
		}
	}
	lines.push_back(text.substr(start));
	return lines;
}

// Length without the line end: 3 for "1 X\r\n".
size_t LineBody(const std::string &line) {
	size_t body = line.size();
	while (body > 0 && (line[body - 1] == '\r' || line[body - 1] == '\n'))
		--body;
	return body;
}

bool HasDigit(const std::string &line) {
	for (const char c : line)
		if (c >= '0' && c <= '9')
			return true;
	return false;
}
