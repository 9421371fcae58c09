// Lex with the line machine and Lex by the per-character steps alone must be
// one and the same to the host: the same styles, the same document calls in
// the same order, the same lineProgress left behind. Built against the
// engine with the test switch, over every example file and every fuzz input,
// in 8-bit, UTF-8 and Shift_JIS documents, whole and over several ranges.
#include "LineMachineComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace LineMachineComparison;

namespace {

const fs::path sourceDir = KINTRELLIS_SOURCE_DIR;

std::vector<fs::path> Inputs() {
	std::vector<fs::path> inputs;
	for (const char *folder : {"tests/examples/data", "tests/examples/corpus"}) {
		for (const auto &entry : fs::recursive_directory_iterator(sourceDir / folder)) {
			if (entry.is_regular_file() && entry.path().extension() == ".ged")
				inputs.push_back(entry.path());
		}
	}
	// Every file of the fuzz corpus is a document to a lexer, parameters and all.
	for (const auto &entry : fs::recursive_directory_iterator(sourceDir / "fuzz" / "corpus")) {
		if (entry.is_regular_file() && entry.path().parent_path() != sourceDir / "fuzz" / "corpus")
			inputs.push_back(entry.path());
	}
	std::sort(inputs.begin(), inputs.end());
	return inputs;
}

std::string ReadFile(const fs::path &path) {
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Range {
	Sci_Position start;
	Sci_Position length;
};

// The whole document, ranges from the middle line and from inside it as the
// call-sequence test uses, and a few that begin and end anywhere.
std::vector<Range> RangesOf(const TestDocument &document) {
	const Sci_Position length = document.Length();
	const Sci_Position middle = document.LineStart(document.LineCount() / 2);
	std::vector<Range> ranges = {
		{0, length},
		{middle, std::min<Sci_Position>(12000, length - middle)},
		{std::min(middle + 3, length), std::min<Sci_Position>(5000, length - std::min(middle + 3, length))},
	};
	std::uint64_t seed = static_cast<std::uint64_t>(length) * 0x9E3779B97F4A7C15ULL + 1;
	for (int i = 0; i < 6 && length > 0; i++) {
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		const Sci_Position start = static_cast<Sci_Position>((seed >> 33) % static_cast<std::uint64_t>(length));
		const Sci_Position most = std::min<Sci_Position>(length - start, 9000);
		const Sci_Position rangeLength = static_cast<Sci_Position>((seed >> 13) % static_cast<std::uint64_t>(most + 1));
		ranges.push_back({start, rangeLength});
	}
	return ranges;
}

// Lexes range of text both ways and reports every difference under context.
void ExpectTheSame(const std::string &text, int codePage, Range range, const std::string &context) {
	const Sci_PositionU start = static_cast<Sci_PositionU>(range.start);
	const Outcome machine = LexOnce(text, codePage, start, range.length, true);
	const Outcome steps = LexOnce(text, codePage, start, range.length, false);
	EXPECT_EQ(machine.styles, steps.styles) << context;
	EXPECT_EQ(machine.lineProgress, steps.lineProgress) << context;
	const std::size_t differs = FirstDifference(machine.calls, steps.calls);
	if (differs < machine.calls.size() || differs < steps.calls.size()) {
		ADD_FAILURE() << context << ": call " << differs << " differs: with the machine "
					  << Describe(machine.calls, differs) << ", by steps " << Describe(steps.calls, differs);
	}
}

TEST(LineMachineAgreement, StepsAloneGiveTheSameStylesAndCalls) {
	const std::vector<fs::path> inputs = Inputs();
	ASSERT_GT(inputs.size(), 100u) << "the example files and the fuzz corpus are found";
	std::size_t passes = 0;
	for (const fs::path &path : inputs) {
		const std::string text = ReadFile(path);
		for (const int codePage : {0, 65001, 932}) {
			const TestDocument shape(text, codePage);
			for (const Range range : RangesOf(shape)) {
				const std::string context = fs::relative(path, sourceDir).generic_string() + " code page " +
					std::to_string(codePage) + " range " + std::to_string(range.start) + "+" + std::to_string(range.length);
				ExpectTheSame(text, codePage, range, context);
				passes++;
			}
		}
	}
	EXPECT_GT(passes, 1000u);
}

// The machine goes on from line to line while the next one fits the style
// buffer, and leaves the line that does not to the steps, which flush the
// buffer first. Lines of one length after a first line of every length put
// that check at every place of the buffer, the place where the next line
// just fits among them, with multi-byte characters and without.
TEST(LineMachineAgreement, LinesMeetTheEndOfTheStyleBufferAtEveryPlace) {
	for (const std::string &line : {std::string("2 CONT abc def\n"), std::string("2 CONT \xC3\xA9t\xC3\xA9 \xE6\x97\xA5\n"),
			 std::string("2 CONT a\r\n")}) {
		for (std::size_t first = 0; first < 24; first++) {
			std::string text = "0 HEAD\n1 NOTE " + std::string(first, 'x') + "\n";
			while (text.size() < 9000)
				text += line;
			text += "0 TRLR\n";
			for (const int codePage : {0, 65001, 932}) {
				const TestDocument shape(text, codePage);
				ExpectTheSame(text, codePage, {0, shape.Length()},
					"first line of " + std::to_string(first) + " bytes, then \"" + line.substr(0, 8) + "\" lines, code page " +
						std::to_string(codePage));
			}
		}
	}
}

}
