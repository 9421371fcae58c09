/*
 * Quotes names for messages, leaving the escaping of control characters to TerminalText::Shown.
 */
#include "QuotedNames.h"

#include "TerminalText.h"

std::string Quoted(const std::string &name) {
	std::string quoted = "\"";
	for (const char ch : TerminalText::Shown(name)) {
		// Shown adds no quotes itself, so one met here belongs to the name.
		if (ch == '"') {
			quoted += '\\';
		}
		quoted += ch;
	}
	return quoted + "\"";
}

std::string InputName(const std::string &file) {
	return file == "-" ? "standard input" : Quoted(file);
}
