// The command as a user meets it: output lines, summary, exit status,
// --quiet, standard input, several files, files that cannot be read, the
// columns and the errors.

#include "CheckCommand.h"
#include "CheckTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What one run of the command left behind. The command runs inside the test process and writes to
// string streams, so no child process or redirected output is involved.
struct Result {
	int status = -1;
	std::string out;
	std::string err;
};

// The checks of a line's shape and of the cross-references, as they were
// before the structure checks, unless withStructure.
Result RunCheck(std::vector<std::string> arguments, bool withLibrary = true, bool withStructure = false) {
	// The options are put in front one after another, so the last one inserted comes first:
	// RunCheck({"-q", file}) ends up as check --library PATH --no-structure -q FILE. The caller's
	// own arguments stay last and in their order.
	if (!withStructure) {
		arguments.insert(arguments.begin(), "--no-structure");
	}
	// Tests that name their own library, set it through the environment or need none pass false,
	// so that this option does not get in their way.
	if (withLibrary) {
		arguments.insert(arguments.begin(), {"--library", CheckTest::LibraryPath()});
	}
	arguments.insert(arguments.begin(), "check");
	// The pointers lead into the strings of arguments, so that vector must not change from here
	// until the command has returned.
	std::vector<char *> argv;
	for (std::string &argument : arguments) {
		argv.push_back(&argument[0]);
	}
	// The closing null pointer follows the convention for main's argv. It is not an argument,
	// which is why the count passed below is size() - 1.
	argv.push_back(nullptr);
	std::ostringstream out;
	std::ostringstream err;
	Result result;
	result.status = RunCheckCommand(static_cast<int>(argv.size() - 1), argv.data(), out, err);
	result.out = out.str();
	result.err = err.str();
	return result;
}

const std::string atsign = CheckTest::DataPath("atsign.ged");
const std::string sample = CheckTest::DataPath("gramps-sample.ged");

// Writes the bytes unchanged, zero bytes included, and returns the path. The caller removes the
// file, and a second call with the same name overwrites it. A failed open is recorded with EXPECT,
// because the ASSERT macros cannot be used in a function that returns a value.
std::string WriteTemporary(const std::string &name, const std::string &bytes) {
	const std::string path = testing::TempDir() + name;
	std::FILE *file = std::fopen(path.c_str(), "wb");
	EXPECT_TRUE(file) << path;
	if (file) {
		std::fwrite(bytes.data(), 1, bytes.size(), file);
		std::fclose(file);
	}
	return path;
}

// Runs the command with standard input read from path, as a shell's < does.
Result RunCheckWithInput(const std::string &path, const std::vector<std::string> &arguments) {
	// Keeps a duplicate of the real standard input, so that it can be put back once the command
	// has run.
	const int savedInput = dup(STDIN_FILENO);
	const int input = open(path.c_str(), O_RDONLY);
	EXPECT_GE(input, 0) << path;
	// Descriptor 0 now refers to the opened file by itself, so the first descriptor can be closed
	// without ending the input.
	dup2(input, STDIN_FILENO);
	close(input);
	const Result result = RunCheck(arguments);
	// Without this, later tests in the same process would go on reading from the file.
	dup2(savedInput, STDIN_FILENO);
	close(savedInput);
	return result;
}

TEST(CheckCommand, ReportsEachInvalidLineThenASummary) {
	const Result result = RunCheck({atsign});
	EXPECT_EQ(result.status, CheckExit::findings);
	EXPECT_EQ(result.out,
		atsign + ":10:27: closing \"@\" of the pointer missing\n" +
		atsign + ":11:35: closing \"@\" of the pointer missing\n"
		"1 file, 31 lines checked, 2 lines invalid\n"
		"       2  closing \"@\" of the pointer missing\n");
	// Invalid lines are results and go to the output stream; the error stream stays empty although
	// the status is not zero.
	EXPECT_EQ(result.err, "");
}

TEST(CheckCommand, CleanFileExitsZero) {
	const Result result = RunCheck({sample});
	EXPECT_EQ(result.status, CheckExit::clean);
	EXPECT_EQ(result.out, "1 file, 946 lines checked, 0 lines invalid\n");
}

// Three files share one summary: 5 + 31 + 946 = 982 lines, and 4 + 2 = 6 invalid ones. The new
// file supplies the four, two of them with the same message, so the counts are seen to add up per
// message.
TEST(CheckCommand, SummaryAddsUpSeveralFilesWithCountsPerMessage) {
	const std::string path = testing::TempDir() + "check-broken.ged";
	{
		std::FILE *file = std::fopen(path.c_str(), "wb");
		ASSERT_TRUE(file);
		std::fputs("0 HEAD\r\nX\r\n1 N@ME x\r\nY\r\n1 NAME\tJohn\r\n", file);
		std::fclose(file);
	}
	const Result result = RunCheck({path, atsign, sample});
	EXPECT_EQ(result.status, CheckExit::findings);
	EXPECT_NE(result.out.find(path + ":2:1: a level number expected (found \"X\")\n"), std::string::npos) << result.out;
	EXPECT_NE(result.out.find(path + ":3:4: character not allowed in a tag (found \"@\")\n"), std::string::npos);
	EXPECT_NE(result.out.find(path + ":5:7: a space expected after the tag (found a tab)\n"), std::string::npos);
	const std::string summary =
		"3 files, 982 lines checked, 6 lines invalid\n"
		"       2  a level number expected\n"
		"       1  a space expected after the tag\n"
		"       1  character not allowed in a tag\n"
		"       2  closing \"@\" of the pointer missing\n";
	// If the output were shorter than the summary, the unsigned subtraction below would wrap round
	// and substr would throw, hiding the output that failed.
	ASSERT_GE(result.out.size(), summary.size());
	EXPECT_EQ(result.out.substr(result.out.size() - summary.size()), summary);
	std::remove(path.c_str());
}

TEST(CheckCommand, QuietPrintsNothingAndKeepsTheStatus) {
	EXPECT_EQ(RunCheck({"--quiet", atsign}).out, "");
	EXPECT_EQ(RunCheck({"-q", atsign}).status, CheckExit::findings);
	EXPECT_EQ(RunCheck({"-q", sample}).status, CheckExit::clean);
}

TEST(CheckCommand, ReadsStandardInputWithoutFiles) {
	const std::string path = testing::TempDir() + "check-stdin.ged";
	{
		std::FILE *file = std::fopen(path.c_str(), "wb");
		ASSERT_TRUE(file);
		std::fputs("0 HEAD\n0HEAD\n", file);
		std::fclose(file);
	}
	const int savedInput = dup(STDIN_FILENO);
	// No file at all and "-" must give the same result, including the name <stdin> in the finding.
	for (const std::vector<std::string> &arguments : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
		// Opened anew in each turn, because the first run reads the file to its end and the second
		// would otherwise find nothing left.
		const int input = open(path.c_str(), O_RDONLY);
		ASSERT_GE(input, 0);
		dup2(input, STDIN_FILENO);
		close(input);
		const Result result = RunCheck(arguments);
		EXPECT_EQ(result.status, CheckExit::findings);
		// In "0HEAD" the level takes column 1, so the space is missing at column 2.
		EXPECT_EQ(result.out,
			"<stdin>:2:2: a space expected after the level (found \"H\")\n"
			"1 file, 2 lines checked, 1 line invalid\n"
			"       1  a space expected after the level\n");
	}
	dup2(savedInput, STDIN_FILENO);
	close(savedInput);
	std::remove(path.c_str());
}

TEST(CheckCommand, TroubleExitsTwo) {
	// The unreadable file comes first, so the 946 lines in the summary can only come from going on
	// to the next one. A sample without findings does not turn the status back to clean.
	const Result missing = RunCheck({"no-such-file.ged", sample});
	EXPECT_EQ(missing.status, CheckExit::trouble);
	EXPECT_EQ(missing.err, "kintrellis-view check: cannot read \"no-such-file.ged\": No such file or directory\n");
	EXPECT_EQ(missing.out, "2 files, 946 lines checked, 0 lines invalid, 1 file not read\n"
		"\"no-such-file.ged\": not read (No such file or directory)\n") << "the other file is still checked";

	// An empty name gives the data folder itself, with a slash at the end.
	const Result folder = RunCheck({CheckTest::DataPath("")});
	EXPECT_EQ(folder.status, CheckExit::trouble);
	EXPECT_NE(folder.err.find("Is a directory"), std::string::npos) << folder.err;

	const Result library = RunCheck({"--library", "no-such-library.so", sample}, false);
	EXPECT_EQ(library.status, CheckExit::trouble);
	// rfind with position 0 tests for a prefix. What follows it is the reason given by the
	// system's loader, whose wording is left open here.
	EXPECT_EQ(library.err.rfind("kintrellis-view check: cannot load \"no-such-library.so\": ", 0), 0u) << library.err;

	const Result option = RunCheck({"--colour", sample});
	EXPECT_EQ(option.status, CheckExit::trouble);
	EXPECT_NE(option.err.find("unknown option --colour"), std::string::npos);
	EXPECT_NE(option.err.find("usage: kintrellis-view check"), std::string::npos);

	// RunCheck puts --no-structure in front, so --library is still the last argument and has no
	// value after it.
	const Result unfinished = RunCheck({"--library"}, false);
	EXPECT_EQ(unfinished.status, CheckExit::trouble);
}

// A file that cannot be read counts in the summary like any other and is
// named there, whether it is missing, a folder or fails while being read.
TEST(CheckCommand, EveryFileIsCountedAndNamed) {
	const std::string folder = CheckTest::DataPath("");
	struct Case {
		const char *name;
		std::vector<std::string> files;
		const char *input;  // what standard input is, for "-"
		std::string out;
		std::string err;
	};
	const std::string folderShown = "\"" + folder + "\"";
	// /proc/self/mem can be opened on Linux, but reading it from offset 0 fails, since nothing is
	// mapped at that address. It thus gives a file that fails only while being read. The last case
	// has 31 + 946 = 977 lines from two readable files, and its unreadable ones make the status
	// trouble although there are findings too.
	const Case cases[] = {
		{"missing", {"no-such-file.ged"}, nullptr,
			"1 file, 0 lines checked, 0 lines invalid, 1 file not read\n"
			"\"no-such-file.ged\": not read (No such file or directory)\n",
			"kintrellis-view check: cannot read \"no-such-file.ged\": No such file or directory\n"},
		{"empty name", {""}, nullptr,
			"1 file, 0 lines checked, 0 lines invalid, 1 file not read\n"
			"\"\": not read (No such file or directory)\n",
			"kintrellis-view check: cannot read \"\": No such file or directory\n"},
		{"folder", {folder}, nullptr,
			"1 file, 0 lines checked, 0 lines invalid, 1 file not read\n" + folderShown + ": not read (Is a directory)\n",
			"kintrellis-view check: cannot read " + folderShown + ": Is a directory\n"},
		{"read error", {"/proc/self/mem"}, nullptr,
			"1 file, 0 lines checked, 0 lines invalid, 1 file not read\n"
			"\"/proc/self/mem\": not read (Input/output error)\n",
			"kintrellis-view check: cannot read \"/proc/self/mem\": Input/output error\n"},
		{"standard input", {"-"}, "/proc/self/mem",
			"1 file, 0 lines checked, 0 lines invalid, 1 file not read\n"
			"standard input: not read (Input/output error)\n",
			"kintrellis-view check: cannot read standard input: Input/output error\n"},
		{"among readable files", {atsign, "no-such-file.ged", folder, sample}, nullptr,
			atsign + ":10:27: closing \"@\" of the pointer missing\n" +
			atsign + ":11:35: closing \"@\" of the pointer missing\n"
			"4 files, 977 lines checked, 2 lines invalid, 2 files not read\n"
			"       2  closing \"@\" of the pointer missing\n"
			"\"no-such-file.ged\": not read (No such file or directory)\n" +
			folderShown + ": not read (Is a directory)\n",
			"kintrellis-view check: cannot read \"no-such-file.ged\": No such file or directory\n"
			"kintrellis-view check: cannot read " + folderShown + ": Is a directory\n"},
	};
	for (const Case &test : cases) {
		SCOPED_TRACE(test.name);
		// A null input leaves the standard input of the test process alone; otherwise the helper
		// opens the named file for this run and again for the quiet run below.
		const Result result = test.input ? RunCheckWithInput(test.input, test.files) : RunCheck(test.files);
		EXPECT_EQ(result.status, CheckExit::trouble);
		EXPECT_EQ(result.out, test.out);
		EXPECT_EQ(result.err, test.err);
		// --quiet leaves the summary out but still says what was not read.
		std::vector<std::string> quietArguments = test.files;
		quietArguments.insert(quietArguments.begin(), "--quiet");
		const Result quiet = test.input ? RunCheckWithInput(test.input, quietArguments) : RunCheck(quietArguments);
		EXPECT_EQ(quiet.status, CheckExit::trouble);
		EXPECT_EQ(quiet.out, "");
		EXPECT_EQ(quiet.err, test.err);
	}
}

// The column is the one the editor shows: characters as its document counts
// them, where U+FFFE and U+FFFF are invalid bytes, one for each byte.
TEST(CheckCommand, ColumnsCountCharactersAsTheEditorDoes) {
	// The control character follows "1 NOTE ", which fills columns 1 to 7, so the expected column
	// is 8 plus the characters in before. "ab" gives 10, and a tab or a whole multi-byte character
	// gives 9. The three bytes of U+FFFE count singly and give 11, the four of U+1FFFE give 12.
	struct Case {
		const char *name;
		const char *before;  // the start of a value, before a control character
		long long column;
	};
	const char *const utf8Mark = "\xEF\xBB\xBF";
	const Case cases[] = {
		{"ascii", "ab", 10},
		{"a tab", "\t", 9},
		{"a two-byte character", "\xC3\xA9", 9},
		{"a four-byte character", "\xF0\x9F\x98\x80", 9},
		{"U+FFFE", "\xEF\xBF\xBE", 11},
		{"U+FFFF", "\xEF\xBF\xBF", 11},
		{"U+1FFFE", "\xF0\x9F\xBF\xBE", 12},
	};
	for (const Case &test : cases) {
		SCOPED_TRACE(test.name);
		for (const bool marked : {false, true}) {
			const std::string path = WriteTemporary("check-column.ged",
				std::string(marked ? utf8Mark : "") + "0 HEAD\n1 NOTE " + test.before + "\x01\n");
			const Result result = RunCheck({"--no-refs", path});
			// Compares the first line of the output alone; the summary after it is left out.
			EXPECT_EQ(result.out.substr(0, result.out.find('\n')), path + ":2:" + std::to_string(test.column) +
				": control character not allowed in a value (found control character 0x01)") << "marked " << marked;
			std::remove(path.c_str());
		}
	}
	// In an 8-bit document each byte is a character; with a UTF-8 mark the
	// same file is a UTF-8 document, where only the invalid byte counts one.
	const std::string bytes = "0 HEAD\n1 NOTE \xC3\xA9\xE9\x01\n";
	// Seven characters precede the bytes C3 A9 E9 01. Read as 8-bit, the first three are three
	// characters and the control character is at column 11. Read as UTF-8, C3 A9 is one character
	// and E9 one invalid byte, which gives column 10.
	for (const bool marked : {false, true}) {
		const std::string path = WriteTemporary("check-column.ged", std::string(marked ? utf8Mark : "") + bytes);
		const Result result = RunCheck({path});
		EXPECT_EQ(result.out.rfind(path + (marked ? ":2:10: " : ":2:11: "), 0), 0u) << result.out;
		std::remove(path.c_str());
	}
}

// A usage error gives the reason, the usage lines that --help begins with,
// and where to read more: never the whole text.
TEST(CheckCommand, UsageErrorIsShort) {
	const std::string help = RunCheck({"--help"}, false).out;
	size_t usageEnd = help.find('\n');
	// Finds the second line break and steps past it, so that usage holds both usage lines with
	// their line ends.
	usageEnd = help.find('\n', usageEnd + 1) + 1;
	const std::string usage = help.substr(0, usageEnd);
	EXPECT_EQ(usage,
		"usage: kintrellis-view check [--quiet] [--no-refs] [--format FORMAT] [--library LIBRARY] [FILE...]\n"
		"       kintrellis-view [--no-color] [--utf8] [--library LIBRARY] FILE\n");
	// A --library without a following argument and a --library= with nothing after the sign are
	// told apart by their reasons.
	const struct {
		std::vector<std::string> arguments;
		const char *reason;
	} cases[] = {
		{{"--colour", sample}, "unknown option --colour"},
		{{"-x", sample}, "unknown option -x"},
		{{"--library"}, "--library needs a value"},
		{{"--library=", sample}, "--library needs a path"},
	};
	for (const auto &test : cases) {
		// Passing false keeps a valid --library out of the arguments, so the faulty one in two of
		// the cases is the only one there.
		const Result result = RunCheck(test.arguments, false);
		EXPECT_EQ(result.status, CheckExit::trouble);
		// Compares the whole error text, so any further line of the help would make this fail.
		EXPECT_EQ(result.err, std::string("kintrellis-view check: ") + test.reason + "\n" + usage +
			"see kintrellis-view check --help\n");
		EXPECT_EQ(result.out, "");
	}
}

TEST(CheckCommand, HelpExitsZero) {
	const Result result = RunCheck({"--help"}, false);
	EXPECT_EQ(result.status, CheckExit::clean);
	EXPECT_EQ(result.out.rfind("usage: kintrellis-view check", 0), 0u);
	EXPECT_NE(result.out.find("Exit status"), std::string::npos) << "--help prints the whole text";
	EXPECT_NE(result.out.find("U+FFFE and U+FFFF"), std::string::npos) << "it says how columns count";
}

TEST(CheckCommand, LibraryFromTheEnvironment) {
	// The variable is the only source of the library's path in this run, as RunCheck is told to
	// add no --library. It is removed right after the run, so that later tests do not inherit it.
	setenv("KINTRELLIS_LIBRARY", CheckTest::LibraryPath(), 1);
	const Result result = RunCheck({sample}, false);
	unsetenv("KINTRELLIS_LIBRARY");
	EXPECT_EQ(result.status, CheckExit::clean) << result.err;
}

// A line longer than the command's window is still checked to its end.
TEST(CheckCommand, LineLongerThanTheWindowIsCheckedToItsEnd) {
	const std::string path = testing::TempDir() + "check-long.ged";
	{
		std::FILE *file = std::fopen(path.c_str(), "wb");
		ASSERT_TRUE(file);
		std::fputs("0 HEAD\n1 ", file);
		// With the two characters of "1 " in front, the letters fill columns 3 to 600002, so the
		// "@" that ends the tag is at column 600003. The column thus shows that the count goes on
		// across the whole line.
		for (int i = 0; i < 600000; i++) {
			std::fputc('T', file);
		}
		// The line after the long one shows that the check finds its place again: three lines are
		// counted and the last adds no finding.
		std::fputs("@\n0 TRLR\n", file);
		std::fclose(file);
	}
	const Result result = RunCheck({path});
	EXPECT_EQ(result.status, CheckExit::findings);
	EXPECT_EQ(result.out,
		path + ":2:600003: character not allowed in a tag (found \"@\")\n"
		"1 file, 3 lines checked, 1 line invalid\n"
		"       1  character not allowed in a tag\n");
	std::remove(path.c_str());
}

}
