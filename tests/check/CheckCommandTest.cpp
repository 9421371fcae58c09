// The command as a user meets it: output lines, summary, exit status,
// --quiet, standard input, several files and the errors.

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

struct Result {
	int status = -1;
	std::string out;
	std::string err;
};

Result RunCheck(std::vector<std::string> arguments, bool withLibrary = true) {
	if (withLibrary) {
		arguments.insert(arguments.begin(), {"--library", CheckTest::LibraryPath()});
	}
	arguments.insert(arguments.begin(), "check");
	std::vector<char *> argv;
	for (std::string &argument : arguments) {
		argv.push_back(&argument[0]);
	}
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

TEST(CheckCommand, ReportsEachInvalidLineThenASummary) {
	const Result result = RunCheck({atsign});
	EXPECT_EQ(result.status, CheckExit::findings);
	EXPECT_EQ(result.out,
		atsign + ":10:27: closing \"@\" of the pointer missing\n" +
		atsign + ":11:35: closing \"@\" of the pointer missing\n"
		"1 file, 31 lines checked, 2 lines invalid\n"
		"       2  closing \"@\" of the pointer missing\n");
	EXPECT_EQ(result.err, "");
}

TEST(CheckCommand, CleanFileExitsZero) {
	const Result result = RunCheck({sample});
	EXPECT_EQ(result.status, CheckExit::clean);
	EXPECT_EQ(result.out, "1 file, 946 lines checked, 0 lines invalid\n");
}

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
	for (const std::vector<std::string> &arguments : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
		const int input = open(path.c_str(), O_RDONLY);
		ASSERT_GE(input, 0);
		dup2(input, STDIN_FILENO);
		close(input);
		const Result result = RunCheck(arguments);
		EXPECT_EQ(result.status, CheckExit::findings);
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
	const Result missing = RunCheck({"no-such-file.ged", sample});
	EXPECT_EQ(missing.status, CheckExit::trouble);
	EXPECT_EQ(missing.err, "kintrellis-view check: cannot read no-such-file.ged: No such file or directory\n");
	EXPECT_EQ(missing.out, "1 file, 946 lines checked, 0 lines invalid\n") << "the other file is still checked";

	const Result folder = RunCheck({CheckTest::DataPath("")});
	EXPECT_EQ(folder.status, CheckExit::trouble);
	EXPECT_NE(folder.err.find("Is a directory"), std::string::npos) << folder.err;

	const Result library = RunCheck({"--library", "no-such-library.so", sample}, false);
	EXPECT_EQ(library.status, CheckExit::trouble);
	EXPECT_NE(library.err.find("no-such-library.so"), std::string::npos);

	const Result option = RunCheck({"--colour", sample});
	EXPECT_EQ(option.status, CheckExit::trouble);
	EXPECT_NE(option.err.find("unknown option --colour"), std::string::npos);
	EXPECT_NE(option.err.find("usage: kintrellis-view check"), std::string::npos);

	const Result unfinished = RunCheck({"--library"}, false);
	EXPECT_EQ(unfinished.status, CheckExit::trouble);
}

TEST(CheckCommand, HelpExitsZero) {
	const Result result = RunCheck({"--help"}, false);
	EXPECT_EQ(result.status, CheckExit::clean);
	EXPECT_EQ(result.out.rfind("usage: kintrellis-view check", 0), 0u);
}

TEST(CheckCommand, LibraryFromTheEnvironment) {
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
		for (int i = 0; i < 600000; i++) {
			std::fputc('T', file);
		}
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
