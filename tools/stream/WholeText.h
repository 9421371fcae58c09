// A whole text in memory made into a document's text the way the stream
// reads a file: StreamDecoder removes a byte-order mark and converts UTF-16
// (marked or not), and TextReading gives the code page, deciding on all of
// the text as it does for a file. Tests, benchmarks and the Windows test host
// read their files through this, so that each reads a file as the editor and
// the checker do.
#pragma once

#include "TextReading.h"

#include <string>

struct WholeText {
	std::string text;
	int codePage = 0;
	const char *encodingName = "8-bit";
};

// Reading::Decided, the default, is the editor's: UTF-8 when the text is
// valid UTF-8, else 8-bit.
WholeText DecodeWholeText(std::string bytes, Reading reading = Reading::Decided);
