// kintrellis-check-bench: how fast the streaming check runs compared with
// two baselines taken in the same run: reading the file through the same
// fixed buffer, and one Lex of the whole file already held in memory, as an
// editor lexes a file it has opened. Figures are the best of a few rounds.
//
// usage: kintrellis-check-bench LIBRARY FILE [all|read|whole|stream]
// A single mode runs once, so that an outside tool can measure its memory.

#include "ByteSource.h"
#include "LexerLibrary.h"
#include "MemoryDocument.h"
#include "StreamChecker.h"
#include "WholeText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int rounds = 3;

double SecondsOf(const std::function<void()> &work) {
	const auto start = std::chrono::steady_clock::now();
	work();
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestOf(int count, const std::function<void()> &work) {
	double best = 1e300;
	for (int round = 0; round < count; round++) {
		best = std::min(best, SecondsOf(work));
	}
	return best;
}

long long ReadThrough(const std::string &path) {
	FileSource source(path);
	std::vector<char> buffer(StreamChecker::defaultWindowSize);
	long long total = 0;
	while (const size_t count = source.Read(buffer.data(), buffer.size())) {
		total += static_cast<long long>(count);
	}
	return total;
}

// The file as an editor holds it after opening: read, decoded, indexed.
struct WholeFile {
	WholeText decoded;
	MemoryDocument document;
};

std::unique_ptr<WholeFile> LoadWhole(const std::string &path) {
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	auto whole = std::make_unique<WholeFile>();
	whole->decoded = DecodeWholeText(content.str());
	whole->document.Reset(whole->decoded.text.c_str(), static_cast<Sci_Position>(whole->decoded.text.size()),
		whole->decoded.codePage);
	return whole;
}

long long CheckStream(ILexer5 &lexer, const std::string &path) {
	FileSource source(path);
	StreamChecker checker(lexer);
	return checker.Check(source, FindingSink()).Count(FindingKind::Line);
}

}

int main(int argc, char **argv) {
	if (argc < 3) {
		std::cerr << "usage: kintrellis-check-bench LIBRARY FILE [all|read|whole|stream]\n";
		return 2;
	}
	const std::string path = argv[2];
	const std::string mode = argc > 3 ? argv[3] : "all";
	LexerLibrary library;
	if (!library.Load(argv[1])) {
		std::cerr << library.Error() << "\n";
		return 2;
	}
	const OwnedLexer lexer(library.Create(gedcomLexerName));
	if (!lexer) {
		std::cerr << "no GEDCOM lexer in " << argv[1] << "\n";
		return 2;
	}
	const int count = mode == "all" ? rounds : 1;
	const double megabytes = static_cast<double>(ReadThrough(path)) / 1e6;
	long long sink = 0;
	double read = 0;
	double whole = 0;
	double stream = 0;
	if (mode == "all" || mode == "read") {
		read = BestOf(count, [&] { sink += ReadThrough(path); });
	}
	if (mode == "all" || mode == "whole") {
		// Only the Lex is timed: loading is what the editor did before.
		const std::unique_ptr<WholeFile> loaded = LoadWhole(path);
		MemoryDocument &document = loaded->document;
		whole = BestOf(count, [&] {
			lexer->Lex(0, document.Length(), 0, &document);
			sink += document.StyleAt(document.Length() - 1);
		});
	}
	if (mode == "all" || mode == "stream") {
		stream = BestOf(count, [&] { sink += CheckStream(*lexer, path); });
	}
	std::printf("file: %.1f MB (checksum %lld)\n", megabytes, sink);
	auto row = [&](const char *name, double seconds) {
		if (seconds > 0) {
			std::printf("%-46s %8.3f s %8.1f MB/s", name, seconds, megabytes / seconds);
			if (stream > 0 && seconds != stream) {
				std::printf("   check takes %.2f x this", stream / seconds);
			}
			std::printf("\n");
		}
	};
	row("read the file through a 256 KiB buffer", read);
	row("one Lex of the whole file held in memory", whole);
	row("check it streaming (kintrellis-view check)", stream);
	return 0;
}
