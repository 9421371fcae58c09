// kintrellis-structure-bench: how fast StructureCheck takes the line
// records of a file, the records made beforehand. The file is read in
// blocks of whole lines; each block is split into records (not timed) and
// then handed to the check (timed), so that the figure is the check's own.
// The best of a few rounds is shown, with the findings of the last.
//
// usage: kintrellis-structure-bench FILE [7.0|5.5.1]

#include "LiteralLines.h"
#include "PointerTypes.h"
#include "StructureCheck.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int rounds = 3;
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
	void Report(Finding finding) override { counts[static_cast<size_t>(finding.kind)]++; }
	std::array<long long, findingKindCount> counts{};
};

struct Round {
	double seconds = 0;
	long long bytes = 0;
	long long lines = 0;
	CountedFindings findings;
	CountedPointerTypes pointerTypes;
	std::string verdict;
};

bool CheckFile(const std::string &path, StructureOptions options, Round &round) {
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		return false;
	}
	StructureCheck check(round.findings, &round.pointerTypes, options);
	std::string block;
	std::string carried;
	std::vector<LineRecord> records;
	std::vector<char> buffer(blockSize);
	bool utf8 = true;
	while (in) {
		in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
		const size_t count = static_cast<size_t>(in.gcount());
		if (count == 0) {
			break;
		}
		block.assign(carried);
		block.append(buffer.data(), count);
		// Whole lines only; the rest goes on with the next block.
		const size_t end = in ? block.find_last_of('\n') + 1 : block.size();
		carried.assign(block, end, std::string::npos);
		block.resize(end);
		utf8 = utf8 && LiteralLines::IsUtf8(block);
		records.clear();
		for (size_t start = 0; start < block.size();) {
			size_t stop = block.find('\n', start);
			if (stop == std::string::npos) {
				stop = block.size();
			}
			size_t lineEnd = stop;
			if (lineEnd > start && block[lineEnd - 1] == '\r') {
				lineEnd--;
			}
			records.push_back(LiteralLines::Split(std::string_view(block).substr(start, lineEnd - start),
				round.lines + 1, utf8));
			round.lines++;
			start = stop + 1;
		}
		const auto begin = std::chrono::steady_clock::now();
		for (const LineRecord &record : records) {
			check.Take(record);
		}
		round.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
		round.bytes += static_cast<long long>(end);
	}
	const auto begin = std::chrono::steady_clock::now();
	check.Finish();
	round.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
	round.verdict = check.Verdict().text;
	return true;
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
		options.as = as == "7.0" ? CheckedStandard::Gedcom70 : as == "5.5.1" ? CheckedStandard::Gedcom551 :
																				CheckedStandard::None;
	}
	Round best;
	best.seconds = 1e300;
	for (int i = 0; i < rounds; i++) {
		Round round;
		if (!CheckFile(argv[1], options, round)) {
			std::cerr << "kintrellis-structure-bench: cannot read " << argv[1] << "\n";
			return 2;
		}
		if (round.seconds < best.seconds) {
			best = round;
		}
	}
	const double megabytes = static_cast<double>(best.bytes) / 1e6;
	std::printf("%s: %.1f MB, %lld lines, %s\n", argv[1], megabytes, best.lines, best.verdict.c_str());
	std::printf("structure check: %.3f s, %.0f MB/s, %.1f M lines/s (best of %d)\n", best.seconds,
		megabytes / best.seconds, static_cast<double>(best.lines) / best.seconds / 1e6, rounds);
	std::printf("records %lld, pointers %lld;", best.pointerTypes.records, best.pointerTypes.pointers);
	for (size_t kind = 0; kind < findingKindCount; kind++) {
		if (best.findings.counts[kind] > 0) {
			std::printf(" %s %lld", findingKinds[kind].rule, best.findings.counts[kind]);
		}
	}
	std::printf("\n");
	return 0;
}
