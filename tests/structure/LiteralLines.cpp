#include "LiteralLines.h"

#include "TextScan.h"

namespace LiteralLines {

namespace {

long long Characters(std::string_view text, bool utf8) noexcept {
	return static_cast<long long>(TextScan::Characters(text, utf8));
}

void AppendUtf8(std::string &out, unsigned codePoint) {
	if (codePoint < 0x80) {
		out += static_cast<char>(codePoint);
	} else if (codePoint < 0x800) {
		out += static_cast<char>(0xC0 | (codePoint >> 6));
		out += static_cast<char>(0x80 | (codePoint & 0x3F));
	} else if (codePoint < 0x10000) {
		out += static_cast<char>(0xE0 | (codePoint >> 12));
		out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (codePoint & 0x3F));
	} else {
		out += static_cast<char>(0xF0 | (codePoint >> 18));
		out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (codePoint & 0x3F));
	}
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
	std::string out;
	for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
		const auto unit = [&](size_t at) {
			const unsigned first = static_cast<unsigned char>(bytes[at]);
			const unsigned second = static_cast<unsigned char>(bytes[at + 1]);
			return bigEndian ? (first << 8) | second : (second << 8) | first;
		};
		unsigned codePoint = unit(i);
		if (codePoint >= 0xD800 && codePoint < 0xDC00 && i + 3 < bytes.size()) {
			const unsigned low = unit(i + 2);
			if (low >= 0xDC00 && low < 0xE000) {
				codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
				i += 2;
			}
		}
		AppendUtf8(out, codePoint);
	}
	return out;
}

}

LineRecord Split(std::string_view line, long long number, bool utf8) {
	LineRecord record;
	record.number = number;
	record.utf8 = utf8;
	record.empty = line.empty();
	size_t at = 0;
	const auto column = [&](size_t offset) { return 1 + Characters(line.substr(0, offset), utf8); };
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
	if (at == levelStart) {
		return record;
	}
	record.level = line.substr(levelStart, at - levelStart);
	record.levelColumn = column(levelStart);
	record.levelNumber = 0;
	for (const char digit : record.level) {
		record.levelNumber = record.levelNumber > LineRecord::levelOverflow / 10 ? LineRecord::levelOverflow :
			record.levelNumber * 10 + (digit - '0');
	}
	skipSpaces();
	if (at < line.size() && line[at] == '@') {
		const size_t close = line.find('@', at + 1);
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

bool IsUtf8(std::string_view text) noexcept {
	for (size_t i = 0; i < text.size();) {
		const unsigned lead = static_cast<unsigned char>(text[i]);
		const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 :
			lead >= 0xF0 && lead < 0xF5										 ? 4 :
																			   0;
		if (length == 0 || i + length > text.size()) {
			return false;
		}
		for (size_t k = 1; k < length; k++) {
			if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
				return false;
			}
		}
		i += length;
	}
	return true;
}

File Read(std::string text) {
	// UTF-16 without a mark begins "0" and a zero byte in one order or the other.
	if (text.size() >= 2 && text[0] == '0' && text[1] == '\0') {
		text = FromUtf16(text, false);
	} else if (text.size() >= 2 && text[0] == '\0' && text[1] == '0') {
		text = FromUtf16(text, true);
	} else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF && static_cast<unsigned char>(text[1]) == 0xFE) {
		text = FromUtf16(std::string_view(text).substr(2), false);
	} else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFE &&
		static_cast<unsigned char>(text[1]) == 0xFF) {
		text = FromUtf16(std::string_view(text).substr(2), true);
	} else if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
		text.erase(0, 3);
	}
	File file{std::make_unique<std::string>(std::move(text)), {}};
	const std::string_view all(*file.text);
	const bool utf8 = IsUtf8(all);
	long long number = 1;
	size_t start = 0;
	while (start < all.size()) {
		size_t end = all.find_first_of("\r\n", start);
		if (end == std::string_view::npos) {
			end = all.size();
		}
		file.records.push_back(Split(all.substr(start, end - start), number++, utf8));
		start = end + 1;
		if (end < all.size() && all[end] == '\r' && start < all.size() && all[start] == '\n') {
			start++;
		}
	}
	return file;
}

}
