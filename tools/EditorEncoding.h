// How an editor turns a file's bytes into the text of a document: a UTF-8
// byte-order mark is removed and the document becomes UTF-8; UTF-16 with a
// byte-order mark is converted to UTF-8; anything else is kept byte for byte
// as an 8-bit document.
#pragma once

#include <string>

struct EditorText {
	std::string text;
	int codePage = 0;
	const char *encodingName = "8-bit";
};

EditorText DecodeAsEditor(const std::string &fileBytes);
