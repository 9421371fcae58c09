/*
 * Writes the result of each check to standard output and keeps the two totals from which the
 * closing line is made. Check, Section, Note and Summary all go through Print, so their lines
 * appear in call order. Narrow turns wide text into UTF-8 and passes it through Escaped, which
 * keeps a line break in a value from splitting the line of its check.
 */
#include "Check.h"

#include <windows.h>

#include <cstdio>

namespace {
int passed = 0;
int failed = 0;

void Print(const std::string &line) {
	std::fputs(line.c_str(), stdout);
	std::fputc('\n', stdout);
	// Flushed line by line, so what was printed is not lost if the process dies in a later check.
	std::fflush(stdout);
}
}

namespace Report {

bool Check(bool ok, const std::string &name, const std::string &detail) {
	if (ok) {
		++passed;
		Print("ok   " + name);
	} else {
		++failed;
		Print("FAIL " + name + (detail.empty() ? std::string() : ": " + detail));
	}
	// The outcome is handed back so that a caller can skip steps that depend on it.
	return ok;
}

void Section(const std::string &title) {
	Print("--- " + title);
}

void Note(const std::string &text) {
	Print("note " + text);
}

int Summary() {
	Print(std::to_string(passed) + " passed, " + std::to_string(failed) + " failed");
	return failed;
}

int Failures() {
	return failed;
}

}

std::string Escaped(const std::string &bytes) {
	std::string out;
	for (const char c : bytes) {
		// Where char is signed, UTF-8 bytes from 0x80 up are negative and would be escaped as
		// control characters.
		const unsigned char u = static_cast<unsigned char>(c);
		if (c == '\r') {
			out += "\\r";
		} else if (c == '\n') {
			out += "\\n";
		} else if (c == '\t') {
			out += "\\t";
		} else if (c == '\\') {
			out += "\\\\";
		} else if (u < 0x20 || u == 0x7F) {
			char hex[8];
			std::snprintf(hex, sizeof hex, "\\x%02X", u);
			out += hex;
		} else {
			out += c;
		}
	}
	return out;
}

std::string Narrow(const std::wstring &text) {
	if (text.empty())
		return {};
	// The first call only measures. With an explicit length, the size includes no terminating
	// null.
	const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
	std::string out(static_cast<size_t>(size), '\0');
	WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
	return Escaped(out);
}

std::wstring Widen(const std::string &text) {
	if (text.empty())
		return {};
	const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
	std::wstring out(static_cast<size_t>(size), L'\0');
	MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
	return out;
}
