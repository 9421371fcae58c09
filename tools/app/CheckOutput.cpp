/*
 * Turns findings, notes and totals into text or JSON lines behind the CheckOutput interface. The
 * table checkFormats ties each format's name to its help and to a function that makes its class;
 * the list of names, the help, the test of a name and the making of an output all walk that table,
 * so a new format needs a class and a row. The text format keeps its notes until Summary, while
 * the JSON format writes everything as it comes. Neither looks at the state of the stream, so the
 * caller must check it.
 */
#include "CheckOutput.h"

#include "JsonText.h"
#include "LineFaults.h"
#include "QuotedNames.h"
#include "TerminalText.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

const char *const standardInputName = "<stdin>";

// Zero takes the plural: "0 files", "1 file", "2 files".
const char *Plural(long long count, const char *one, const char *many) {
	return count == 1 ? one : many;
}

// FILE:LINE:COLUMN: message, as editors and compilers write it, then a
// summary and its breakdown by message; notes on single files after it.
class TextOutput final : public CheckOutput {
public:
	explicit TextOutput(std::ostream &out_) : out(out_) {
	}

	void FindingIn(const std::string &file, const Finding &finding) override {
		out << (file == "-" ? standardInputName : TerminalText::Shown(file)) << ":" << finding.line << ":"
			<< finding.column << ": " << TerminalText::Shown(finding.message) << "\n";
	}

	void NotRead(const std::string &file, const std::string &reason, bool partly) override {
		notes.push_back(InputName(file) + (partly ? ": not read to the end (" : ": not read (") + reason + ")\n");
	}

	void CheckedAgainst(const std::string &file, const StructureVerdict &verdict) override {
		notes.push_back(InputName(file) + (verdict.standard == CheckedStandard::None ? ": " : ": checked against ") +
			verdict.text + "\n");
	}

	void EightBitFrom(const std::string &file, long long line) override {
		notes.push_back(InputName(file) + ": read as UTF-8 up to line " + std::to_string(line - 1) +
			" and as 8-bit text from line " + std::to_string(line) + " on, where it stops being valid UTF-8\n");
	}

	void Summary(const CheckTotals &sum, size_t files, size_t filesNotRead) override {
		const auto fileCount = static_cast<long long>(files);
		out << files << Plural(fileCount, " file, ", " files, ") << sum.lines << Plural(sum.lines, " line", " lines")
			<< " checked";
		for (const FindingKindRow &kind : findingKinds) {
			const long long count = sum.Count(kind.kind);
			// A kind without findings is named only when its row asks for that, which keeps the
			// summary short.
			if (count > 0 || kind.alwaysCounted) {
				out << ", " << count << " " << Plural(count, kind.one, kind.many) << " " << kind.counted;
			}
		}
		if (filesNotRead > 0) {
			out << ", " << filesNotRead << Plural(static_cast<long long>(filesNotRead), " file", " files")
				<< " not read";
		}
		out << "\n";
		// The index is cast to LineFault, so the faults must be numbered from 0 without gaps up to
		// lineFaultCount.
		for (size_t fault = 0; fault < lineFaultCount; fault++) {
			PrintCount(sum.faultCounts[fault], LineFaultText(static_cast<LineFault>(fault)));
		}
		for (const FindingKindRow &kind : findingKinds) {
			if (kind.breakdown) {
				PrintCount(sum.Count(kind.kind), kind.breakdown);
			}
		}
		// Notes come in the order in which they were made. They are not cleared, so Summary is
		// meant to be called once, after the last file.
		for (const std::string &note : notes) {
			out << note;
		}
	}

private:
	// Writes nothing for zero, so callers can pass every count. Numbers are right-aligned in 8
	// columns: 42 gets 6 spaces in front, and one of 8 or more digits gets none.
	void PrintCount(long long count, const char *text) {
		if (count > 0) {
			std::string shown = std::to_string(count);
			shown.insert(0, shown.size() < 8 ? 8 - shown.size() : 0, ' ');
			out << shown << "  " << text << "\n";
		}
	}

	// Only a reference is kept, so the stream must outlive this object.
	std::ostream &out;
	std::vector<std::string> notes;
};

// One JSON object a line, for programs: each finding with its rule, each
// file not read and each note as it comes, and the summary last.
class JsonLinesOutput final : public CheckOutput {
public:
	explicit JsonLinesOutput(std::ostream &out_) : out(out_) {
	}

	void FindingIn(const std::string &file, const Finding &finding) override {
		// JsonText::Quoted supplies the quotation marks itself, which is why none stand around the
		// values here.
		out << "{\"file\":" << FileName(file) << ",\"line\":" << finding.line << ",\"column\":" << finding.column
			<< ",\"rule\":" << JsonText::Quoted(RowOf(finding.kind).rule)
			<< ",\"message\":" << JsonText::Quoted(finding.message) << "}\n";
	}

	void NotRead(const std::string &file, const std::string &reason, bool partly) override {
		out << "{\"file\":" << FileName(file) << ",\"notRead\":" << JsonText::Quoted(reason)
			<< ",\"partly\":" << (partly ? "true" : "false") << "}\n";
	}

	void CheckedAgainst(const std::string &file, const StructureVerdict &verdict) override {
		const char *const standard = StandardName(verdict.standard);
		// Without a standard the member is a bare null, not a string, and the verdict's text
		// carries the reason.
		out << "{\"file\":" << FileName(file) << ",\"standard\":"
			<< (verdict.standard == CheckedStandard::None ? std::string("null") : JsonText::Quoted(standard))
			<< ",\"verdict\":" << JsonText::Quoted(verdict.text) << "}\n";
	}

	void EightBitFrom(const std::string &file, long long line) override {
		out << "{\"file\":" << FileName(file) << ",\"eightBitFromLine\":" << line << "}\n";
	}

	void Summary(const CheckTotals &sum, size_t files, size_t filesNotRead) override {
		out << "{\"summary\":{\"files\":" << files << ",\"lines\":" << sum.lines << ",\"filesNotRead\":" << filesNotRead
			<< ",\"rules\":{";
		// Empty before the first rule and a comma from then on, so that no comma trails. Unlike
		// the text summary this writes zero counts too, and a program finds the same keys in each
		// run.
		const char *separator = "";
		for (const FindingKindRow &kind : findingKinds) {
			out << separator << JsonText::Quoted(kind.rule) << ":" << sum.Count(kind.kind);
			separator = ",";
		}
		out << "}}}\n";
	}

private:
	static std::string FileName(const std::string &file) {
		return JsonText::Quoted(file == "-" ? standardInputName : file);
	}

	std::ostream &out;
};

struct CheckFormat {
	const char *name;
	const char *help;
	std::unique_ptr<CheckOutput> (*make)(std::ostream &out);
};

// Gives each output class a plain function of the one type that CheckFormat::make can point to.
template <typename Output>
std::unique_ptr<CheckOutput> Make(std::ostream &out) {
	return std::make_unique<Output>(out);
}

// Holds only literals and function addresses, so it is ready before any code runs. That matters
// because the check command's help text calls CheckFormatHelp while static objects are still being
// initialised.
const CheckFormat checkFormats[] = {
	{"text", "FILE:LINE:COLUMN: message, then a summary", Make<TextOutput>},
	{"jsonl", "JSON lines: findings, files not read, summary", Make<JsonLinesOutput>},
};

}

std::string CheckFormatNames() {
	std::string names;
	for (const CheckFormat &format : checkFormats) {
		names += (names.empty() ? "" : ", ") + std::string(format.name);
	}
	return names;
}

std::string CheckFormatHelp() {
	std::string help;
	for (const CheckFormat &format : checkFormats) {
		const std::string name = format.name;
		// Names are padded to 7 columns: "text" gets 3 spaces and "jsonl" 2.
		help += "                       " + name + std::string(name.size() < 7 ? 7 - name.size() : 1, ' ') +
			format.help + "\n";
	}
	return help;
}

// The comparison is exact, so "JSONL" is no format. Testing a name here first is what lets a
// caller use MakeCheckOutput without expecting null.
bool IsCheckFormat(const std::string &format) {
	return std::any_of(std::begin(checkFormats), std::end(checkFormats),
		[&](const CheckFormat &known) { return format == known.name; });
}

std::unique_ptr<CheckOutput> MakeCheckOutput(const std::string &format, std::ostream &out) {
	for (const CheckFormat &known : checkFormats) {
		if (format == known.name) {
			return known.make(out);
		}
	}
	return nullptr;
}
