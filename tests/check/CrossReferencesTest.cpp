// Pointers that name no record and ids defined twice, taken from what the
// lexer styles POINTER and ID: on small fixtures, whatever the window and
// the read sizes, and through the command's output and exit status.

#include "CheckCommand.h"
#include "CheckTestSupport.h"
#include "CrossReferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// line:column: the pointer, or the id and "again at line N".
std::vector<std::string> References(const CheckTest::Checked &checked) {
	std::vector<std::string> found;
	for (const Finding &finding : checked.findings) {
		const std::string at = std::to_string(finding.line) + ":" + std::to_string(finding.column) + " ";
		if (finding.kind == FindingKind::DanglingPointer) {
			found.push_back(at + CheckTest::NameIn(finding));
		} else if (finding.kind == FindingKind::RepeatedId) {
			found.push_back(at + CheckTest::NameIn(finding) + " first " + std::to_string(CheckTest::FirstLineIn(finding)));
		}
	}
	return found;
}

struct ReferenceCase {
	const char *name;
	std::string text;
	std::vector<std::string> expected;
};

const ReferenceCase referenceCases[] = {
	{"AllFound", "0 @I1@ INDI\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n", {}},
	{"PointerToNoRecord", "0 @I1@ INDI\n1 FAMS @F9@\n", {"2:8 @F9@"}},
	{"EveryDanglingPointerAtItsPlace", "1 FAMC @F9@\n0 @I1@ INDI\n1 FAMS  @F9@\n1 ASSO @X@\n",
		{"1:8 @F9@", "3:9 @F9@", "4:8 @X@"}},
	{"ForwardPointerIsFound", "1 FAMS @F1@\n0 @F1@ FAM\n", {}},
	{"VoidPointsNowhere", "0 @F1@ FAM\n1 HUSB @VOID@\n1 WIFE @void@\n", {"3:8 @void@"}},
	{"IdDefinedTwice", "0 @I1@ INDI\n0 @I2@ INDI\n0 @I1@ FAM\n0  @I1@ NOTE\n",
		{"3:3 @I1@ first 1", "4:4 @I1@ first 1"}},
	{"IdsAreCaseSensitive", "0 @i1@ INDI\n0 @I1@ INDI\n1 FAMS @I1@\n", {}},
	{"SpacesInsideAnId", "0 @I 1@ INDI\n1 ASSO @I 1@\n", {}},
	// Escapes, doubled "@" and pointers inside value text are not pointers.
	{"NotPointers", "0 HEAD\n2 DATE @#DJULIAN@ 1700\n1 NOTE @@F1@@\n1 NOTE see @F1@ there\n", {}},
	// A field that its line breaks off is neither an id nor a pointer.
	{"OpenFieldsDoNotCount", "0 @I1 INDI\n1 FAMS @F1\n1 NOTE @\n0 @@ INDI\n", {}},
	// The pointer's own part is closed, so it counts though the line breaks after it.
	{"PointerBeforeABrokenLineEnd", "1 FAMS @F1@ x\n", {"1:8 @F1@"}},
	{"CrLfAndCrLines", "0 @A@ X\r\n1 P @B@\r0 @A@ Y\r\n", {"3:3 @A@ first 1", "2:5 @B@"}},
};

void PrintTo(const ReferenceCase &c, std::ostream *out) {
	*out << c.name;
}

class ReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, FindsWhatTheStylesShow) {
	const ReferenceCase &c = GetParam();
	for (const size_t window : {16, 23, 64, 1 << 20}) {
		for (const size_t piece : {1, 5, 1 << 20}) {
			const CheckTest::Checked checked = CheckTest::Check(c.text, window, piece, true);
			EXPECT_EQ(References(checked), c.expected) << "window " << window << ", piece " << piece;
		}
	}
	EXPECT_TRUE(References(CheckTest::Check(c.text)).empty()) << "without references nothing is followed";
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceTest, testing::ValuesIn(referenceCases),
	[](const testing::TestParamInfo<ReferenceCase> &info) { return std::string(info.param.name); });

// Ids and pointers longer than the window are taken over piece by piece.
TEST(References, LongNamesCrossPieces) {
	const std::string id = "@" + std::string(5000, 'I') + "@";
	const std::string other = "@" + std::string(5000, 'I') + "J@";
	const std::string text = "0 " + id + " INDI\n1 ASSO " + id + "   \n1 ASSO " + other + "\n0 " + id + " X\n";
	for (const size_t window : {64, 333, 1 << 20}) {
		const CheckTest::Checked checked = CheckTest::Check(text, window, 777, true);
		EXPECT_EQ(References(checked), (std::vector<std::string>{"4:3 " + id + " first 1", "3:8 " + other}))
			<< "window " << window;
	}
}

// Many forward pointers and their records: the result is the same after
// the pointers waiting for their records have been thinned out.
TEST(References, ManyForwardPointers) {
	std::string text;
	for (int i = 0; i < 5000; i++) {
		text += "1 FAMS @F" + std::to_string(i) + "@\n";
	}
	for (int i = 0; i < 5000; i += 2) {
		text += "0 @F" + std::to_string(i) + "@ FAM\n";
	}
	const CheckTest::Checked checked = CheckTest::Check(text, 4096, 1 << 20, true);
	EXPECT_EQ(checked.totals.Count(FindingKind::DanglingPointer), 2500);
	ASSERT_EQ(checked.findings.size(), 2500u);
	EXPECT_EQ(CheckTest::NameIn(checked.findings.front()), "@F1@");
	EXPECT_EQ(checked.findings.front().line, 2);
	EXPECT_EQ(CheckTest::NameIn(checked.findings.back()), "@F4999@");
	EXPECT_EQ(checked.findings.back().line, 5000);
}

// Findings come in the order of their positions, line faults and repeated
// ids alike; the dangling pointers follow at the end of the file.
TEST(References, FindingsInOrder) {
	const CheckTest::Checked checked =
		CheckTest::Check("0 @I1@ INDI\n1 FAMS @F9@\n0 @I1@ INDI\nX\n0 @I1@ INDI\n", 1 << 20, 1 << 20, true);
	std::vector<long long> lines;
	for (const Finding &finding : checked.findings) {
		lines.push_back(finding.line);
	}
	EXPECT_EQ(lines, (std::vector<long long>{3, 4, 5, 2}));
	EXPECT_EQ(checked.totals.Count(FindingKind::RepeatedId), 2);
	EXPECT_EQ(checked.totals.Count(FindingKind::DanglingPointer), 1);
	EXPECT_EQ(checked.totals.Count(FindingKind::Line), 1);
}

// The table of names itself: names of every length around what a slot
// holds, enough of them to grow the table many times, each found again.
TEST(References, TableFindsEveryNameAgain) {
	CrossReferences references;
	auto nameOf = [](int i) { return "@" + std::string(static_cast<size_t>(i % 40), 'x') + std::to_string(i) + "@"; };
	for (int i = 0; i < 30000; i++) {
		references.Point(nameOf(i), i + 1, 1);
		ASSERT_EQ(references.Define(nameOf(i * 2), i + 1), 0) << i;
	}
	for (int i = 0; i < 30000; i++) {
		ASSERT_EQ(references.Define(nameOf(i * 2), 99999), i + 1) << nameOf(i * 2);
	}
	std::vector<std::string> dangling;
	references.VisitDangling([&](const CrossReferences::Pointer &pointer) {
		dangling.emplace_back(references.NameOf(pointer.name));
		return true;
	});
	ASSERT_EQ(dangling.size(), 15000u);
	EXPECT_EQ(dangling.front(), nameOf(1));
	EXPECT_EQ(dangling.back(), nameOf(29999));
	references.Clear();
	EXPECT_EQ(references.Define(nameOf(2), 5), 0);
}


std::string TypesOf(const CrossReferences::Pointer &pointer);

// "name line:column" of each dangling pointer, in the order visited, and
// what a pointer of the wrong type expected.
std::vector<std::string> Dangling(const CrossReferences &references) {
	std::vector<std::string> found;
	references.VisitDangling([&](const CrossReferences::Pointer &pointer) {
		found.push_back(std::string(references.NameOf(pointer.name)) + " " + std::to_string(pointer.line) + ":" +
			std::to_string(pointer.column) + TypesOf(pointer));
		return true;
	});
	return found;
}

// What the store must answer, kept the plain way: each id with its line
// and record type; each pointer whose record had not come yet, with what it
// expects; a pointer whose record came before it is answered at once.
struct PlainReferences {
	struct Pending {
		std::string name;
		std::string place; // "line:column"
		unsigned char expected;
		unsigned short tag;
		bool typeOnly;
	};
	std::unordered_map<std::string, std::pair<long long, unsigned char>> defined;
	std::vector<Pending> pointers;

	static unsigned char Mistyped(unsigned char expected, unsigned char actual) {
		return expected != 0 && actual != 0 && actual != expected ? actual : 0;
	}
	long long Define(const std::string &name, long long line, unsigned char type = 0) {
		const auto found = defined.emplace(name, std::make_pair(line, type));
		return found.second ? 0 : found.first->second.first;
	}
	unsigned char Point(const std::string &name, long long line, long long column, unsigned char expected = 0,
		unsigned short tag = 0, bool typeOnly = false) {
		if (name == CrossReferences::voidPointer || (typeOnly && expected == 0)) {
			return 0;
		}
		const auto record = defined.find(name);
		if (record != defined.end()) {
			return Mistyped(expected, record->second.second);
		}
		pointers.push_back({name, std::to_string(line) + ":" + std::to_string(column), expected, tag, typeOnly});
		return 0;
	}
	std::vector<std::string> Dangling() const {
		std::vector<std::string> found;
		for (const Pending &pointer : pointers) {
			const auto record = defined.find(pointer.name);
			if (record == defined.end() ? !pointer.typeOnly : Mistyped(pointer.expected, record->second.second) != 0) {
				found.push_back(pointer.name + " " + pointer.place +
					(record == defined.end() ? "" : Described(pointer.expected, pointer.tag, record->second.second)));
			}
		}
		return found;
	}
	static std::string Described(unsigned char expected, unsigned short tag, unsigned char actual) {
		return " expected " + std::to_string(expected) + " by " + std::to_string(tag) + ", is " + std::to_string(actual);
	}
};

std::string TypesOf(const CrossReferences::Pointer &pointer) {
	return pointer.defined ? PlainReferences::Described(pointer.expected, pointer.tag, pointer.actual) : "";
}

// Names of every kind the store must tell apart: short ones, ones that
// share a long prefix or differ only in their last byte, bytes of any
// value, and lengths around what a chunk and its own-block limit hold.
std::vector<std::string> NamePool(size_t count) {
	std::vector<std::string> names;
	const std::string prefix(300, 'P');
	for (size_t i = 0; names.size() < count; i++) {
		const std::string number = std::to_string(i);
		switch (i % 5) {
		case 0:
			names.push_back("@I" + number + "@");
			break;
		case 1:
			names.push_back("@" + prefix + number + "@");
			break;
		case 2:
			names.push_back(number + std::string(1, '\0') + "\xff\x80" + number);
			break;
		case 3:
			names.push_back(std::string(i % 40, 'x') + number);
			break;
		default:
			names.push_back("@" + number + std::string(i % 3, '@'));
			break;
		}
	}
	for (const size_t length : {size_t(16383), size_t(16400), size_t(262143), size_t(262144), size_t(300000)}) {
		names.push_back(std::string(length, 'L'));
		names.push_back(std::string(length - 1, 'L') + "M");
	}
	names.emplace_back(CrossReferences::voidPointer);
	names.emplace_back("");
	return names;
}

struct ModelCase {
	const char *name;
	uint64_t hashMask;
	size_t names;
	int operations;
};

void PrintTo(const ModelCase &c, std::ostream *out) {
	*out << c.name;
}

class StoreModelTest : public testing::TestWithParam<ModelCase> {};

// Random defines and pointers, typed and not, against the plain model, with
// lines that go back and forth and reach past 32 bits, so that the log of waiting
// pointers is swept many times over entries of every size. Narrow hash
// masks make many names, or all of them, share a hash.
TEST_P(StoreModelTest, AnswersAsThePlainModel) {
	const ModelCase &c = GetParam();
	const std::vector<std::string> names = NamePool(c.names);
	std::mt19937_64 random(12345);
	CrossReferences references(c.hashMask);
	PlainReferences plain;
	long long line = 1;
	for (int i = 0; i < c.operations; i++) {
		const uint64_t roll = random();
		line += static_cast<long long>(roll % 7);
		if (roll % 97 == 0) {
			line += 1ll << 30;
		}
		const long long at = roll % 89 == 0 ? 1 + static_cast<long long>(roll % 1000) : line;
		const long long column = roll % 13 == 0 ? static_cast<long long>(roll >> 20) : 1 + static_cast<long long>(roll % 200);
		const std::string &name = names[(roll >> 8) % names.size()];
		// Record types and expectations of 0 (none) to 3, and tag codes.
		const auto type = static_cast<unsigned char>((roll >> 40) % 4);
		const auto expected = static_cast<unsigned char>((roll >> 44) % 4);
		const auto tag = static_cast<unsigned short>((roll >> 48) % 300);
		if ((roll >> 4) % 3 == 0) {
			ASSERT_EQ(references.Define(name, at, type), plain.Define(name, at, type)) << "operation " << i;
		} else if ((roll >> 52) % 10 == 0) {
			ASSERT_EQ(references.Expect(name, at, column, expected, tag), plain.Point(name, at, column, expected, tag, true))
				<< "operation " << i;
		} else {
			ASSERT_EQ(references.Point(name, at, column, expected, tag), plain.Point(name, at, column, expected, tag))
				<< "operation " << i;
		}
	}
	EXPECT_EQ(Dangling(references), plain.Dangling());
}

const ModelCase modelCases[] = {
	{"FullHash", ~uint64_t(0), 20000, 60000},
	{"SixteenHashValues", 0xf000000000000003ull, 3000, 20000},
	{"OneHashValue", 0, 600, 6000},
};

INSTANTIATE_TEST_SUITE_P(Store, StoreModelTest, testing::ValuesIn(modelCases),
	[](const testing::TestParamInfo<ModelCase> &info) { return std::string(info.param.name); });

// Lengths around the one-byte length, a chunk's own-block limit and the
// chunk itself, between enough short names to grow the index many times:
// each is found again with its line, and named exactly when it dangles.
TEST(Store, NamesOfEveryLengthSurviveGrowth) {
	const size_t lengths[] = {0, 1, 7, 8, 9, 16, 17, 127, 128, 129, 16383, 16384, 16385, 16386, 262142, 262143,
		262144, 262145, 2 * 262144 + 7};
	CrossReferences references;
	std::vector<std::string> expected;
	long long line = 1;
	for (const size_t length : lengths) {
		const std::string id(length, 'a');
		const std::string pointed = std::string(length, 'a') + "b";
		ASSERT_EQ(references.Define(id, line), 0) << length;
		references.Point(pointed, line, 5);
		expected.push_back(pointed + " " + std::to_string(line) + ":5");
		for (int i = 0; i < 3000; i++) {
			references.Define("@S" + std::to_string(line) + "_" + std::to_string(i) + "@", line);
		}
		line++;
	}
	line = 1;
	for (const size_t length : lengths) {
		EXPECT_EQ(references.Define(std::string(length, 'a'), 999), line++) << length;
	}
	EXPECT_EQ(Dangling(references), expected);
	EXPECT_EQ(references.Define("@S1_0@", 999), 1);
	EXPECT_EQ(references.Define("@S19_2999@", 999), 19);
}

// Names of megabytes, kept whole: they differ only in their last byte.
TEST(Store, VeryLongNames) {
	const std::string id(1 << 20, 'I');
	const std::string other = std::string((1 << 20) - 1, 'I') + "J";
	const std::string longer = std::string(3 << 20, 'I') + "K";
	CrossReferences references;
	EXPECT_EQ(references.Define(id, 2), 0);
	references.Point(other, 3, 1);
	references.Point(id, 4, 1);
	references.Point(longer, 5, 9);
	EXPECT_EQ(references.Define(id, 7), 2);
	EXPECT_EQ(Dangling(references), (std::vector<std::string>{other + " 3:1", longer + " 5:9"}));
}

TEST(Store, RepeatedIdsVoidStopAndClear) {
	CrossReferences references;
	EXPECT_EQ(references.Define("@A@", 3), 0);
	EXPECT_EQ(references.Define("@A@", 9), 3);
	references.Point("@A@", 10, 1);
	references.Point("@B@", 11, 2);
	references.Point("@VOID@", 12, 3);
	references.Point("@C@", 13, 4);
	references.Point("@B@", 14, 5);
	EXPECT_EQ(references.Define("@C@", 15), 0) << "a pointer defines nothing";
	EXPECT_EQ(references.Define("@C@", 16), 15);
	EXPECT_EQ(Dangling(references), (std::vector<std::string>{"@B@ 11:2", "@B@ 14:5"}));
	int visited = 0;
	references.VisitDangling([&](const CrossReferences::Pointer &) { return ++visited < 1; });
	EXPECT_EQ(visited, 1) << "visit stops when it answers false";

	references.Clear();
	EXPECT_TRUE(Dangling(references).empty());
	EXPECT_EQ(references.Define("@A@", 5), 0);
	references.Point("@D@", 6, 7);
	references.Point("@B@", 8, 9);
	references.Point(std::string_view(), 10, 1);
	EXPECT_EQ(Dangling(references), (std::vector<std::string>{"@D@ 6:7", "@B@ 8:9", " 10:1"}));
}


// A line the store cannot hold is refused, never cut short.
TEST(Store, LinesOutOfRangeAreRefused) {
	CrossReferences references;
	const long long last = (1ll << 40) - 1;
	EXPECT_EQ(references.Define("@A@", last), 0);
	EXPECT_EQ(references.Define("@A@", 2), last);
	EXPECT_THROW(references.Define("@B@", last + 1), std::out_of_range);
	EXPECT_THROW(references.Define("@B@", 0), std::out_of_range);
	EXPECT_EQ(references.Define("@B@", 3), 0) << "a refused line defines nothing";
	references.Point("@C@", 1ll << 50, 1ll << 40);
	EXPECT_EQ(Dangling(references), std::vector<std::string>{"@C@ " + std::to_string(1ll << 50) + ":" + std::to_string(1ll << 40)});
}
}
