#include "WholeText.h"

#include "ByteSource.h"
#include "StreamDecoder.h"
#include "TextWindow.h"

#include <limits>
#include <utility>

WholeText DecodeWholeText(std::string bytes, Reading reading) {
	WholeText decoded;
	// Room for all but UTF-16 beyond U+07FF, which grows in UTF-8, so that
	// a large file is not held twice over while its text grows.
	decoded.text.reserve(bytes.size());
	// Read again from its start, as a file can be, so that the reading is
	// decided on the whole text; handed out in one piece.
	TextSource source(std::move(bytes), std::numeric_limits<size_t>::max(), true);
	TextWindow window(StreamDecoder::inputBufferSize);
	TextReading textReading(reading);
	if (reading == Reading::Decided) {
		// Text in memory neither fails to read nor to rewind.
		textReading.DecideAhead(source, window);
	}
	StreamDecoder decoder(source);
	window.ReadOnce(decoder);
	textReading.Choose(decoder.Encoding(), window);
	decoded.codePage = textReading.CodePage();
	decoded.encodingName = textReading.EncodingName();
	do {
		decoded.text.append(window.data, window.filled);
		window.Consume(window.filled);
	} while (window.ReadOnce(decoder) > 0);
	return decoded;
}
