// Lex and Fold over generated documents of 1 MB to 200 MB, each beside the
// baselines of the same document in the same run. After the runs a table
// gives every result as a ratio (our bytes per second over the baseline's),
// which holds on a noisy machine where absolute times do not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AsciiFirstDocument.h"
#include "Baselines.h"
#include "FastDocument.h"
#include "GeneratedDocuments.h"
#include "ILexer5.h"
#include "LexerExports.h"

using namespace GeneratedDocuments;

namespace {

constexpr std::size_t megabyte = 1000 * 1000;

struct DocumentRecipe {
	std::string name;
	int codePage;
	std::function<std::string()> generate;
};

const std::vector<DocumentRecipe> &DocumentRecipes() {
	static const std::vector<DocumentRecipe> recipes = [] {
		std::vector<DocumentRecipe> all;
		const auto realistic = [&all](const char *name, std::size_t size, TextEncoding encoding, LineEnd lineEnd) {
			all.push_back({name, CodePageOf(encoding), [=] { return Realistic(size, encoding, lineEnd); }});
		};
		realistic("8bit-LF-1MB", 1 * megabyte, TextEncoding::Latin1, LineEnd::Lf);
		realistic("8bit-LF-10MB", 10 * megabyte, TextEncoding::Latin1, LineEnd::Lf);
		realistic("8bit-LF-100MB", 100 * megabyte, TextEncoding::Latin1, LineEnd::Lf);
		realistic("8bit-LF-200MB", 200 * megabyte, TextEncoding::Latin1, LineEnd::Lf);
		realistic("8bit-CRLF-100MB", 100 * megabyte, TextEncoding::Latin1, LineEnd::CrLf);
		realistic("UTF8-LF-1MB", 1 * megabyte, TextEncoding::Utf8, LineEnd::Lf);
		realistic("UTF8-LF-100MB", 100 * megabyte, TextEncoding::Utf8, LineEnd::Lf);
		realistic("UTF8-CRLF-100MB", 100 * megabyte, TextEncoding::Utf8, LineEnd::CrLf);
		realistic("UTF8-LF-200MB", 200 * megabyte, TextEncoding::Utf8, LineEnd::Lf);
		realistic("CP932-CRLF-1MB", 1 * megabyte, TextEncoding::ShiftJis, LineEnd::CrLf);
		realistic("CP932-CRLF-100MB", 100 * megabyte, TextEncoding::ShiftJis, LineEnd::CrLf);
		all.push_back({"path-one-line-50MB", 0, [] { return OneLongLine(50 * megabyte); }});
		all.push_back({"path-invalid-lines-50MB", 0, [] { return InvalidFromSecondCharacter(50 * megabyte); }});
		all.push_back({"path-escape-at-runs-50MB", 0, [] { return EscapesWithLongAtRuns(50 * megabyte); }});
		all.push_back({"path-cr-only-50MB", 0, [] { return CarriageReturnsOnly(50 * megabyte); }});
		all.push_back({"path-one-line-UTF8-50MB", 65001, [] { return OneLongLine(50 * megabyte); }});
		return all;
	}();
	return recipes;
}

// The baseline that each benchmark is measured against, by name.
std::map<std::string, std::string> baselineOf;

// Benchmarks run grouped by document, so only one document is kept at a time.
FastDocument &DocumentFor(const DocumentRecipe &recipe) {
	static std::unique_ptr<FastDocument> current;
	static std::string currentName;
	if (!current || currentName != recipe.name) {
		current.reset();
		current = std::make_unique<FastDocument>(recipe.generate(), recipe.codePage);
		currentName = recipe.name;
	}
	return *current;
}

ILexer5 &Lexer() {
	static ILexer5 *const lexer = CreateLexer("GEDCOM");
	return *lexer;
}

using Operation = std::function<void(FastDocument &)>;

double ThreadSeconds() {
	timespec now {};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
	return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One benchmark per operation and document. Every iteration runs the
// baseline and then ours on the same document, each timed by this thread's
// processor clock, so that both meet the same state of the machine; the
// benchmark's time is ours, and the counter "ratio" holds our bytes per
// second over the baseline's for that repetition.
void RegisterPair(const std::string &operation, const std::string &baselineName, const DocumentRecipe &recipe, Operation ours,
	Operation baseline) {
	const std::string name = operation + "/" + recipe.name;
	benchmark::RegisterBenchmark(name.c_str(), [&recipe, ours, baseline](benchmark::State &state) {
		FastDocument &document = DocumentFor(recipe);
		document.Reset();
		double oursSeconds = 0.0;
		double baselineSeconds = 0.0;
		for (auto _ : state) {
			const double started = ThreadSeconds();
			baseline(document);
			benchmark::ClobberMemory();
			const double between = ThreadSeconds();
			ours(document);
			benchmark::ClobberMemory();
			const double ended = ThreadSeconds();
			baselineSeconds += between - started;
			oursSeconds += ended - between;
			state.SetIterationTime(ended - between);
		}
		const double bytes = static_cast<double>(document.Length()) * static_cast<double>(state.iterations());
		state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
		state.counters["ratio"] = oursSeconds > 0.0 ? baselineSeconds / oursSeconds : 0.0;
		state.counters["baseline_MB/s"] = baselineSeconds > 0.0 ? bytes / baselineSeconds / 1e6 : 0.0;
		state.counters["bytes"] = static_cast<double>(document.Length());
	})
		->UseManualTime()
		->Unit(benchmark::kMillisecond)
		->ComputeStatistics("min", [](const std::vector<double> &values) {
			return *std::min_element(values.begin(), values.end());
		});
	baselineOf[name] = baselineName;
}

void RegisterAll() {
	const Operation lex = [](FastDocument &d) { Lexer().Lex(0, d.Length(), 0, &d); };
	const Operation fold = [](FastDocument &d) { Lexer().Fold(0, d.Length(), 0, &d); };
	const Operation readClassifyStyle = [](FastDocument &d) { Baselines::ReadClassifyStyle(d); };
	const Operation characterWalk = [](FastDocument &d) { benchmark::DoNotOptimize(Baselines::CharacterWalk(d)); };
	const Operation lineEndsSetLevel = [](FastDocument &d) { Baselines::LineEndsSetLevel(d); };
	const Operation askingLineStarts = [](FastDocument &d) { Baselines::ReadClassifyStyleAskingLineStarts(d); };
	// The same Lex and walk over a view of the document that reads ASCII as
	// cheaply as the editor's document does.
	const Operation lexAsciiFirst = [](FastDocument &d) {
		AsciiFirstDocument view(d);
		Lexer().Lex(0, view.Length(), 0, &view);
	};
	const Operation characterWalkAsciiFirst = [](FastDocument &d) {
		AsciiFirstDocument view(d);
		benchmark::DoNotOptimize(Baselines::CharacterWalk(view));
	};
	const Operation callsAloneAsciiFirst = [](FastDocument &d) {
		AsciiFirstDocument view(d);
		benchmark::DoNotOptimize(Baselines::CharacterWalkAskingLineStarts(view));
	};
	for (const DocumentRecipe &recipe : DocumentRecipes()) {
		if (recipe.codePage != 0) {
			RegisterPair("Lex", "(b)", recipe, lex, characterWalk);
			RegisterPair("LexAsciiFirst", "(b')", recipe, lexAsciiFirst, characterWalkAsciiFirst);
			// Not ours: what the calls of a multi-byte Lex cost by themselves.
			RegisterPair("CallsAlone", "(b')", recipe, callsAloneAsciiFirst, characterWalkAsciiFirst);
		} else {
			RegisterPair("Lex", "(a)", recipe, lex, readClassifyStyle);
			// Not ours: what one LineStart per line costs a lexer, against (a).
			RegisterPair("LineStarts", "(a)", recipe, askingLineStarts, readClassifyStyle);
		}
		RegisterPair("Fold", "(c)", recipe, fold, lineEndsSetLevel);
	}
}

// Keeps, for every benchmark, the median of its per-repetition ratios and
// our bytes per second in the fastest repetition, for the tables printed at
// the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run> &runs) override {
		ConsoleReporter::ReportRuns(runs);
		for (const Run &run : runs) {
			if (run.error_occurred)
				continue;
			const std::string name = run.run_name.function_name;
			const auto ratio = run.counters.find("ratio");
			const auto bytes = run.counters.find("bytes");
			const double seconds = run.GetAdjustedRealTime() / 1000.0;	// manual time, in milliseconds
			const double rate = bytes != run.counters.end() && seconds > 0.0 ? bytes->second.value / seconds : 0.0;
			const auto baseline = run.counters.find("baseline_MB/s");
			if (run.run_type == Run::RT_Aggregate) {
				if (run.aggregate_name == "median" && ratio != run.counters.end())
					medianRatio[name] = ratio->second.value;
				if (run.aggregate_name == "median" && baseline != run.counters.end())
					baselineRate[name] = baseline->second.value * 1e6;
				if (run.aggregate_name == "min")
					fastest[name] = rate;
			} else {
				if (ratio != run.counters.end())
					lastRatio[name] = ratio->second.value;
				if (baseline != run.counters.end() && baselineRate.find(name) == baselineRate.end())
					baselineRate[name] = baseline->second.value * 1e6;
				last[name] = rate;
			}
		}
	}

	// Our bytes per second over the baseline's, or 0 when it did not run.
	double RatioOf(const std::string &name) const {
		return Find(medianRatio, name, Find(lastRatio, name, 0.0));
	}

	// Our bytes per second, or 0 when the benchmark did not run.
	double Rate(const std::string &name) const {
		return Find(fastest, name, Find(last, name, 0.0));
	}

	// The baseline's bytes per second in the same benchmark (median).
	double BaselineRate(const std::string &name) const {
		return Find(baselineRate, name, 0.0);
	}

private:
	static double Find(const std::map<std::string, double> &values, const std::string &name, double otherwise) {
		const auto found = values.find(name);
		return found != values.end() ? found->second : otherwise;
	}

	std::map<std::string, double> medianRatio;
	std::map<std::string, double> lastRatio;
	std::map<std::string, double> fastest;
	std::map<std::string, double> last;
	std::map<std::string, double> baselineRate;
};

double Ratio(double numerator, double denominator) {
	return denominator > 0.0 ? numerator / denominator : 0.0;
}

// Multi-byte Lex against both walks, and against 8-bit Lex of the same
// records (generated from the same seed, size and line ends).
void PrintMultiByteRatios(const RatioReporter &reporter) {
	static const std::pair<const char *, const char *> twins[] = {
		{"UTF8-LF-1MB", "8bit-LF-1MB"},
		{"UTF8-LF-100MB", "8bit-LF-100MB"},
		{"UTF8-CRLF-100MB", "8bit-CRLF-100MB"},
		{"UTF8-LF-200MB", "8bit-LF-200MB"},
		{"CP932-CRLF-1MB", nullptr},
		{"CP932-CRLF-100MB", "8bit-CRLF-100MB"},
		{"path-one-line-UTF8-50MB", "path-one-line-50MB"},
	};
	std::printf("\nMulti-byte Lex over the walk (b), and over the walk (b'): the same walk and the same Lex through a\n"
				"view that reads ASCII as cheaply as the editor's document does. Then Lex over 8-bit Lex of the\n"
				"same records, on the plain document and on the view (MB/s of the fastest repetitions)\n");
	std::printf("%-26s %9s %9s %9s %9s %9s %9s %9s\n", "", "(b)", "", "(b')", "", "Lex MB/s", "over", "8-bit Lex");
	std::printf("%-26s %9s %9s %9s %9s %9s %9s %9s\n", "document", "MB/s", "Lex/(b)", "MB/s", "Lex/(b')", "on (b')",
		"on (b)", "on (b')");
	for (const auto &[name, twin] : twins) {
		const std::string lex = "Lex/" + std::string(name);
		const std::string lexAsciiFirst = "LexAsciiFirst/" + std::string(name);
		if (reporter.Rate(lex) == 0.0 && reporter.Rate(lexAsciiFirst) == 0.0)
			continue;
		std::printf("%-26s %9.0f %9.3f %9.0f %9.3f %9.0f", name, reporter.BaselineRate(lex) / 1e6, reporter.RatioOf(lex),
			reporter.BaselineRate(lexAsciiFirst) / 1e6, reporter.RatioOf(lexAsciiFirst), reporter.Rate(lexAsciiFirst) / 1e6);
		const double eightBit = twin ? reporter.Rate("Lex/" + std::string(twin)) : 0.0;
		if (eightBit > 0.0)
			std::printf(" %9.3f %9.3f\n", reporter.Rate(lex) / eightBit, reporter.Rate(lexAsciiFirst) / eightBit);
		else
			std::printf(" %9s %9s\n", "-", "-");
	}
}

void PrintRatios(const RatioReporter &reporter) {
	std::printf("\nRatios: our bytes per second over the baseline's, run in alternation on the same document\n"
				"(median of the repetitions); MB/s: ours, fastest repetition\n");
	std::printf("%-26s %8s %10s %10s %10s %10s\n", "document", "baseline", "Lex", "Fold/(c)", "Lex MB/s", "Fold MB/s");
	for (const DocumentRecipe &recipe : DocumentRecipes()) {
		const std::string lex = "Lex/" + recipe.name;
		const std::string fold = "Fold/" + recipe.name;
		if (reporter.Rate(lex) == 0.0 && reporter.Rate(fold) == 0.0)
			continue;
		std::printf("%-26s %8s %10.3f %10.3f %10.0f %10.0f\n", recipe.name.c_str(), baselineOf[lex].c_str(),
			reporter.RatioOf(lex), reporter.RatioOf(fold), reporter.Rate(lex) / 1e6, reporter.Rate(fold) / 1e6);
	}

	PrintMultiByteRatios(reporter);

	std::printf("\nGoals\n");
	const auto goal = [](const char *what, double value, double target) {
		if (value > 0.0)
			std::printf("  %-66s %7.3f  (goal >= %.2f: %s)\n", what, value, target, value >= target ? "met" : "not met");
	};
	const auto ratio = [&reporter](const char *name) { return reporter.RatioOf(name); };
	goal("8-bit Lex / (a), 8bit-LF-100MB", ratio("Lex/8bit-LF-100MB"), 0.5);
	goal("UTF-8 Lex / (b), UTF8-LF-100MB", ratio("Lex/UTF8-LF-100MB"), 0.67);
	goal("UTF-8 Lex / (b'), UTF8-LF-100MB", ratio("LexAsciiFirst/UTF8-LF-100MB"), 0.35);
	goal("UTF-8 Lex over 8-bit Lex, same records (100 MB LF, on (b')'s view)",
		Ratio(reporter.Rate("LexAsciiFirst/UTF8-LF-100MB"), reporter.Rate("Lex/8bit-LF-100MB")), 0.5);
	goal("Fold / (c), 8bit-LF-100MB", ratio("Fold/8bit-LF-100MB"), 0.5);
	goal("Fold / (c), UTF8-LF-100MB", ratio("Fold/UTF8-LF-100MB"), 0.5);
	// Throughput over sizes and contents is compared through the ratios: the
	// baselines cost the same per byte whatever the text, so a ratio of
	// ratios is our throughput on one document over the other, measured
	// against the same yardstick.
	goal("Lex 200 MB over 1 MB, 8-bit (ratio of ratios)", Ratio(ratio("Lex/8bit-LF-200MB"), ratio("Lex/8bit-LF-1MB")), 0.9);
	goal("Fold 200 MB over 1 MB, 8-bit (ratio of ratios)", Ratio(ratio("Fold/8bit-LF-200MB"), ratio("Fold/8bit-LF-1MB")), 0.9);
	goal("Lex 200 MB over 1 MB, UTF-8 (ratio of ratios)", Ratio(ratio("Lex/UTF8-LF-200MB"), ratio("Lex/UTF8-LF-1MB")), 0.9);
	goal("Fold 200 MB over 1 MB, UTF-8 (ratio of ratios)", Ratio(ratio("Fold/UTF8-LF-200MB"), ratio("Fold/UTF8-LF-1MB")), 0.9);
	for (const char *name : {"path-one-line-50MB", "path-invalid-lines-50MB", "path-escape-at-runs-50MB", "path-cr-only-50MB"}) {
		const std::string lexLabel = std::string("Lex ") + name + " over 8bit-LF-100MB";
		const std::string foldLabel = std::string("Fold ") + name + " over 8bit-LF-100MB";
		goal(lexLabel.c_str(), Ratio(ratio(("Lex/" + std::string(name)).c_str()), ratio("Lex/8bit-LF-100MB")), 0.5);
		goal(foldLabel.c_str(), Ratio(ratio(("Fold/" + std::string(name)).c_str()), ratio("Fold/8bit-LF-100MB")), 0.5);
	}
	goal("UTF-8 Lex path-one-line-UTF8-50MB over UTF8-LF-100MB",
		Ratio(ratio("Lex/path-one-line-UTF8-50MB"), ratio("Lex/UTF8-LF-100MB")), 0.5);

	// What the calls of a multi-byte Lex allow: one GetCharacterAndWidth per
	// character and one LineStart per line, through the view, with nothing
	// else done. A multi-byte Lex cannot be faster than they are, so their
	// rate over 8-bit Lex bounds "UTF-8 Lex over 8-bit Lex" above.
	std::printf("\nThe calls of multi-byte Lex alone ((b') with one LineStart per line, through the view):\n"
				"their MB/s (fastest repetition), over 8-bit Lex of the same records, and our Lex over them\n");
	for (const auto &[name, twin] : {std::pair {"UTF8-LF-100MB", "8bit-LF-100MB"}, std::pair {"UTF8-LF-1MB", "8bit-LF-1MB"},
			 std::pair {"CP932-CRLF-100MB", "8bit-CRLF-100MB"}}) {
		const double calls = reporter.Rate("CallsAlone/" + std::string(name));
		const double eightBit = reporter.Rate("Lex/" + std::string(twin));
		if (calls > 0.0 && eightBit > 0.0)
			std::printf("  %-30s %7.0f %7.3f %7.3f\n", name, calls / 1e6, calls / eightBit,
				reporter.Rate("LexAsciiFirst/" + std::string(name)) / calls);
	}

	// What the document calls themselves allow: a lexer that follows lines
	// through LineStart asks for one per line, which (a) does not.
	std::printf("\n(a) with one LineStart per line, over (a); and our Lex over it (ratio of ratios)\n");
	for (const char *name : {"8bit-LF-100MB", "path-one-line-50MB", "path-invalid-lines-50MB", "path-escape-at-runs-50MB",
			 "path-cr-only-50MB"}) {
		const double bound = ratio(("LineStarts/" + std::string(name)).c_str());
		if (bound > 0.0)
			std::printf("  %-30s %7.3f %7.3f\n", name, bound, Ratio(ratio(("Lex/" + std::string(name)).c_str()), bound));
	}

	// The fold baseline makes one SetLevel per line, so a document of short
	// lines bounds every folder.
	std::printf("\nThe fold baseline (c) itself, pathological over realistic (its bytes per second)\n");
	for (const char *name : {"path-one-line-50MB", "path-invalid-lines-50MB", "path-escape-at-runs-50MB", "path-cr-only-50MB"}) {
		const double realistic = reporter.BaselineRate("Fold/8bit-LF-100MB");
		const double here = reporter.BaselineRate("Fold/" + std::string(name));
		if (realistic > 0.0 && here > 0.0)
			std::printf("  %-30s %7.3f\n", name, here / realistic);
	}
}

}

int main(int argc, char **argv) {
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	RegisterAll();
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintRatios(reporter);
	benchmark::Shutdown();
	return 0;
}
