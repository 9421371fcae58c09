// Lex and Fold of the DLL over the fuzz-corpus cases, compared case by case
// with what the Linux lexer library left behind for the same calls.
#include "Checks.h"

#include "Check.h"
#include "FileTools.h"
#include "FuzzCases.h"
#include "PluginModule.h"

#include <map>
#include <vector>

namespace {

struct ExpectedCase {
	unsigned number;
	std::string result;
};

// RELATIVE-PATH<TAB>CASE<TAB>RESULT per line, grouped by input in file order.
std::vector<std::pair<std::string, std::vector<ExpectedCase>>> ReadExpected(const std::string &bytes) {
	// A vector of pairs rather than a map keeps the inputs in the order of the results file, and
	// with it the order of the report.
	std::vector<std::pair<std::string, std::vector<ExpectedCase>>> inputs;
	size_t start = 0;
	while (start < bytes.size()) {
		size_t end = bytes.find('\n', start);
		// A last line without a line feed still counts: end becomes bytes.size(), start then
		// passes it and the loop stops.
		if (end == std::string::npos)
			end = bytes.size();
		const std::string line = bytes.substr(start, end - start);
		start = end + 1;
		const size_t firstTab = line.find('\t');
		// Without a first tab, firstTab + 1 wraps round to 0 and this search finds nothing either,
		// so the test below skips the line before either offset is used.
		const size_t secondTab = line.find('\t', firstTab + 1);
		if (firstTab == std::string::npos || secondTab == std::string::npos)
			continue;
		const std::string path = line.substr(0, firstTab);
		// Only the latest group is compared, so the lines of one path must stand together; a path
		// that comes back after another one opens a second group and its input is read and
		// reported again.
		if (inputs.empty() || inputs.back().first != path)
			inputs.push_back({path, {}});
		// The result is everything after the second tab, so it can hold further tabs itself. The
		// case field has to start with a number, because std::stoul throws otherwise.
		inputs.back().second.push_back({static_cast<unsigned>(std::stoul(line.substr(firstTab + 1, secondTab - firstTab - 1))),
			line.substr(secondTab + 1)});
	}
	return inputs;
}

std::wstring WindowsRelative(const std::string &path) {
	std::wstring out = Widen(path);
	for (wchar_t &c : out)
		if (c == L'/')
			c = L'\\';
	return out;
}

}

void CheckLexerOnFuzzInputs(const RunSettings &settings) {
	if (settings.fuzzExpected.empty())
		return;
	Report::Section("fuzz-corpus cases against the Linux build");
	const auto expectedBytes = Files::Read(settings.fuzzExpected);
	if (!Report::Check(expectedBytes && !expectedBytes->empty(), "the Linux build's results read"))
		return;
	// One lexer object runs through the cases of every input, so each case also shows that nothing
	// of the case before it lingers in the object.
	ILexer5 *lexer = Plugin().createLexer("GEDCOM");
	if (!Report::Check(lexer != nullptr, "CreateLexer makes a lexer for the fuzz cases"))
		return;
	unsigned cases = 0;
	unsigned differing = 0;
	unsigned withViolations = 0;
	const auto inputs = ReadExpected(*expectedBytes);
	for (const auto &[path, expected] : inputs) {
		const auto bytes = Files::Read(Files::Join(settings.fuzzCorpus, WindowsRelative(path)));
		// An input that cannot be read fails its own check and leaves the other inputs running,
		// but its cases are missing from the totals below.
		if (!Report::Check(bytes.has_value(), path + ": the input reads"))
			continue;
		std::string firstDifference;
		unsigned inputDiffering = 0;
		for (const ExpectedCase &test : expected) {
			const FuzzCases::Result result = FuzzCases::Run(lexer, *bytes, test.number);
			++cases;
			// A case adds at most 1 here however many violations it had, so the total counts
			// cases.
			withViolations += result.violations ? 1 : 0;
			const std::string got = FuzzCases::Format(result);
			if (got != test.result) {
				++inputDiffering;
				// Only the first difference of an input is spelled out; the rest go into the
				// count, which keeps the report at one line per input.
				if (firstDifference.empty())
					firstDifference = "case " + std::to_string(test.number) + ": Windows " + got + ", Linux " + test.result;
			}
		}
		differing += inputDiffering;
		Report::Check(inputDiffering == 0, path + ": all " + std::to_string(expected.size()) + " cases leave the styles and levels of the Linux build",
			std::to_string(inputDiffering) + " differ; first " + firstDifference);
	}
	lexer->Release();
	Report::Check(withViolations == 0, "no case made a call outside the document's contract", std::to_string(withViolations) + " cases did");
	Report::Note(std::to_string(cases) + " fuzz cases from " + std::to_string(inputs.size()) + " inputs, " + std::to_string(differing) + " differing");
}
