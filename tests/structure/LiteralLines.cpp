/*
 * Read decodes a whole text, cuts it at its line ends and has Split take each line apart in one
 * walk from left to right: level, xref, tag, payload. The records view the characters they were
 * cut from, so that text must outlive them; for this reason Read returns the decoded text together
 * with its records.
 */
#include "LiteralLines.h"

#include "DocumentCharacters.h"
#include "TextScan.h"
#include "WholeText.h"

namespace LiteralLines {

LineRecord Split(std::string_view line, long long number, bool utf8) {
	LineRecord record;
	record.number = number;
	record.utf8 = utf8;
	record.empty = line.empty();
	size_t at = 0;
	// Columns count characters from 1, so in UTF-8 text they can be smaller than the byte offset
	// plus one.
	const auto column = [&](size_t offset) {
		return 1 + static_cast<long long>(TextScan::Characters(line.substr(0, offset), utf8));
	};
	const auto skipSpaces = [&] {
		while (at < line.size() && line[at] == ' ') {
			at++;
		}
	};
	skipSpaces();
	record.leadingSeparators = at;
	const size_t levelStart = at;
	while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
		at++;
	}
	// Without a level nothing further is split, and the other fields keep their defaults.
	if (at == levelStart) {
		return record;
	}
	record.level = line.substr(levelStart, at - levelStart);
	record.levelColumn = column(levelStart);
	record.levelNumber = 0;
	for (const char digit : record.level) {
		// Stops at levelOverflow however many digits follow, so a long number cannot overflow;
		// leading zeros add nothing, and "05" gives 5.
		record.levelNumber = record.levelNumber > LineRecord::levelOverflow / 10 ? LineRecord::levelOverflow :
			record.levelNumber * 10 + (digit - '0');
	}
	skipSpaces();
	if (at < line.size() && line[at] == '@') {
		const size_t close = line.find('@', at + 1);
		// An xref that is never closed takes the rest of the line, as in "0 @I1", and leaves the
		// tag empty with column 0.
		const size_t end = close == std::string_view::npos ? line.size() : close + 1;
		record.xref = line.substr(at, end - at);
		record.xrefColumn = column(at);
		at = end;
		skipSpaces();
	}
	const size_t tagStart = at;
	while (at < line.size() && line[at] != ' ') {
		at++;
	}
	record.tag = line.substr(tagStart, at - tagStart);
	record.tagColumn = record.tag.empty() ? 0 : column(tagStart);
	if (at >= line.size()) {
		return record;
	}
	record.separatorAfterTag = true;
	// Just one space separates tag and payload; further spaces belong to the payload.
	at++;
	if (at >= line.size()) {
		return record;
	}
	record.payloadColumn = column(at);
	std::string_view payload = line.substr(at);
	if (!payload.empty() && payload[0] == '@' && (payload.size() < 2 || (payload[1] != '@' && payload[1] != '#'))) {
		// A pointer, closed by "@" and followed by nothing but spaces; where
		// it is not, the lexer shows the line INVALID from there on.
		record.payloadKind = PayloadKind::Pointer;
		const size_t close = payload.find('@', 1);
		const size_t end = close == std::string_view::npos || close == 1 ? payload.size() : close + 1;
		size_t after = end;
		while (after < payload.size() && payload[after] == ' ') {
			after++;
		}
		// In "1 FAMC @I1@ x" the pointer ends before the space and "x" stands at column 13, which
		// becomes invalidColumn. Spaces alone after the pointer are no fault, but are cut from the
		// payload.
		if (close == std::string_view::npos || close == 1 || after < payload.size()) {
			record.invalidColumn = column(at + (close == std::string_view::npos ? payload.size() : after));
			record.fault = 1;
		}
		payload = payload.substr(0, end);
	} else {
		record.payloadKind = PayloadKind::Text;
	}
	record.payload = payload;
	record.payloadBytes = static_cast<long long>(payload.size());
	return record;
}

File Read(std::string text) {
	WholeText decoded = DecodeWholeText(std::move(text));
	const bool utf8 = decoded.codePage == DocumentCharacters::utf8CodePage;
	// The text is moved to the heap before any view is taken, so moving the File leaves the views
	// valid.
	File file{std::make_unique<std::string>(std::move(decoded.text)), {}};
	const std::string_view all(*file.text);
	long long number = 1;
	size_t start = 0;
	while (start < all.size()) {
		size_t end = all.find_first_of("\r\n", start);
		if (end == std::string_view::npos) {
			end = all.size();
		}
		file.records.push_back(Split(all.substr(start, end - start), number++, utf8));
		start = end + 1;
		// CR LF counts as one line end, and a final line end adds no empty record.
		if (end < all.size() && all[end] == '\r' && start < all.size() && all[start] == '\n') {
			start++;
		}
	}
	return file;
}

}
