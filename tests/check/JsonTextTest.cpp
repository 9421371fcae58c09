// Text as JSON strings: any bytes give valid JSON that a terminal shows safely.

#include "JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct JsonCase {
	// Held as std::string, since a char pointer would end the text at the NUL in the control
	// character row; that literal carries the s suffix for the same reason.
	std::string text;
	std::string quoted;
};

const JsonCase jsonCases[] = {
	{"", "\"\""},
	{"plain @I1@", "\"plain @I1@\""},
	{"quote \" and \\ backslash", "\"quote \\\" and \\\\ backslash\""},
	{"nul \0 tab \t lf \n cr \r esc \x1b del \x7f"s,
		"\"nul \\u0000 tab \\u0009 lf \\u000a cr \\u000d esc \\u001b del \\u007f\""},
	{"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB3", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB3\""},
	{"C1 \xC2\x85 bidi \xE2\x80\xAE sep \xE2\x80\xA8", "\"C1 \\u0085 bidi \\u202e sep \\u2028\""},
	{"bad \xFF \xC3 \xE2\x82 \xED\xA0\x80 \xC0\xAF end", "\"bad \\ufffd \\ufffd \\ufffd\\ufffd \\ufffd\\ufffd\\ufffd \\ufffd\\ufffd end\""},
};

TEST(JsonText, QuotesAnyBytesAsValidJson) {
	for (const JsonCase &c : jsonCases) {
		EXPECT_EQ(JsonText::Quoted(c.text), c.quoted) << c.quoted;
	}
}

}
