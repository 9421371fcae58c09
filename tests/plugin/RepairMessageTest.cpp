/*
 * Checks the wording FormatRepairMessage produces for a source and a target path, that long paths
 * fit its buffer, and the constants used along with it.
 */
#include <string>

#include <gtest/gtest.h>

#include "RepairMessage.h"

namespace {

// Neither folder ends in a backslash and the relative source path does not start with one, so the
// tests add it when joining.
const std::u16string homeFolder = u"C:\\Program Files\\Notepad++\\plugins";
const std::u16string configFolder = u"C:\\Users\\Ann Lee\\AppData\\Roaming\\Notepad++\\plugins\\config";

// A negative length is reported with EXPECT because the ASSERT macros return without a value,
// which a function returning a string does not allow.
std::u16string Format(const std::u16string &source, const std::u16string &target) {
	char16_t buffer[repairMessageCapacity];
	const int length = FormatRepairMessage(buffer, repairMessageCapacity, source.c_str(), target.c_str());
	EXPECT_GE(length, 0);
	return std::u16string(buffer);
}

TEST(RepairMessage, ShowsBothPathsAsTheyAre) {
	const std::u16string source = homeFolder + u"\\" + repairSourceRelativePath;
	const std::u16string target = configFolder + u"\\Kintrellis.xml";
	// A real installation lives under "Program Files": the path to copy from
	// must keep its space, or it names a folder that does not exist.
	EXPECT_EQ(Format(source, target),
		u"Kintrellis.xml is missing.\r\n\r\n"
		u"Repair installation by copying backup file from:\r\n\r\n"
		u"\"C:\\Program Files\\Notepad++\\plugins\\Kintrellis\\Config\\Kintrellis.xml\"\r\n\r\n"
		u"to:\r\n\r\n"
		u"\"C:\\Users\\Ann Lee\\AppData\\Roaming\\Notepad++\\plugins\\config\\Kintrellis.xml\"\r\n\r\n"
		u"then close and restart Notepad++.\r\n\r\n"
		u"If Notepad++ asks if you want to remove Kintrellis.dll, answer No.");
}

TEST(RepairMessage, LongestPathsFit) {
	// The two paths take 518 units, which leaves at most 281 for the fixed wording below the limit
	// of 800.
	const std::u16string longest(259, u'x');
	const std::u16string text = Format(longest, longest);
	EXPECT_LT(text.size(), 800u);
	// The match includes the closing quote and the next line, so a source path cut short would not
	// pass.
	EXPECT_NE(text.find(u"\"" + longest + u"\"\r\n\r\nto:"), std::u16string::npos);
}

TEST(RepairMessage, CaptionAndSource) {
	EXPECT_EQ(std::u16string(repairMessageCaption), u"Kintrellis Plugin");
	EXPECT_EQ(std::u16string(repairSourceRelativePath), u"Kintrellis\\Config\\Kintrellis.xml");
}

}
