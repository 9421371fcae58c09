#include "TestDocument.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int utf8CodePage = 65001;
constexpr int invalidPosition = -1;
constexpr int tabWidth = 8;

constexpr bool IsTrail(unsigned char byte) noexcept {
	return byte >= 0x80 && byte <= 0xBF;
}

} // namespace

TestDocument::TestDocument(std::string_view text_, int codePage_) :
	text(text_), codePage(codePage_), styles(text_.size(), '\0') {
	lineStarts.push_back(0);
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	for (Sci_Position i = 0; i < length; i++) {
		const char ch = text[static_cast<std::size_t>(i)];
		if (ch == '\n' || (ch == '\r' && (i + 1 >= length || text[static_cast<std::size_t>(i + 1)] != '\n'))) {
			lineStarts.push_back(i + 1);
		}
	}
	levels.assign(lineStarts.size(), baseLevel);
	lineStates.assign(lineStarts.size(), 0);
}

void TestDocument::Log(std::string operation, std::vector<std::int64_t> args, std::string bytes, std::int64_t result) const {
	if (logging) {
		calls.push_back(Call{std::move(operation), std::move(args), std::move(bytes), result});
	}
}

std::vector<TestDocument::Call> TestDocument::CallsOf(std::string_view operation) const {
	std::vector<Call> found;
	for (const Call &call : calls) {
		if (call.operation == operation) {
			found.push_back(call);
		}
	}
	return found;
}

bool TestDocument::InDocument(Sci_Position position) const noexcept {
	return position >= 0 && position < static_cast<Sci_Position>(text.size());
}

bool TestDocument::ValidLine(Sci_Position line) const noexcept {
	return line >= 0 && line < LineCount();
}

unsigned char TestDocument::ByteAt(Sci_Position position) const noexcept {
	return InDocument(position) ? static_cast<unsigned char>(text[static_cast<std::size_t>(position)]) : 0;
}

int TestDocument::StyleNumberAt(Sci_Position position) const noexcept {
	return InDocument(position) ? static_cast<unsigned char>(styles[static_cast<std::size_t>(position)]) : -1;
}

void TestDocument::FillStyles(char style) {
	std::fill(styles.begin(), styles.end(), style);
}

void TestDocument::PresetLevel(Sci_Position line, int level) {
	if (ValidLine(line)) {
		levels[static_cast<std::size_t>(line)] = level;
	}
}

Sci_Position TestDocument::LineOf(Sci_Position position) const noexcept {
	if (position <= 0) {
		return 0;
	}
	// The last line start not after the position; past the end this is the
	// last line.
	const auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
	return static_cast<Sci_Position>(it - lineStarts.begin()) - 1;
}

Sci_Position TestDocument::StartOf(Sci_Position line) const noexcept {
	if (line < 0) {
		return 0;
	}
	if (line >= LineCount()) {
		return static_cast<Sci_Position>(text.size());
	}
	return lineStarts[static_cast<std::size_t>(line)];
}

bool TestDocument::IsDoubleByteCodePage(int codePage) noexcept {
	return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

bool TestDocument::IsLeadByte(int codePage, unsigned char byte) noexcept {
	switch (codePage) {
	case 932: // Shift_JIS
		return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
	case 936: // GBK
	case 949: // Unified Hangul
	case 950: // Big5
		return byte >= 0x81 && byte <= 0xFE;
	case 1361: // Johab
		return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
	default:
		return false;
	}
}

bool TestDocument::IsTrailByte(int codePage, unsigned char byte) noexcept {
	switch (codePage) {
	case 932:
		return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
	case 936:
		return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
	case 949:
		return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
	case 950:
		return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
	case 1361:
		return (byte >= 0x31 && byte <= 0x7E) || (byte >= 0x81 && byte <= 0xFE);
	default:
		return false;
	}
}

int TestDocument::Utf8SequenceWidth(const unsigned char *bytes, std::size_t available) noexcept {
	if (available == 0) {
		return 0;
	}
	const unsigned char lead = bytes[0];
	if (lead < 0x80) {
		return 1;
	}
	int width = 0;
	if (lead >= 0xC2 && lead <= 0xDF) {
		width = 2;
	} else if (lead >= 0xE0 && lead <= 0xEF) {
		width = 3;
	} else if (lead >= 0xF0 && lead <= 0xF4) {
		width = 4;
	} else {
		return 0; // trail byte, C0, C1 or F5..FF
	}
	if (available < static_cast<std::size_t>(width)) {
		return 0;
	}
	for (int i = 1; i < width; i++) {
		if (!IsTrail(bytes[i])) {
			return 0;
		}
	}
	const unsigned char second = bytes[1];
	if (width == 3) {
		if (lead == 0xE0 && second < 0xA0) {
			return 0; // overlong
		}
		if (lead == 0xED && second >= 0xA0) {
			return 0; // surrogate
		}
		if (lead == 0xEF && second == 0xBF && (bytes[2] == 0xBE || bytes[2] == 0xBF)) {
			return 0; // U+FFFE, U+FFFF
		}
	} else if (width == 4) {
		if (lead == 0xF0 && second < 0x90) {
			return 0; // overlong
		}
		if (lead == 0xF4 && second >= 0x90) {
			return 0; // above U+10FFFF
		}
		if ((second & 0x0F) == 0x0F && bytes[2] == 0xBF && (bytes[3] == 0xBE || bytes[3] == 0xBF)) {
			return 0; // U+nFFFE, U+nFFFF
		}
	}
	return width;
}

int TestDocument::CharacterAndWidth(Sci_Position position, Sci_Position &width) const noexcept {
	width = 1;
	const unsigned char lead = ByteAt(position);
	if (lead < 0x80) {
		return lead;
	}
	if (codePage == utf8CodePage) {
		unsigned char bytes[4] = {lead, 0, 0, 0};
		std::size_t available = 1;
		while (available < 4 && InDocument(position + static_cast<Sci_Position>(available))) {
			bytes[available] = ByteAt(position + static_cast<Sci_Position>(available));
			available++;
		}
		const int sequence = Utf8SequenceWidth(bytes, available);
		if (sequence == 0) {
			return 0xDC80 + lead;
		}
		width = sequence;
		if (sequence == 2) {
			return ((lead & 0x1F) << 6) | (bytes[1] & 0x3F);
		}
		if (sequence == 3) {
			return ((lead & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
		}
		return ((lead & 0x07) << 18) | ((bytes[1] & 0x3F) << 12) | ((bytes[2] & 0x3F) << 6) | (bytes[3] & 0x3F);
	}
	if (IsDoubleByteCodePage(codePage) && IsLeadByte(codePage, lead) && InDocument(position + 1)) {
		const unsigned char trail = ByteAt(position + 1);
		if (IsTrailByte(codePage, trail)) {
			width = 2;
			return (lead << 8) | trail;
		}
	}
	return lead;
}

int SCI_METHOD TestDocument::Version() const {
	Log("Version", {}, {}, 2);
	return 2;
}

void SCI_METHOD TestDocument::SetErrorStatus(int status) {
	Log("SetErrorStatus", {status});
	errorStatus = status;
}

Sci_Position SCI_METHOD TestDocument::Length() const {
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	Log("Length", {}, {}, length);
	return length;
}

void SCI_METHOD TestDocument::GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const {
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	const bool inside = buffer && lengthRetrieve > 0 && position >= 0 && position <= length && lengthRetrieve <= length - position;
	std::string copied;
	if (inside) {
		copied = text.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(lengthRetrieve));
		std::copy(copied.begin(), copied.end(), buffer);
	}
	Log("GetCharRange", {position, lengthRetrieve}, copied);
}

char SCI_METHOD TestDocument::StyleAt(Sci_Position position) const {
	const char style = InDocument(position) ? styles[static_cast<std::size_t>(position)] : '\0';
	Log("StyleAt", {position}, {}, static_cast<unsigned char>(style));
	return style;
}

Sci_Position SCI_METHOD TestDocument::LineFromPosition(Sci_Position position) const {
	const Sci_Position line = LineOf(position);
	Log("LineFromPosition", {position}, {}, line);
	return line;
}

Sci_Position SCI_METHOD TestDocument::LineStart(Sci_Position line) const {
	const Sci_Position start = StartOf(line);
	Log("LineStart", {line}, {}, start);
	return start;
}

int SCI_METHOD TestDocument::GetLevel(Sci_Position line) const {
	const int level = ValidLine(line) ? levels[static_cast<std::size_t>(line)] : baseLevel;
	Log("GetLevel", {line}, {}, level);
	return level;
}

int SCI_METHOD TestDocument::SetLevel(Sci_Position line, int level) {
	int previous = 0;
	if (ValidLine(line)) {
		previous = levels[static_cast<std::size_t>(line)];
		levels[static_cast<std::size_t>(line)] = level;
	}
	Log("SetLevel", {line, level}, {}, previous);
	return previous;
}

int SCI_METHOD TestDocument::GetLineState(Sci_Position line) const {
	const int state = ValidLine(line) ? lineStates[static_cast<std::size_t>(line)] : 0;
	Log("GetLineState", {line}, {}, state);
	return state;
}

int SCI_METHOD TestDocument::SetLineState(Sci_Position line, int state) {
	int previous = 0;
	if (ValidLine(line)) {
		previous = lineStates[static_cast<std::size_t>(line)];
		lineStates[static_cast<std::size_t>(line)] = state;
	}
	Log("SetLineState", {line, state}, {}, previous);
	return previous;
}

void SCI_METHOD TestDocument::StartStyling(Sci_Position position) {
	Log("StartStyling", {position});
	stylingPosition = position;
}

bool SCI_METHOD TestDocument::SetStyleFor(Sci_Position length, char style) {
	Log("SetStyleFor", {length, static_cast<unsigned char>(style)}, std::string(1, style), 1);
	for (Sci_Position i = 0; i < length; i++) {
		if (InDocument(stylingPosition + i)) {
			styles[static_cast<std::size_t>(stylingPosition + i)] = style;
		}
	}
	if (length > 0) {
		stylingPosition += length;
	}
	return true;
}

bool SCI_METHOD TestDocument::SetStyles(Sci_Position length, const char *styleBytes) {
	std::string handed;
	if (styleBytes && length > 0) {
		handed.assign(styleBytes, static_cast<std::size_t>(length));
	}
	for (std::size_t i = 0; i < handed.size(); i++) {
		const Sci_Position position = stylingPosition + static_cast<Sci_Position>(i);
		if (InDocument(position)) {
			styles[static_cast<std::size_t>(position)] = handed[i];
		}
	}
	if (length > 0) {
		stylingPosition += length;
	}
	Log("SetStyles", {length}, handed, 1);
	return true;
}

void SCI_METHOD TestDocument::DecorationSetCurrentIndicator(int indicator) {
	Log("DecorationSetCurrentIndicator", {indicator});
	currentIndicator = indicator;
}

void SCI_METHOD TestDocument::DecorationFillRange(Sci_Position position, int value, Sci_Position fillLength) {
	Log("DecorationFillRange", {position, value, fillLength});
}

void SCI_METHOD TestDocument::ChangeLexerState(Sci_Position start, Sci_Position end) {
	Log("ChangeLexerState", {start, end});
}

int SCI_METHOD TestDocument::CodePage() const {
	Log("CodePage", {}, {}, codePage);
	return codePage;
}

bool SCI_METHOD TestDocument::IsDBCSLeadByte(char ch) const {
	const bool lead = IsLeadByte(codePage, static_cast<unsigned char>(ch));
	Log("IsDBCSLeadByte", {static_cast<unsigned char>(ch)}, {}, lead);
	return lead;
}

const char *SCI_METHOD TestDocument::BufferPointer() {
	Log("BufferPointer", {});
	return text.c_str();
}

int SCI_METHOD TestDocument::GetLineIndentation(Sci_Position line) {
	int indent = 0;
	if (ValidLine(line)) {
		for (Sci_Position p = StartOf(line); InDocument(p); p++) {
			const unsigned char ch = ByteAt(p);
			if (ch == ' ') {
				indent++;
			} else if (ch == '\t') {
				indent = (indent / tabWidth + 1) * tabWidth;
			} else {
				break;
			}
		}
	}
	Log("GetLineIndentation", {line}, {}, indent);
	return indent;
}

Sci_Position SCI_METHOD TestDocument::LineEnd(Sci_Position line) const {
	Sci_Position end = 0;
	if (line >= LineCount()) {
		end = static_cast<Sci_Position>(text.size());
	} else if (line >= 0) {
		end = StartOf(line + 1);
		if (end > StartOf(line) && ByteAt(end - 1) == '\n') {
			end--;
		}
		if (end > StartOf(line) && ByteAt(end - 1) == '\r') {
			end--;
		}
	}
	Log("LineEnd", {line}, {}, end);
	return end;
}

Sci_Position SCI_METHOD TestDocument::GetRelativePosition(Sci_Position positionStart, Sci_Position characterOffset) const {
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	const Sci_Position requestedOffset = characterOffset;
	Sci_Position position = positionStart;
	if (codePage == utf8CodePage || IsDoubleByteCodePage(codePage)) {
		while (characterOffset != 0 && position >= 0 && position <= length) {
			if (characterOffset > 0) {
				if (position >= length) {
					position = invalidPosition;
					break;
				}
				Sci_Position width = 1;
				CharacterAndWidth(position, width);
				position += width;
				characterOffset--;
			} else {
				if (position <= 0) {
					position = invalidPosition;
					break;
				}
				// Walk the line forward to find the character before.
				Sci_Position p = StartOf(LineOf(position - 1));
				Sci_Position previous = p;
				while (p < position) {
					previous = p;
					Sci_Position width = 1;
					CharacterAndWidth(p, width);
					p += width;
				}
				position = previous;
				characterOffset++;
			}
		}
	} else {
		position = positionStart + characterOffset;
	}
	if (position < 0 || position > length) {
		position = invalidPosition;
	}
	Log("GetRelativePosition", {positionStart, requestedOffset}, {}, position);
	return position;
}

int SCI_METHOD TestDocument::GetCharacterAndWidth(Sci_Position position, Sci_Position *pWidth) const {
	Sci_Position width = 1;
	const int character = CharacterAndWidth(position, width);
	if (pWidth) {
		*pWidth = width;
	}
	Log("GetCharacterAndWidth", {position, width}, {}, character);
	return character;
}
