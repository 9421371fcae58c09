// kintrellis-structure-bench: how fast StructureCheck takes the line
// records of a file, the records made beforehand. The file is read whole as
// the checker reads it (DecodeWholeText); then each block of lines is split
// into records (not timed) and handed to the check (timed), so that the
// figure is the check's own. The best of a few rounds is shown.
//
// usage: kintrellis-structure-bench FILE [7.0|5.5.1]

#include "DocumentCharacters.h"
#include "LiteralLines.h"
#include "PointerTypes.h"
#include "StructureCheck.h"
#include "WholeText.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int rounds = 3;
// A block is closed by the line that reaches this size, so it can run over by part of a line.
// Splitting by blocks keeps the records of only one block in memory at a time.
constexpr size_t blockSize = 4 << 20;

// Counts what a cross-reference store would keep.
class CountedPointerTypes final : public PointerTypes {
public:
	void Record(std::string_view, unsigned char, long long) override { records++; }
	void Pointer(std::string_view, unsigned char, unsigned short, long long, long long) override { pointers++; }
	long long records = 0;
	long long pointers = 0;
};

class CountedFindings final : public FindingReport {
public:
	// The kind's value is the index into the counts; the message is dropped.
	void Report(Finding finding) override { counts[static_cast<size_t>(finding.kind)]++; }
	std::array<long long, findingKindCount> counts{};
};

// What one round yields. It is copied as a whole when it is the best so far, so the counts and the
// verdict shown belong to the same round as the time.
struct Round {
	double seconds = 0;
	long long bytes = 0;
	long long lines = 0;
	CountedFindings findings;
	CountedPointerTypes pointerTypes;
	std::string verdict;
};

// Runs a new StructureCheck over the whole text and adds its times to round, which must come in
// fresh, since seconds and lines are only added to.
void CheckText(const WholeText &decoded, StructureOptions options, Round &round) {
	StructureCheck check(round.findings, &round.pointerTypes, options);
	const bool utf8 = decoded.codePage == DocumentCharacters::utf8CodePage;
	const std::string_view text(decoded.text);
	std::vector<LineRecord> records;
	for (size_t blockStart = 0; blockStart < text.size();) {
		// Clearing keeps the vector's capacity, so later blocks can reuse its memory.
		records.clear();
		size_t start = blockStart;
		while (start < text.size() && start - blockStart < blockSize) {
			size_t stop = text.find('\n', start);
			if (stop == std::string_view::npos) {
				stop = text.size();
			}
			// For "0 HEAD\r\n" stop is 7 and the line ends at 6, without the carriage return. The
			// test stop > start keeps an empty line from looking at the byte before it.
			const size_t lineEnd = stop > start && text[stop - 1] == '\r' ? stop - 1 : stop;
			// The count is raised before it is used and runs on over the blocks, so the lines are
			// numbered from 1 through the whole text.
			records.push_back(LiteralLines::Split(text.substr(start, lineEnd - start), ++round.lines, utf8));
			// After a last line without a line feed this is one past the size, which ends both
			// loops.
			start = stop + 1;
		}
		const auto begin = std::chrono::steady_clock::now();
		for (const LineRecord &record : records) {
			check.Take(record);
		}
		round.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
		blockStart = start;
	}
	round.bytes = static_cast<long long>(text.size());
	// Finish is timed too, as it has work of its own: it closes the open structures and, for a
	// file that ends in its header, checks the held lines.
	const auto begin = std::chrono::steady_clock::now();
	check.Finish();
	round.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
	// Read only after Finish, because the version of a short file may not be decided before.
	round.verdict = check.Verdict().text;
}

}

int main(int argc, char **argv) {
	if (argc < 2 || argc > 3) {
		std::cerr << "usage: kintrellis-structure-bench FILE [7.0|5.5.1]\n";
		return 2;
	}
	StructureOptions options;
	if (argc == 3) {
		const std::string as = argv[2];
		// Another word gives None, and then the file's own version decides.
		options.as = as == "7.0" ? CheckedStandard::Gedcom70 : as == "5.5.1" ? CheckedStandard::Gedcom551 :
																				CheckedStandard::None;
	}
	// Binary, so that line ends reach the decoding as they stand in the file, on Windows too.
	std::ifstream in(argv[1], std::ios::binary);
	if (!in) {
		std::cerr << "kintrellis-structure-bench: cannot read " << argv[1] << "\n";
		return 2;
	}
	const WholeText decoded =
		DecodeWholeText(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
	Round best;
	// More than a real round can take, so the first round replaces it.
	best.seconds = 1e300;
	for (int i = 0; i < rounds; i++) {
		Round round;
		CheckText(decoded, options, round);
		if (round.seconds < best.seconds) {
			best = round;
		}
	}
	// Millions of bytes, not units of 1 << 20, and counted in the decoded text, whose size may
	// differ from the file's.
	const double megabytes = static_cast<double>(best.bytes) / 1e6;
	std::printf("%s: %.1f MB, %lld lines, %s\n", argv[1], megabytes, best.lines, best.verdict.c_str());
	std::printf("structure check: %.3f s, %.0f MB/s, %.1f M lines/s (best of %d)\n", best.seconds,
		megabytes / best.seconds, static_cast<double>(best.lines) / best.seconds / 1e6, rounds);
	std::printf("records %lld, pointers %lld;", best.pointerTypes.records, best.pointerTypes.pointers);
	// The kinds index findingKinds as they index the counts; those without findings are left out.
	for (size_t kind = 0; kind < findingKindCount; kind++) {
		if (best.findings.counts[kind] > 0) {
			std::printf(" %s %lld", findingKinds[kind].rule, best.findings.counts[kind]);
		}
	}
	std::printf("\n");
	return 0;
}
