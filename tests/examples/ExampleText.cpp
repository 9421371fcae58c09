/*
 * Turns text, with its style bytes or fold levels, into printable strings, and splits text into
 * lines. WithLineEnds and FormatFolded both build on SplitLines, whose lines still carry their
 * ends, and strip those ends themselves. The functions share no state.
 */
#include "ExampleText.h"

#include "Utf8Text.h"

#include <cstdio>

bool IsValidUtf8(const std::string &text) {
	return Utf8Text::IsValid(text.data(), text.size());
}

std::string FormatStyled(const std::string &text, const std::string &styles) {
	std::string out;
	int current = -1;
	for (std::size_t i = 0; i < text.size(); i++) {
		// The cast keeps styles above 127 positive, so none equals the initial -1 and position 0
		// gets a marker.
		const int style = static_cast<unsigned char>(styles[i]);
		if (style != current) {
			out += "{" + std::to_string(style) + "}";
			current = style;
		}
		out.push_back(text[i]);
	}
	return out;
}

std::vector<std::string> SplitLines(const std::string &text) {
	std::vector<std::string> lines;
	std::string line;
	for (std::size_t i = 0; i < text.size(); i++) {
		line.push_back(text[i]);
		// In "a\r\nb" the CR waits for its LF, which gives "a\r\n" and "b" rather than three
		// lines.
		const bool crBeforeLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
		if ((text[i] == '\r' && !crBeforeLf) || text[i] == '\n') {
			lines.push_back(line);
			line.clear();
		}
	}
	lines.push_back(line);
	return lines;
}

std::string WithLineEnds(const std::string &text, const std::string &lineEnd) {
	std::string out;
	for (const std::string &line : SplitLines(text)) {
		std::size_t body = line.size();
		while (body > 0 && (line[body - 1] == '\n' || line[body - 1] == '\r')) {
			body--;
		}
		out += line.substr(0, body);
		// A last line without an end stays without one.
		if (body < line.size()) {
			out += lineEnd;
		}
	}
	return out;
}

std::string FormatFolded(const std::string &text, const std::vector<int> &levels) {
	const std::vector<std::string> lines = SplitLines(text);
	std::string out;
	for (std::size_t i = 0; i < lines.size(); i++) {
		std::string body = lines[i];
		while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) {
			body.pop_back();
		}
		// Rows beyond the given levels show 0400.
		const int level = i < levels.size() ? levels[i] : 0x400;
		char prefix[16];
		std::snprintf(prefix, sizeof(prefix), "%04X %c ", static_cast<unsigned int>(level) & 0xFFFFu, (level & 0x2000) ? '+' : ' ');
		out += prefix + body + "\n";
	}
	return out;
}
