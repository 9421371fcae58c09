// Each grammar against its table of cases; and what holds for any payload:
// the place where it stops fitting lies inside it, and a verdict that does
// not fit says what was expected.
#include "GrammarCases.h"
#include "PayloadGrammar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

// Test names and messages show a table by its name.
void PrintTo(const GrammarCaseTable &table, std::ostream *out) {
	*out << table.name;
}

namespace {

std::string Shown(const GrammarVerdict &verdict) {
	return verdict.fits ? std::string("fits") : "at " + std::to_string(verdict.at) + ", expected " + verdict.expected;
}

class GrammarCases : public testing::TestWithParam<GrammarCaseTable> {};

TEST_P(GrammarCases, EachPayloadGetsItsVerdict) {
	const GrammarCaseTable table = GetParam();
	for (size_t i = 0; i < table.count; i++) {
		const GrammarCase &sample = table.cases[i];
		const GrammarVerdict verdict = CheckGrammar(sample.grammar, sample.payload);
		const std::string payload = "\"" + std::string(sample.payload) + "\" as " + GrammarName(sample.grammar) + ": ";
		if (sample.at == fits) {
			EXPECT_TRUE(verdict.fits) << payload << Shown(verdict);
			continue;
		}
		EXPECT_FALSE(verdict.fits) << payload << "fits";
		EXPECT_EQ(verdict.at, static_cast<size_t>(sample.at)) << payload << Shown(verdict);
		EXPECT_NE(std::string_view(verdict.expected).find(sample.expected), std::string_view::npos)
			<< payload << Shown(verdict) << "; expected should hold \"" << sample.expected << "\"";
	}
}

// A payload cut short anywhere: the place where it stops fitting is never
// beyond its end, and a payload that does not fit always says why.
TEST_P(GrammarCases, EveryCutOfAPayloadStopsInsideIt) {
	const GrammarCaseTable table = GetParam();
	for (size_t i = 0; i < table.count; i++) {
		const GrammarCase &sample = table.cases[i];
		for (size_t length = 0; length <= sample.payload.size(); length++) {
			const std::string_view cut = sample.payload.substr(0, length);
			const GrammarVerdict verdict = CheckGrammar(sample.grammar, cut);
			if (!verdict.fits) {
				EXPECT_LE(verdict.at, cut.size()) << "\"" << cut << "\": " << Shown(verdict);
				EXPECT_GT(std::strlen(verdict.expected), 0u) << "\"" << cut << "\"";
			}
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Grammars, GrammarCases,
	testing::ValuesIn(grammarCaseTables, grammarCaseTables + grammarCaseTableCount),
	[](const testing::TestParamInfo<GrammarCaseTable> &info) { return std::string(info.param.name); });

TEST(PayloadGrammar, EveryGrammarHasANameForMessages) {
	for (size_t i = 0; i < static_cast<size_t>(Grammar::Count); i++) {
		const std::string name = GrammarName(static_cast<Grammar>(i));
		EXPECT_TRUE(name.rfind("a ", 0) == 0 || name.rfind("an ", 0) == 0) << i << ": " << name;
	}
	EXPECT_STREQ(GrammarName(Grammar::DateValue), "a date");
	EXPECT_STREQ(GrammarName(Grammar::DateValue551), "a date");
	EXPECT_STREQ(GrammarName(Grammar::Age), "an age");
	EXPECT_STREQ(GrammarName(Grammar::LanguageTag), "a language tag");
	EXPECT_FALSE(CheckGrammar(Grammar::Count, "1850").fits);
}

// Payloads made of the pieces that grammars are written in, and of bytes
// of any value, many thousands of them: none is read beyond its end (the
// sanitizer build watches that) or gets a verdict outside itself.
TEST(PayloadGrammar, AnyPayloadGetsAVerdictInsideIt) {
	static const char *const pieces[] = {
		" ", "  ", "1", "12", "1850", "/", "/51", "JAN", "jan", "TSH", "VEND", "_X", "BCE", "B.C.", "@#D", "@",
		"@#DJULIAN@", "@#DFRENCH R@", "GREGORIAN", "HEBREW", "_ROMAN", "BET", "AND", "FROM", "TO", "ABT", "INT",
		"(", ")", "<", ">", "y", "m", "w", "d", "Y", ":", ".", "Z", "-", "x", "en", "US", ";", "=", "\"", "\\",
		",", "N", "E", "%", "[", "]", "::", "\t", "\x80", "\xFF",
	};
	std::mt19937 random(24);
	std::uniform_int_distribution<size_t> pieceOf(0, std::size(pieces) - 1);
	std::uniform_int_distribution<int> lengthOf(0, 9);
	std::uniform_int_distribution<int> byteOf(0, 255);
	for (int round = 0; round < 20000; round++) {
		std::string payload;
		const int length = lengthOf(random);
		for (int i = 0; i < length; i++) {
			if (byteOf(random) < 16) {
				payload += static_cast<char>(byteOf(random));
			} else {
				payload += pieces[pieceOf(random)];
			}
		}
		// A buffer of exactly the payload's size, which the sanitizer guards.
		const std::unique_ptr<char[]> exact(new char[payload.size() + 1]);
		std::memcpy(exact.get(), payload.data(), payload.size());
		const std::string_view text(exact.get(), payload.size());
		for (size_t g = 0; g < static_cast<size_t>(Grammar::Count); g++) {
			const GrammarVerdict verdict = CheckGrammar(static_cast<Grammar>(g), text);
			ASSERT_LE(verdict.at, payload.size()) << GrammarName(static_cast<Grammar>(g)) << " \"" << payload << "\"";
			ASSERT_EQ(verdict.fits, std::strlen(verdict.expected) == 0) << "\"" << payload << "\"";
		}
	}
}

}
