// What the plug-in must write as its style definition file, and the texts of
// its repair message, written out here independently of the plug-in's source.
#pragma once

#include <string>

// 1398 bytes: no byte-order mark, no declaration, nothing between the tags.
inline const std::string &ExpectedStyleFile() {
	static const std::string bytes =
		"<NotepadPlus version=\"2\">"
		"<Languages>"
		"<Language name=\"GEDCOM\" ext=\"ged\" commentLine=\"\" commentStart=\"\" commentEnd=\"\">"
		"<Keywords name = \"0\"/>"
		"<Keywords name =\"1\"/>"
		"<Keywords name =\"2\"/>"
		"<Keywords name =\"3\"/>"
		"</Language>"
		"</Languages>"
		"<LexerStyles>"
		"<LexerType name =\"GEDCOM\" desc =\"GEDCOM\" ext =\"\" excluded =\"no\">"
		"<WordsStyle name =\"DEFAULT\" styleID =\"0\" fgColor =\"000000\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"0\" fontSize =\"\"/>"
		"<WordsStyle name =\"LEVEL\" styleID =\"1\" fgColor =\"008040\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"2\" fontSize =\"\"/>"
		"<WordsStyle name =\"TAG\" styleID =\"2\" fgColor =\"0000FF\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"1\" fontSize =\"\"/>"
		"<WordsStyle name =\"ID\" styleID =\"3\" fgColor =\"800000\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"0\" fontSize =\"\"/>"
		"<WordsStyle name =\"POINTER\" styleID =\"4\" fgColor =\"FF8000\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"4\" fontSize =\"\"/>"
		"<WordsStyle name =\"INVALID\" styleID =\"5\" fgColor =\"FF0000\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"0\" fontSize =\"\"/>"
		"<WordsStyle name =\"VALUE\" styleID =\"6\" fgColor =\"808080\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"0\" fontSize =\"\"/>"
		"<WordsStyle name =\"ESCAPE\" styleID =\"7\" fgColor =\"0080C1\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"0\" fontSize =\"\"/>"
		"<WordsStyle name =\"USER_TAG\" styleID =\"8\" fgColor =\"A800A8\" bgColor =\"FFFFFF\" fontName =\"\" fontStyle =\"1\" fontSize =\"\"/>"
		"</LexerType>"
		"</LexerStyles>"
		"</NotepadPlus>";
	return bytes;
}

// The warning that tells the user how to repair a style file that could not
// be written: the plug-in home's copy, then the configuration file, both as
// the host gave them.
inline std::wstring ExpectedRepairMessage(const std::wstring &repairSource, const std::wstring &styleFile) {
	return L"Kintrellis.xml is missing.\r\n\r\n"
		L"Repair installation by copying backup file from:\r\n\r\n"
		L"\"" + repairSource + L"\"\r\n\r\nto:\r\n\r\n\"" + styleFile + L"\"\r\n\r\n"
		L"then close and restart Notepad++.\r\n\r\n"
		L"If Notepad++ asks if you want to remove Kintrellis.dll, answer No.";
}

inline const wchar_t *RepairCaption() {
	return L"Kintrellis Plugin";
}
