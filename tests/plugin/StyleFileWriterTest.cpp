/*
 * Hands WriteAndClose three kinds of stream, a normal file, a full device and a file opened for
 * reading, and checks that its result tells a complete write from a failed one. The tests do not
 * close a stream they have handed over.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "StyleFileTemplate.h"
#include "StyleFileWriter.h"

namespace {

// The test's name keeps the files of different tests apart; it is available only while a test
// runs. An unset or empty TMPDIR falls back to /tmp.
std::string TemporaryPath() {
	const char *folder = std::getenv("TMPDIR");
	return std::string(folder && *folder ? folder : "/tmp") + "/kintrellis-writer-" +
		::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
}

TEST(StyleFileWriter, WritesEveryByte) {
	const std::string path = TemporaryPath();
	std::FILE *file = std::fopen(path.c_str(), "wb");
	ASSERT_NE(file, nullptr);
	EXPECT_TRUE(WriteAndClose(file, styleFileTemplate, styleFileTemplateLength));
	std::ifstream written(path, std::ios::binary);
	// The extra parentheses keep this from being parsed as a function declaration.
	const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
	EXPECT_EQ(bytes, std::string(styleFileTemplate, styleFileTemplateLength));
	std::remove(path.c_str());
}

// A full disk: the buffered write reports all bytes, only the flush fails.
TEST(StyleFileWriter, FullDiskIsAShortWrite) {
	std::FILE *file = std::fopen("/dev/full", "wb");
	if (!file) {
		GTEST_SKIP() << "no /dev/full here";
	}
	EXPECT_EQ(std::fwrite(styleFileTemplate, 1, styleFileTemplateLength, file), styleFileTemplateLength)
		<< "the write alone hides the failure";
	EXPECT_FALSE(WriteAndClose(file, styleFileTemplate, styleFileTemplateLength));
}

TEST(StyleFileWriter, RefusedWriteIsAShortWrite) {
	const std::string path = TemporaryPath();
	{
		// The unnamed stream is destroyed at the end of the statement, so the file exists and is
		// closed before it is opened for reading.
		std::ofstream(path) << "existing";
	}
	std::FILE *file = std::fopen(path.c_str(), "rb");
	ASSERT_NE(file, nullptr);
	EXPECT_FALSE(WriteAndClose(file, styleFileTemplate, styleFileTemplateLength));
	std::remove(path.c_str());
}

}
