// Lex and Fold over generated documents of 1 MB to 200 MB, each beside the
// baselines of the same document in the same run. After the runs a table
// gives every result as a ratio (our bytes per second over the baseline's),
// which holds on a noisy machine where absolute times do not.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Baselines.h"
#include "FastDocument.h"
#include "GeneratedDocuments.h"
#include "ILexer5.h"
#include "LexerExports.h"

using namespace GeneratedDocuments;

namespace {

constexpr std::size_t megabyte = 1000 * 1000;

struct DocumentSpec {
	std::string name;
	int codePage;
	std::function<std::string()> generate;
};

const std::vector<DocumentSpec> &DocumentSpecs() {
	static const std::vector<DocumentSpec> specs = [] {
		std::vector<DocumentSpec> all;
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
	return specs;
}

// Benchmarks run grouped by document, so only one document is kept at a time.
FastDocument &DocumentFor(const DocumentSpec &spec) {
	static std::unique_ptr<FastDocument> current;
	static std::string currentName;
	if (!current || currentName != spec.name) {
		current.reset();
		current = std::make_unique<FastDocument>(spec.generate(), spec.codePage);
		currentName = spec.name;
	}
	return *current;
}

ILexer5 &Lexer() {
	static ILexer5 *const lexer = CreateLexer("GEDCOM");
	return *lexer;
}

using Operation = std::function<void(FastDocument &)>;

void Register(const std::string &operation, const DocumentSpec &spec, Operation run) {
	benchmark::RegisterBenchmark((operation + "/" + spec.name).c_str(), [&spec, run](benchmark::State &state) {
		FastDocument &document = DocumentFor(spec);
		document.Reset();
		for (auto _ : state) {
			run(document);
			benchmark::ClobberMemory();
		}
		state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * document.Length());
		state.counters["lines"] = static_cast<double>(document.LineCount());
	})->Unit(benchmark::kMillisecond);
}

void RegisterAll() {
	for (const DocumentSpec &spec : DocumentSpecs()) {
		const bool multiByte = spec.codePage != 0;
		if (multiByte) {
			Register("Baseline.CharacterWalk", spec, [](FastDocument &d) {
				benchmark::DoNotOptimize(Baselines::CharacterWalk(d));
			});
		} else {
			Register("Baseline.ReadClassifyStyle", spec, [](FastDocument &d) { Baselines::ReadClassifyStyle(d); });
		}
		Register("Lex", spec, [](FastDocument &d) { Lexer().Lex(0, d.Length(), 0, &d); });
		Register("Baseline.LineEndsSetLevel", spec, [](FastDocument &d) { Baselines::LineEndsSetLevel(d); });
		Register("Fold", spec, [](FastDocument &d) { Lexer().Fold(0, d.Length(), 0, &d); });
	}
}

// Keeps the bytes per second of every benchmark (the median when the run has
// repetitions) for the ratio table printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run> &runs) override {
		ConsoleReporter::ReportRuns(runs);
		for (const Run &run : runs) {
			const auto counter = run.counters.find("bytes_per_second");
			if (counter == run.counters.end() || run.error_occurred)
				continue;
			const std::string name = run.run_name.function_name;
			if (run.run_type == Run::RT_Aggregate) {
				if (run.aggregate_name == "median")
					median[name] = counter->second.value;
			} else {
				last[name] = counter->second.value;
			}
		}
	}

	// Bytes per second, or 0 when the benchmark did not run.
	double Rate(const std::string &name) const {
		const auto m = median.find(name);
		if (m != median.end())
			return m->second;
		const auto l = last.find(name);
		return l != last.end() ? l->second : 0.0;
	}

private:
	std::map<std::string, double> median;
	std::map<std::string, double> last;
};

double Ratio(double numerator, double denominator) {
	return denominator > 0.0 ? numerator / denominator : 0.0;
}

void PrintRatios(const RatioReporter &reporter) {
	std::printf("\nRatios: our bytes per second over the baseline's, same document, same run\n");
	std::printf("%-26s %12s %12s %12s %10s %10s\n", "document", "Lex/(a)", "Lex/(b)", "Fold/(c)", "Lex MB/s", "Fold MB/s");
	for (const DocumentSpec &spec : DocumentSpecs()) {
		const double lex = reporter.Rate("Lex/" + spec.name);
		const double fold = reporter.Rate("Fold/" + spec.name);
		if (lex == 0.0 && fold == 0.0)
			continue;
		const double a = reporter.Rate("Baseline.ReadClassifyStyle/" + spec.name);
		const double b = reporter.Rate("Baseline.CharacterWalk/" + spec.name);
		const double c = reporter.Rate("Baseline.LineEndsSetLevel/" + spec.name);
		const auto cell = [](double value) {
			static char buffers[3][16];
			static int next = 0;
			char *buffer = buffers[next++ % 3];
			if (value > 0.0)
				std::snprintf(buffer, 16, "%.3f", value);
			else
				std::snprintf(buffer, 16, "-");
			return buffer;
		};
		std::printf("%-26s %12s %12s %12s %10.0f %10.0f\n", spec.name.c_str(), cell(Ratio(lex, a)),
			cell(Ratio(lex, b)), cell(Ratio(fold, c)), lex / 1e6, fold / 1e6);
	}

	std::printf("\nGoals\n");
	const auto goal = [](const char *what, double value, double target) {
		if (value > 0.0)
			std::printf("  %-66s %7.3f  (goal >= %.2f: %s)\n", what, value, target, value >= target ? "met" : "not met");
	};
	const auto rate = [&reporter](const char *name) { return reporter.Rate(name); };
	goal("8-bit Lex / (a), 8bit-LF-100MB", Ratio(rate("Lex/8bit-LF-100MB"), rate("Baseline.ReadClassifyStyle/8bit-LF-100MB")), 0.5);
	goal("UTF-8 Lex / (b), UTF8-LF-100MB", Ratio(rate("Lex/UTF8-LF-100MB"), rate("Baseline.CharacterWalk/UTF8-LF-100MB")), 0.67);
	goal("Fold / (c), 8bit-LF-100MB", Ratio(rate("Fold/8bit-LF-100MB"), rate("Baseline.LineEndsSetLevel/8bit-LF-100MB")), 0.5);
	goal("Fold / (c), UTF8-LF-100MB", Ratio(rate("Fold/UTF8-LF-100MB"), rate("Baseline.LineEndsSetLevel/UTF8-LF-100MB")), 0.5);
	goal("Lex 200 MB over 1 MB throughput, 8-bit", Ratio(rate("Lex/8bit-LF-200MB"), rate("Lex/8bit-LF-1MB")), 0.9);
	goal("Fold 200 MB over 1 MB throughput, 8-bit", Ratio(rate("Fold/8bit-LF-200MB"), rate("Fold/8bit-LF-1MB")), 0.9);
	goal("Lex 200 MB over 1 MB throughput, UTF-8", Ratio(rate("Lex/UTF8-LF-200MB"), rate("Lex/UTF8-LF-1MB")), 0.9);
	const double realisticLex = rate("Lex/8bit-LF-100MB");
	const double realisticFold = rate("Fold/8bit-LF-100MB");
	for (const char *name : {"path-one-line-50MB", "path-invalid-lines-50MB", "path-escape-at-runs-50MB", "path-cr-only-50MB"}) {
		const std::string lexLabel = std::string("Lex ") + name + " over 8bit-LF-100MB";
		const std::string foldLabel = std::string("Fold ") + name + " over 8bit-LF-100MB";
		goal(lexLabel.c_str(), Ratio(rate(("Lex/" + std::string(name)).c_str()), realisticLex), 0.5);
		goal(foldLabel.c_str(), Ratio(rate(("Fold/" + std::string(name)).c_str()), realisticFold), 0.5);
	}
	goal("UTF-8 Lex path-one-line-UTF8-50MB over UTF8-LF-100MB",
		Ratio(rate("Lex/path-one-line-UTF8-50MB"), rate("Lex/UTF8-LF-100MB")), 0.5);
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
