// The line records that the checks read: a table of lines with the fields,
// columns and faults that the reader must give them, and the same records
// whatever the window, so that a line in pieces reads as a whole one.

#include "CheckTestSupport.h"
#include "LineFaults.h"
#include "LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char *KindName(PayloadKind kind) {
	switch (kind) {
	case PayloadKind::None:
		return "none";
	case PayloadKind::Text:
		return "text";
	case PayloadKind::Pointer:
		return "pointer";
	}
	return "?";
}

// A record as one line of text: every field with its column, then the
// invalid column and fault, the separators and the payload's counts.
std::string Described(const LineRecord &line) {
	std::string shown = std::to_string(line.number) + ":";
	const auto field = [&](const char *name, std::string_view text, long long column) {
		if (!text.empty() || column != 0) {
			shown += std::string(" ") + name + "@" + std::to_string(column) + "=" + std::string(text);
		}
	};
	field("level", line.level, line.levelColumn);
	if (line.levelNumber >= 0) {
		shown += " n=" + std::to_string(line.levelNumber);
	}
	field("xref", line.xref, line.xrefColumn);
	field("tag", line.tag, line.tagColumn);
	if (line.payloadKind != PayloadKind::None || line.payloadColumn != 0) {
		field(KindName(line.payloadKind), line.payload, line.payloadColumn);
		shown += "|";
	}
	if (line.separatorAfterTag) {
		shown += " sep";
	}
	if (line.leadingSeparators) {
		shown += " lead=" + std::to_string(line.leadingSeparators);
	}
	if (line.empty) {
		shown += " empty";
	}
	if (line.Invalid()) {
		shown += " invalid@" + std::to_string(line.invalidColumn) + " " +
			LineFaultText(static_cast<LineFault>(line.fault));
		if (!line.invalidText.empty()) {
			shown += " (" + DescribeCharacter(line.invalidText.data(), line.invalidText.size(), line.utf8) + ")";
		}
	}
	return shown;
}

class Collector final : public LineTaker {
public:
	bool TakeLine(const LineRecord &line) override {
		described.push_back(Described(line));
		pieced += line.pieced ? 1 : 0;
		if (line.payloadKind != PayloadKind::None) {
			// The counts of a whole line are left to the checks; of a line in
			// pieces they are given and must agree with the payload kept.
			if (line.pieced && !line.payloadCut) {
				EXPECT_EQ(line.payloadBytes, static_cast<long long>(line.payload.size())) << described.back();
			}
			EXPECT_EQ(line.payloadCut, line.payloadBytes > static_cast<long long>(line.payload.size()));
		}
		return true;
	}
	std::vector<std::string> described;
	int pieced = 0;
};

Collector Read(const std::string &text, size_t window, size_t readSize = 1 << 20) {
	LineReader reader(CheckTest::Lexer(), window);
	CheckTest::StringSource source(text, readSize);
	Collector collector;
	reader.Read(source, collector);
	return collector;
}

struct LineCase {
	const char *text;
	const char *record;	// with the line number 1
};

const LineCase lineCases[] = {
	{"0 HEAD", "1: level@1=0 n=0 tag@3=HEAD"},
	{"0 @I1@ INDI", "1: level@1=0 n=0 xref@3=@I1@ tag@8=INDI"},
	{"1 NAME John /Smith/", "1: level@1=1 n=1 tag@3=NAME text@8=John /Smith/| sep"},
	{"1 FAMC @F1@", "1: level@1=1 n=1 tag@3=FAMC pointer@8=@F1@| sep"},
	{"1 FAMC @F1@   ", "1: level@1=1 n=1 tag@3=FAMC pointer@8=@F1@| sep"},
	{"1 FAMC   @F1@", "1: level@1=1 n=1 tag@3=FAMC pointer@10=@F1@| sep"},
	{"1 NOTE   text", "1: level@1=1 n=1 tag@3=NOTE text@8=  text| sep"},
	{"1 BIRT ", "1: level@1=1 n=1 tag@3=BIRT sep"},
	{"1 BIRT", "1: level@1=1 n=1 tag@3=BIRT"},
	{"2 DATE @#DJULIAN@ 11 FEB 1699", "1: level@1=2 n=2 tag@3=DATE text@8=@#DJULIAN@ 11 FEB 1699| sep"},
	{"1 NOTE @@ not a pointer", "1: level@1=1 n=1 tag@3=NOTE text@8=@@ not a pointer| sep"},
	{"1 _UID 1234", "1: level@1=1 n=1 tag@3=_UID text@8=1234| sep"},
	{"01 NAME x", "1: level@1=01 n=1 tag@4=NAME text@9=x| sep"},
	{"  0 TRLR", "1: level@3=0 n=0 tag@5=TRLR lead=2"},
	{"99999999999 X", "1: level@1=99999999999 n=1073741824 tag@13=X"},
	{"", "1: empty"},
	// Broken lines keep the fields before the break.
	{"X HEAD", "1: invalid@1 a level number expected (\"X\")"},
	{"0HEAD", "1: level@1=0 n=0 invalid@2 a space expected after the level (\"H\")"},
	{"0 @I1@", "1: level@1=0 n=0 xref@3=@I1@"},
	{"0 @I1 INDI", "1: level@1=0 n=0 invalid@11 closing \"@\" of the cross-reference id missing"},
	{"1 FAMC @F1", "1: level@1=1 n=1 tag@3=FAMC sep invalid@11 closing \"@\" of the pointer missing"},
	{"1 FAMC @F1@ x", "1: level@1=1 n=1 tag@3=FAMC pointer@8=@F1@| sep invalid@13 line end expected after the pointer (\"x\")"},
	{"1 NOTE a\x01" "b", "1: level@1=1 n=1 tag@3=NOTE text@8=a| sep invalid@9 control character not allowed in a value (control character 0x01)"},
	// Columns count characters of a UTF-8 text.
	{"1 NOTE \xC3\xA9t\xC3\xA9 @@x\x01", "1: level@1=1 n=1 tag@3=NOTE text@8=\xC3\xA9t\xC3\xA9 @@x| sep invalid@15 control character not allowed in a value (control character 0x01)"},
	{"0 @\xC3\xA9@ INDI", "1: level@1=0 n=0 invalid@4 character not allowed in a cross-reference id (U+00E9)"},
};

TEST(LineReader, GivesEachLineItsFieldsColumnsAndFault) {
	for (const LineCase &c : lineCases) {
		SCOPED_TRACE(c.text);
		for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
			const Collector read = Read(std::string(c.text) + lineEnd, 4096);
			ASSERT_EQ(read.described.size(), 1u) << "line end " << (lineEnd[0] == '\r' ? "CR" : "LF");
			EXPECT_EQ(read.described[0], c.record);
		}
	}
}

TEST(LineReader, NumbersLinesAcrossBlocksAndLineEnds) {
	const std::string text = "0 HEAD\r\n\r\n0 @S1@ SUBM\r1 NAME A\n\n0 TRLR";
	const std::vector<std::string> expected = {
		"1: level@1=0 n=0 tag@3=HEAD", "2: empty", "3: level@1=0 n=0 xref@3=@S1@ tag@8=SUBM",
		"4: level@1=1 n=1 tag@3=NAME text@8=A| sep", "5: empty", "6: level@1=0 n=0 tag@3=TRLR"};
	for (const size_t window : {size_t(16), size_t(24), size_t(4096)}) {
		for (const size_t readSize : {size_t(1), size_t(3), size_t(1 << 20)}) {
			EXPECT_EQ(Read(text, window, readSize).described, expected) << "window " << window << ", read " << readSize;
		}
	}
}

// Every line of the table, and long fields, in windows that cut them into
// pieces at every place: the records must be those of one whole window.
TEST(LineReader, ALineInPiecesReadsAsAWholeLine) {
	std::string text;
	for (const LineCase &c : lineCases) {
		text += std::string(c.text) + "\n";
	}
	const std::string longName = "@I" + std::string(300, '7') + "@";
	text += "0 " + longName + " INDI\n1 FAMC " + longName + "    \n1 _" + std::string(200, 'T') + " v\n";
	text += "1 NOTE " + std::string(500, 'x') + "\x01\n1 NOTE" + std::string(100, ' ') + "y\n1 BIRT" +
		std::string(100, ' ') + "\n";
	const Collector whole = Read(text, 1 << 16);
	EXPECT_EQ(whole.pieced, 0);
	for (size_t window = 16; window <= 72; window += 7) {
		for (const size_t readSize : {size_t(5), size_t(1 << 20)}) {
			const Collector small = Read(text, window, readSize);
			EXPECT_GT(small.pieced, 0) << "window " << window;
			ASSERT_EQ(small.described.size(), whole.described.size()) << "window " << window;
			for (size_t i = 0; i < whole.described.size(); i++) {
				EXPECT_EQ(small.described[i], whole.described[i]) << "window " << window << ", read " << readSize;
			}
		}
	}
}

TEST(LineReader, KeepsOnlyTheHeadOfALongPayloadButCountsItAll) {
	const std::string value(LineReader::fieldKept * 3, 'v');
	// U+FFFE counts one character here, as a payload's size counts it,
	// though the editor's columns count its three bytes.
	const std::string text = "1 NOTE " + value + "\xC3\xA9\xEF\xBF\xBE\n";
	LineReader reader(CheckTest::Lexer(), 1024);
	CheckTest::StringSource source(text, 1 << 20);
	struct Taker final : LineTaker {
		bool TakeLine(const LineRecord &line) override {
			EXPECT_TRUE(line.pieced);
			EXPECT_TRUE(line.payloadCut);
			EXPECT_EQ(line.payload.size(), LineReader::fieldKept);
			EXPECT_EQ(line.payloadBytes, static_cast<long long>(LineReader::fieldKept * 3 + 5));
			EXPECT_EQ(line.payloadCharacters, static_cast<long long>(LineReader::fieldKept * 3 + 2));
			taken++;
			return true;
		}
		int taken = 0;
	} taker;
	reader.Read(source, taker);
	EXPECT_EQ(taker.taken, 1);
}

}
