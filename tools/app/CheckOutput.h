// How check writes what it found: each finding as it comes, the files it
// could not read and other notes on single files, and the summary of the
// run. One class per output format, chosen by name from one table.
#pragma once

#include "Finding.h"
#include "StandardVersion.h"
#include "StreamChecker.h"

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

class CheckOutput {
public:
	virtual ~CheckOutput() = default;
	// file is as given on the command line, "-" for standard input.
	virtual void FindingIn(const std::string &file, const Finding &finding) = 0;
	// partly: the file was read up to a point, and checked so far.
	virtual void NotRead(const std::string &file, const std::string &reason, bool partly) = 0;
	// Which standard's structures the file was checked against, or why not.
	virtual void CheckedAgainst(const std::string &file, const StructureVerdict &verdict) = 0;
	// The file was read as UTF-8 up to the line before line, as 8-bit text from it.
	virtual void EightBitFrom(const std::string &file, long long line) = 0;
	virtual void Summary(const CheckTotals &sum, size_t files, size_t filesNotRead) = 0;
};

// The formats' names, for messages: "text, jsonl"; and each with what it
// writes, for the help.
std::string CheckFormatNames();
std::string CheckFormatHelp();

bool IsCheckFormat(const std::string &format);

// The output of the format of that name, writing to out; null for a name
// that is no format.
std::unique_ptr<CheckOutput> MakeCheckOutput(const std::string &format, std::ostream &out);
