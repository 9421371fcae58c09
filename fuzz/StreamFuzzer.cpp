// The stream that the viewer and the checker read through, over any text,
// window and read size: what they find and show must be what they find and
// show when the whole text fits one window and arrives in one read. The
// checker runs every check, the structure's too. Rows are
// compared whole where every pair of neighbouring lines fits the window,
// and without their fold marker elsewhere, since a line longer than the
// window takes its marker from its first piece.
#include "FuzzSupport.h"

#include "ByteSource.h"
#include "GedcomLineLexer.h"
#include "StreamChecker.h"
#include "StreamViewer.h"
#include "TerminalPrinter.h"
#include "WholeText.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace FuzzSupport;

namespace {

std::string Described(const Finding &finding) {
	return std::string(RowOf(finding.kind).rule) + " " + std::to_string(finding.line) + ":" +
		std::to_string(finding.column) + " " + std::to_string(finding.detail) + " " + finding.message;
}

std::vector<std::string> Findings(const std::string &text, size_t window, size_t piece, CheckTotals *totals) {
	GedcomLineLexer lexer;
	StreamChecker checker(lexer, window, CheckOptions());
	// Read as a file is, so that the reading is decided from all of the text
	// whatever the window.
	TextSource source(text, piece, true);
	std::vector<std::string> found;
	*totals = checker.Check(source, [&](const Finding &finding) {
		found.push_back(Described(finding));
		return true;
	});
	return found;
}

std::vector<std::string> Rows(const std::string &text, size_t window, size_t piece, bool utf8, bool withMarkers) {
	GedcomLineLexer lexer;
	std::ostringstream out;
	TerminalPrinter printer(out, true);
	StreamViewer viewer(lexer, printer, out, window);
	TextSource source(text, piece);
	const ViewTotals totals = viewer.View(source, utf8, [](const ViewTotals &) {});
	if (totals.strayWrites != 0)
		Fail("the viewer's lexer wrote outside its blocks");
	std::vector<std::string> rows;
	std::istringstream shown(out.str());
	for (std::string row; std::getline(shown, row);) {
		// After the dim colour comes the marker, one character of one or three bytes.
		const size_t markerAt = std::string("\x1b[0;2m").size();
		if (!withMarkers && row.size() > markerAt)
			row.erase(markerAt, static_cast<unsigned char>(row[markerAt]) < 0x80 ? 1 : 3);
		rows.push_back(row);
	}
	return rows;
}

// Whether every line of the decoded text with the line after it fits a
// window of size bytes.
bool NeighboursFit(const std::string &bytes, size_t size) {
	// The text as the window holds it: without a byte-order mark, UTF-16 as UTF-8.
	const std::string text = DecodeWholeText(bytes).text;
	size_t previous = 0;
	size_t start = 0;
	for (size_t i = 0; i <= text.size(); i++) {
		if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
			const bool crLf = i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n';
			const size_t length = i - start + (crLf ? 2 : 1);
			if (previous + length + 1 > size)
				return false;
			previous = length;
			i += crLf ? 1 : 0;
			start = i + 1;
		}
	}
	return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
	FuzzedDataProvider input(data, size);
	const size_t window = input.ConsumeIntegralInRange<size_t>(16, 700);
	const size_t piece = input.ConsumeIntegralInRange<size_t>(1, 97);
	const bool utf8 = input.ConsumeBool();
	const std::string text = input.ConsumeRemainingBytesAsString();
	// UTF-16 grows by half as UTF-8: room for all of it in one window.
	const size_t whole = 2 * text.size() + 16;
	const std::string where = "window " + std::to_string(window) + ", read " + std::to_string(piece) + ": ";

	CheckTotals streamed;
	CheckTotals inOne;
	const std::vector<std::string> found = Findings(text, window, piece, &streamed);
	const std::vector<std::string> foundInOne = Findings(text, whole, whole, &inOne);
	for (size_t i = 0; i < std::max(found.size(), foundInOne.size()); i++) {
		const std::string a = i < found.size() ? found[i] : "none";
		const std::string b = i < foundInOne.size() ? foundInOne[i] : "none";
		if (a != b)
			Fail(where + "the checker's finding " + std::to_string(i + 1) + " is \"" + a + "\", in one window \"" + b +
				"\"");
	}
	if (streamed.lines != inOne.lines || streamed.codePage != inOne.codePage ||
		streamed.eightBitFromLine != inOne.eightBitFromLine || streamed.strayWrites != 0)
		Fail(where + "the checker's totals differ from those of one window");
	if (streamed.Count(FindingKind::LineTooLong) != 0 || streamed.faultCounts[static_cast<size_t>(LineFault::AgainstRules)] != 0)
		Fail(where + "a line was not followed to its end, or its fault is not the rules'");

	const bool withMarkers = NeighboursFit(text, window);
	const std::vector<std::string> rows = Rows(text, window, piece, utf8, withMarkers);
	const std::vector<std::string> expected = Rows(text, whole, whole, utf8, withMarkers);
	for (size_t row = 0; row < std::max(rows.size(), expected.size()); row++) {
		const std::string shown = row < rows.size() ? rows[row] : "none";
		const std::string wanted = row < expected.size() ? expected[row] : "none";
		if (shown != wanted)
			Fail(where + "the viewer's row " + std::to_string(row + 1) + " is \"" + shown + "\", in one window \"" +
				wanted + "\"");
	}
	return 0;
}
