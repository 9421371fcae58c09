// The document calls of Lex and Fold are what the host sees of the lexer:
// which operations, with which arguments, in which order. Each file in
// expected/ holds the calls of one pass over one input, recorded before the
// engine's hot path was tuned; this test repeats every pass and requires the
// same calls, so that no speed-up changes what reaches the host.
//
//   kintrellis_calls_test            compares every expected file
//   kintrellis_calls_test --record   writes inputs/ and expected/ afresh
//
// A file starts with two header lines naming its input (relative to the
// repository) and its pass. Each further line is one call, except that a
// walk of GetCharacterAndWidth calls (each at the previous position plus the
// width it reported) and a run of LineStart calls for consecutive lines are
// written as one line each. SetStyles shows its count and a hash of the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedDocuments.h"
#include "ILexer5.h"
#include "LexerExports.h"
#include "TestDocument.h"
#include "Utf16Text.h"

namespace fs = std::filesystem;

namespace {

const fs::path sourceDir = KINTRELLIS_SOURCE_DIR;
const fs::path callsDir = sourceDir / "tests" / "calls";

enum class Operation { Lex, Fold };

enum class RangeKind {
	Whole,			// the whole document
	FromMiddleLine,	// from the start of the middle line, 12000 bytes at most
	InsideLine,		// from the fourth byte of the middle line, 5000 bytes at most
};

struct Pass {
	Operation operation;
	int codePage;
	RangeKind range;
};

std::string PassText(const Pass &pass) {
	std::ostringstream text;
	text << (pass.operation == Operation::Lex ? "Lex" : "Fold") << " codepage " << pass.codePage << " range "
		 << (pass.range == RangeKind::Whole ? "whole" : pass.range == RangeKind::FromMiddleLine ? "from-middle-line" : "inside-line");
	return text.str();
}

bool ParsePass(const std::string &text, Pass &pass) {
	std::istringstream in(text);
	std::string operation, codePageWord, rangeWord, range;
	in >> operation >> codePageWord >> pass.codePage >> rangeWord >> range;
	if (!in || codePageWord != "codepage" || rangeWord != "range")
		return false;
	if (operation == "Lex")
		pass.operation = Operation::Lex;
	else if (operation == "Fold")
		pass.operation = Operation::Fold;
	else
		return false;
	if (range == "whole")
		pass.range = RangeKind::Whole;
	else if (range == "from-middle-line")
		pass.range = RangeKind::FromMiddleLine;
	else if (range == "inside-line")
		pass.range = RangeKind::InsideLine;
	else
		return false;
	return true;
}

std::string ReadFile(const fs::path &path) {
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the editor hands the lexer: without a byte-order mark, and UTF-16
// with a mark converted to UTF-8.
std::string AsEditorText(const std::string &bytes) {
	if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
		return bytes.substr(3);
	const bool little = bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0;
	const bool big = bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0;
	if (!little && !big)
		return bytes;
	return Utf16Text::ToUtf8(bytes, 2, big);
}

std::uint32_t Fnv1a(const std::string &bytes) {
	std::uint32_t hash = 2166136261u;
	for (const char ch : bytes) {
		hash ^= static_cast<unsigned char>(ch);
		hash *= 16777619u;
	}
	return hash;
}

// One line per call, with the two kinds of runs folded into one line each.
std::string FormatCalls(const std::vector<TestDocument::Call> &calls) {
	std::ostringstream out;
	for (std::size_t i = 0; i < calls.size(); i++) {
		const TestDocument::Call &call = calls[i];
		if (call.operation == "GetCharacterAndWidth") {
			std::size_t last = i;
			while (last + 1 < calls.size() && calls[last + 1].operation == call.operation &&
				calls[last + 1].args[0] == calls[last].args[0] + calls[last].args[1])
				last++;
			out << "GetCharacterAndWidth walk " << call.args[0] << " to " << calls[last].args[0] << ", " << (last - i + 1)
				<< " calls\n";
			i = last;
		} else if (call.operation == "LineStart") {
			std::size_t last = i;
			while (last + 1 < calls.size() && calls[last + 1].operation == call.operation &&
				calls[last + 1].args[0] == calls[last].args[0] + 1)
				last++;
			if (last == i)
				out << "LineStart " << call.args[0] << " -> " << call.result << "\n";
			else
				out << "LineStart " << call.args[0] << " to " << calls[last].args[0] << ", " << (last - i + 1) << " calls\n";
			i = last;
		} else if (call.operation == "SetStyles") {
			char hash[16];
			std::snprintf(hash, sizeof(hash), "%08x", static_cast<unsigned int>(Fnv1a(call.bytes)));
			out << "SetStyles " << call.args[0] << " styles " << hash << "\n";
		} else if (call.operation == "SetStyleFor" || call.operation == "SetLevel" || call.operation == "StartStyling" ||
			call.operation == "GetCharRange") {
			out << call.operation;
			for (const std::int64_t arg : call.args)
				out << " " << arg;
			out << "\n";
		} else {
			out << call.operation;
			for (const std::int64_t arg : call.args)
				out << " " << arg;
			out << " -> " << call.result << "\n";
		}
	}
	return out.str();
}

std::string RunPass(const std::string &text, const Pass &pass) {
	TestDocument document(text, pass.codePage);
	const Sci_Position length = static_cast<Sci_Position>(text.size());
	Sci_Position start = 0;
	Sci_Position rangeLength = length;
	if (pass.range != RangeKind::Whole) {
		document.SetLogging(false);
		start = document.LineStart(document.LineCount() / 2);
		document.SetLogging(true);
		if (pass.range == RangeKind::InsideLine)
			start = std::min(start + 3, length);
		const Sci_Position most = pass.range == RangeKind::InsideLine ? 5000 : 12000;
		rangeLength = std::min(most, length - start);
	}
	ILexer5 *lexer = CreateLexer("GEDCOM");
	if (!lexer)
		return "no lexer\n";
	if (pass.operation == Operation::Lex)
		lexer->Lex(static_cast<Sci_PositionU>(start), rangeLength, 0, &document);
	else
		lexer->Fold(static_cast<Sci_PositionU>(start), rangeLength, 0, &document);
	lexer->Release();
	std::ostringstream out;
	out << "call " << (pass.operation == Operation::Lex ? "Lex " : "Fold ") << start << " " << rangeLength << "\n";
	return out.str() + FormatCalls(document.Calls());
}

struct Input {
	std::string relativePath;	// from the repository root, with "/"
	bool generated;
	int codePage;				// of the generated inputs; examples run in 8-bit and UTF-8
};

// The generated inputs: small documents of the benchmarks' shapes, big
// enough to cross several read windows and style blocks.
struct GeneratedInput {
	const char *name;
	int codePage;
	std::string (*generate)();
};

const GeneratedInput generatedInputs[] = {
	{"realistic-latin1-lf.ged", 0, [] { return GeneratedDocuments::Realistic(20000, GeneratedDocuments::TextEncoding::Latin1, GeneratedDocuments::LineEnd::Lf, 5); }},
	{"realistic-latin1-crlf.ged", 0, [] { return GeneratedDocuments::Realistic(20000, GeneratedDocuments::TextEncoding::Latin1, GeneratedDocuments::LineEnd::CrLf, 6); }},
	{"realistic-utf8-lf.ged", 65001, [] { return GeneratedDocuments::Realistic(20000, GeneratedDocuments::TextEncoding::Utf8, GeneratedDocuments::LineEnd::Lf, 7); }},
	{"realistic-cp932-crlf.ged", 932, [] { return GeneratedDocuments::Realistic(16000, GeneratedDocuments::TextEncoding::ShiftJis, GeneratedDocuments::LineEnd::CrLf, 8); }},
	{"one-long-line.ged", 0, [] { return GeneratedDocuments::OneLongLine(20000); }},
	{"invalid-lines.ged", 0, [] { return GeneratedDocuments::InvalidFromSecondCharacter(12000); }},
	{"escape-at-runs.ged", 0, [] { return GeneratedDocuments::EscapesWithLongAtRuns(30000); }},
	{"cr-only.ged", 0, [] { return GeneratedDocuments::CarriageReturnsOnly(3000); }},
	{"cr-only-long.ged", 0, [] { return GeneratedDocuments::CarriageReturnsOnly(9000); }},
	{"blank-line-runs.ged", 0, [] { return GeneratedDocuments::BlankLineRuns(6000, 5); }},
};

std::vector<Input> ExampleInputs() {
	std::vector<Input> inputs;
	for (const char *folder : {"tests/examples/data", "tests/examples/corpus"}) {
		const fs::path dir = sourceDir / folder;
		if (!fs::is_directory(dir))
			continue;
		for (const auto &entry : fs::recursive_directory_iterator(dir)) {
			if (entry.is_regular_file() && entry.path().extension() == ".ged")
				inputs.push_back({fs::relative(entry.path(), sourceDir).generic_string(), false, 0});
		}
	}
	std::sort(inputs.begin(), inputs.end(), [](const Input &a, const Input &b) { return a.relativePath < b.relativePath; });
	return inputs;
}

std::vector<Pass> PassesOf(const Input &input) {
	std::vector<Pass> passes;
	const std::vector<int> codePages = input.generated ? std::vector<int>{input.codePage} : std::vector<int>{0, 65001};
	const std::vector<int> morePages = input.generated && input.codePage == 0 ? std::vector<int>{0, 65001} : codePages;
	for (const int codePage : morePages) {
		for (const Operation operation : {Operation::Lex, Operation::Fold}) {
			passes.push_back({operation, codePage, RangeKind::Whole});
			if (input.generated) {
				passes.push_back({operation, codePage, RangeKind::FromMiddleLine});
				passes.push_back({operation, codePage, RangeKind::InsideLine});
			}
		}
	}
	return passes;
}

std::string ExpectedName(const Input &input, const Pass &pass) {
	std::string name = input.relativePath;
	std::replace(name.begin(), name.end(), '/', '.');
	std::string passName = PassText(pass);
	std::replace(passName.begin(), passName.end(), ' ', '-');
	return name + "." + passName + ".calls";
}

std::string Header(const std::string &relativePath, const Pass &pass) {
	return "input " + relativePath + "\npass " + PassText(pass) + "\n";
}

int Record() {
	const fs::path inputsDir = callsDir / "inputs";
	const fs::path expectedDir = callsDir / "expected";
	fs::create_directories(inputsDir);
	fs::create_directories(expectedDir);
	std::vector<Input> inputs = ExampleInputs();
	for (const GeneratedInput &generated : generatedInputs) {
		std::ofstream(inputsDir / generated.name, std::ios::binary) << generated.generate();
		inputs.push_back({"tests/calls/inputs/" + std::string(generated.name), true, generated.codePage});
	}
	int written = 0;
	for (const Input &input : inputs) {
		const std::string text = AsEditorText(ReadFile(sourceDir / input.relativePath));
		for (const Pass &pass : PassesOf(input)) {
			std::ofstream(expectedDir / ExpectedName(input, pass), std::ios::binary)
				<< Header(input.relativePath, pass) << RunPass(text, pass);
			written++;
		}
	}
	std::printf("recorded %d call sequences of %zu inputs\n", written, inputs.size());
	return 0;
}

std::vector<fs::path> ExpectedFiles() {
	std::vector<fs::path> files;
	const fs::path dir = callsDir / "expected";
	if (fs::is_directory(dir)) {
		for (const auto &entry : fs::directory_iterator(dir)) {
			if (entry.is_regular_file() && entry.path().extension() == ".calls")
				files.push_back(entry.path());
		}
	}
	std::sort(files.begin(), files.end());
	return files;
}

// Splits off the first line of text.
std::string TakeLine(std::string &text) {
	const std::size_t end = text.find('\n');
	std::string line = text.substr(0, end);
	text = end == std::string::npos ? std::string() : text.substr(end + 1);
	return line;
}

TEST(CallSequence, ExpectedFilesExist) {
	EXPECT_GT(ExpectedFiles().size(), 0u) << "no call sequences under " << (callsDir / "expected");
}

TEST(CallSequence, EveryPassMakesTheRecordedCalls) {
	for (const fs::path &file : ExpectedFiles()) {
		SCOPED_TRACE(file.filename().string());
		std::string expected = ReadFile(file);
		std::string body = expected;
		const std::string inputLine = TakeLine(body);
		const std::string passLine = TakeLine(body);
		Pass pass {};
		ASSERT_EQ(inputLine.rfind("input ", 0), 0u) << file;
		ASSERT_TRUE(passLine.rfind("pass ", 0) == 0 && ParsePass(passLine.substr(5), pass)) << file;
		const std::string relativePath = inputLine.substr(6);
		const fs::path inputPath = sourceDir / relativePath;
		ASSERT_TRUE(fs::is_regular_file(inputPath)) << "input missing: " << relativePath;
		const std::string actual = Header(relativePath, pass) + RunPass(AsEditorText(ReadFile(inputPath)), pass);
		if (actual == expected)
			continue;
		fs::path newFile = file;
		newFile += ".new";
		std::ofstream(newFile, std::ios::binary) << actual;
		std::istringstream a(actual), e(expected);
		std::string actualLine, expectedLine;
		int line = 0;
		while (true) {
			line++;
			const bool moreActual = static_cast<bool>(std::getline(a, actualLine));
			const bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
			if (!moreActual && !moreExpected)
				break;
			if (!moreActual || !moreExpected || actualLine != expectedLine) {
				ADD_FAILURE() << file.string() << ":" << line << ": expected \"" << (moreExpected ? expectedLine : "(end)")
							  << "\", got \"" << (moreActual ? actualLine : "(end)") << "\"; all calls in " << newFile.string();
				break;
			}
		}
	}
}

TEST(CallSequence, WalksAndRunsAreFoldedWithoutLosingCalls) {
	// Two walks broken by a LineStart, and a LineStart run broken by a gap.
	std::vector<TestDocument::Call> calls = {
		{"GetCharacterAndWidth", {0, 1}, {}, 48},
		{"GetCharacterAndWidth", {1, 3}, {}, 0x20AC},
		{"GetCharacterAndWidth", {4, 1}, {}, 32},
		{"LineStart", {2}, {}, 9},
		{"GetCharacterAndWidth", {5, 1}, {}, 65},
		{"GetCharacterAndWidth", {5, 1}, {}, 65},
		{"LineStart", {3}, {}, 12},
		{"LineStart", {4}, {}, 15},
		{"LineStart", {6}, {}, 20},
	};
	EXPECT_EQ(FormatCalls(calls),
		"GetCharacterAndWidth walk 0 to 4, 3 calls\n"
		"LineStart 2 -> 9\n"
		"GetCharacterAndWidth walk 5 to 5, 1 calls\n"
		"GetCharacterAndWidth walk 5 to 5, 1 calls\n"
		"LineStart 3 to 4, 2 calls\n"
		"LineStart 6 -> 20\n");
}

}

int main(int argc, char **argv) {
	if (argc > 1 && std::strcmp(argv[1], "--record") == 0)
		return Record();
	::testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
