/*
 * Runs the streaming check on text in memory and computes the result to compare it with. Check
 * collects findings and totals, while WholeDocumentInvalid lexes the same text in one go and reads
 * the invalid places from the styles. Both use the one lexer that Lexer creates on first use. The
 * remaining helpers take finding messages apart and reduce findings to positions, so that the two
 * results can be compared.
 */
#include "CheckTestSupport.h"

#include "LexerLibrary.h"
#include "MemoryDocument.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace CheckTest {

const char *LibraryPath() {
	return KINTRELLIS_LIBRARY_PATH;
}

ILexer5 &Lexer() {
	// Static like the lexer pointer, so that the library object lives on after the first call and
	// the code behind the returned reference stays loaded.
	static LexerLibrary library;
	static ILexer5 *lexer = nullptr;
	if (!lexer) {
		if (!library.Load(LibraryPath())) {
			ADD_FAILURE() << library.Error();
			// The function has to return a reference and has none to give, so the whole run ends
			// here after the failure is recorded.
			std::abort();
		}
		lexer = library.Create(gedcomLexerName);
		if (!lexer) {
			ADD_FAILURE() << "no GEDCOM lexer in " << LibraryPath();
			std::abort();
		}
	}
	return *lexer;
}

std::string DataPath(const std::string &name) {
	return std::string(CHECK_DATA_DIR) + "/" + name;
}

std::string ReadFile(const std::string &path) {
	// Binary mode keeps the line ends and all other bytes as they are in the file, which the
	// expected lines and columns depend on.
	std::ifstream in(path, std::ios::binary);
	EXPECT_TRUE(in) << "cannot open " << path;
	std::ostringstream content;
	content << in.rdbuf();
	return content.str();
}

Checked Check(const std::string &bytes, size_t windowSize, size_t pieceSize, bool references) {
	Checked checked;
	StringSource source(bytes, pieceSize);
	StreamChecker checker(Lexer(), windowSize, references);
	checked.totals = checker.Check(source, [&](const Finding &finding) {
		checked.findings.push_back(finding);
		return true;
	});
	return checked;
}

std::vector<Found> WholeDocumentInvalid(const std::string &text, int codePage) {
	MemoryDocument document(text, codePage);
	Lexer().Lex(0, document.Length(), 0, &document);
	std::vector<Found> found;
	for (Sci_Position line = 0; line < document.LineCount(); line++) {
		const Sci_Position start = document.LineStart(line);
		const Sci_Position end = document.LineStart(line + 1);
		for (Sci_Position position = start; position < end; position++) {
			if (document.StyleAt(position) == 5) {
				// Bytes before the invalid one on its line. For UTF-8 they are turned into
				// characters, so after "1 N" and a two-byte letter the column is 5 and not 6; with
				// other code pages each byte counts as one.
				const size_t before = static_cast<size_t>(position - start);
				const long long column = codePage == 65001 ?
					static_cast<long long>(Utf8Text::CountCharacters(text.data() + start, before)) :
					static_cast<long long>(before);
				found.push_back({line + 1, column + 1, ""});
				break;
			}
		}
	}
	return found;
}

std::vector<Found> WholeDocumentInvalid(const std::string &text, const CheckTotals &reading) {
	if (reading.eightBitFromLine == 0) {
		return WholeDocumentInvalid(text, reading.codePage);
	}
	std::vector<Found> found;
	for (const Found &utf8 : WholeDocumentInvalid(text, 65001)) {
		if (utf8.line < reading.eightBitFromLine) {
			found.push_back(utf8);
		}
	}
	for (const Found &eightBit : WholeDocumentInvalid(text, 0)) {
		if (eightBit.line >= reading.eightBitFromLine) {
			found.push_back(eightBit);
		}
	}
	return found;
}

LineFault FaultIn(const Finding &finding) {
	return static_cast<LineFault>(finding.detail);
}

std::string FoundIn(const Finding &finding) {
	const std::string &message = finding.message;
	const size_t open = message.rfind(" (found ");
	// The test for npos comes before back(), which must not be called on an empty message.
	if (finding.kind != FindingKind::Line || open == std::string::npos || message.back() != ')') {
		return "";
	}
	const size_t from = open + std::string(" (found ").size();
	return message.substr(from, message.size() - 1 - from);
}

std::string NameIn(const Finding &finding) {
	const std::string &message = finding.message;
	// The name begins after the first space but may hold spaces itself, as "@I 1@" does, so its
	// end is found by the words that follow it. For other kinds end equals start and the result is
	// empty.
	const size_t start = message.find(' ') + 1;
	const size_t end = finding.kind == FindingKind::DanglingPointer ? message.rfind(" names no record") :
		finding.kind == FindingKind::RepeatedId ? message.rfind(" already defined at line ") : start;
	return end == std::string::npos || end < start ? "" : message.substr(start, end - start);
}

long long FirstLineIn(const Finding &finding) {
	const size_t at = finding.message.rfind(' ');
	// The number is read only for a repeated id, whose message ends with it; on other messages
	// stoll could throw.
	return finding.kind == FindingKind::RepeatedId ? std::stoll(finding.message.substr(at + 1)) : 0;
}

std::vector<Found> Positions(const std::vector<Finding> &findings) {
	std::vector<Found> found;
	for (const Finding &finding : findings) {
		// The message is left empty because comparing two Found values includes it, and the
		// whole-document lists have none.
		found.push_back({finding.line, finding.column, ""});
	}
	return found;
}

std::string FirstDifference(const std::vector<Found> &actual, const std::vector<Found> &expected) {
	std::ostringstream difference;
	for (size_t i = 0; i < std::max(actual.size(), expected.size()); i++) {
		// Runs to the longer length and tests both bounds before comparing, so a list that merely
		// stops early is reported too, for example as "entry 1: none instead of 4:2".
		if (i >= actual.size() || i >= expected.size() || !(actual[i] == expected[i])) {
			difference << "entry " << i << ": ";
			if (i < actual.size()) {
				difference << actual[i];
			} else {
				difference << "none";
			}
			difference << " instead of ";
			if (i < expected.size()) {
				difference << expected[i];
			} else {
				difference << "none";
			}
			break;
		}
	}
	return difference.str();
}

}
