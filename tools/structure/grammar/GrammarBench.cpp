// kintrellis-grammar-bench: how many payloads a second one core checks, for
// a mix of the dates that files hold most (plain, approximate, ranges,
// calendars) and for ages and times. The best of a few rounds.
//
// usage: kintrellis-grammar-bench [ROUNDS_OF_A_MILLION]

#include "PayloadGrammar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct Payload {
	Grammar grammar;
	std::string_view text;
};

// The mix ends in a date whose month, Sept, does not fit, so a failing check is timed along with
// the fitting ones.
constexpr Payload dates70[] = {
	{Grammar::DateValue, "12 AUG 1850"}, {Grammar::DateValue, "1850"}, {Grammar::DateValue, "ABT 1850"},
	{Grammar::DateValue, "BET 1850 AND 1860"}, {Grammar::DateValue, "MAR 1901"},
	{Grammar::DateValue, "FROM 3 JAN 1900 TO 5 DEC 1910"}, {Grammar::DateValue, "JULIAN 12 AUG 1401 BCE"},
	{Grammar::DateValue, "BEF 1 OCT 1777"}, {Grammar::DateValue, "HEBREW 26 TVT 5720"},
	{Grammar::DateValue, "12 Sept 1850"},
};
constexpr Payload dates551[] = {
	{Grammar::DateValue551, "12 AUG 1850"}, {Grammar::DateValue551, "1850"}, {Grammar::DateValue551, "ABT 1850"},
	{Grammar::DateValue551, "BET 1850 AND 1860"}, {Grammar::DateValue551, "15 APR 1699/00"},
	{Grammar::DateValue551, "@#DJULIAN@ 12 AUG 1401 B.C."}, {Grammar::DateValue551, "INT 1850 (about then)"},
	{Grammar::DateValue551, "BEF 1 OCT 1777"}, {Grammar::DateValue551, "@#DHEBREW@ 26 TVT 5720"},
	{Grammar::DateValue551, "12 Sept 1850"},
};
constexpr Payload agesAndTimes[] = {
	{Grammar::Age, "> 35y 11m"}, {Grammar::Age, "8y"}, {Grammar::Age551, "<1y"}, {Grammar::Age551, "CHILD"},
	{Grammar::Time, "14:30:05.25Z"}, {Grammar::Time551, "01:35:26"},
};

// The array's size is deduced as count, so each table brings its own length and the modulus in the
// loop is a compile-time constant.
template <size_t count>
void Measure(const char *what, const Payload (&payloads)[count], long rounds) {
	// Larger than any measured time, so the first attempt always replaces it.
	double best = 1e300;
	size_t fitting = 0;
	const long checks = rounds * 1000000L;
	for (int attempt = 0; attempt < 3; attempt++) {
		// Reset for each attempt, so that the number printed counts one run of checks and not the
		// sum of three.
		fitting = 0;
		size_t bytes = 0;
		const auto start = std::chrono::steady_clock::now();
		for (long i = 0; i < checks; i++) {
			// Goes round the table in order: with 10 payloads, check 23 takes the payload at index
			// 3.
			const Payload &payload = payloads[static_cast<size_t>(i) % count];
			const GrammarVerdict verdict = CheckGrammar(payload.grammar, payload.text);
			fitting += verdict.fits;
			bytes += verdict.at;
		}
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		// The shortest attempt counts, since other work on the machine can only lengthen a run.
		best = std::min(best, seconds);
		// Keeps the loop's results alive.
		if (bytes == 1) {
			std::puts("");
		}
	}
	// For example, 10 million checks in 0.5 seconds print as 20.0 million a second and 50.0 ns
	// each.
	std::printf("%-24s %6.1f million a second, %5.1f ns each (%zu of %ld fit)\n", what,
		static_cast<double>(checks) / best / 1e6, best / static_cast<double>(checks) * 1e9, fitting, checks);
}

}

int main(int argc, char **argv) {
	// atol gives 0 for text that is not a number, and max lifts that and negative numbers to 1, so
	// checks is not zero when Measure divides by it.
	const long rounds = argc > 1 ? std::max(1L, std::atol(argv[1])) : 10;
	Measure("GEDCOM 7.0 dates", dates70, rounds);
	Measure("GEDCOM 5.5.1 dates", dates551, rounds);
	Measure("ages and times", agesAndTimes, rounds);
	return 0;
}
