#include "CheckCommand.h"

#include "ByteSource.h"
#include "CommandLine.h"
#include "FileAccess.h"
#include "LexerLibrary.h"
#include "LexerLoading.h"
#include "LibraryChoice.h"
#include "QuotedNames.h"
#include "StandardOutput.h"
#include "StreamChecker.h"
#include "TerminalText.h"

#include <exception>
#include <string>
#include <vector>

namespace {

const char *const standardInputName = "<stdin>";
const char *const danglingText = "pointer names no record";
const char *const repeatedText = "id already defined";

const ModeText checkText = {
	"kintrellis-view check", checkSynopsis, viewSynopsis,
	std::string("Lexes each GEDCOM FILE (standard input when none is given, or for \"-\")\n"
	"with the \"GEDCOM\" lexer of a lexer library, as an editor would, and reports\n"
	"every line that the lexer shows INVALID as FILE:LINE:COLUMN: message. Then\n"
	"it reports every pointer that names no record and every id that a record\n"
	"defines again, from what the lexer styles POINTER and ID (@VOID@ points\n"
	"nowhere on purpose). A summary follows; it counts and names every FILE,\n"
	"also one that could not be read. Files are read in blocks, so their size\n"
	"does not matter.\n"
	"\n"
	"The column is the first INVALID character, counted from 1 in characters as\n"
	"the editor counts them: in a UTF-8 document a UTF-8 sequence is one and a\n"
	"byte that the editor takes as invalid is one, so U+FFFE and U+FFFF count one\n"
	"for each of their three bytes; in an 8-bit document each byte is one. A tab\n"
	"is one character.\n"
	"\n"
	"  -q, --quiet        print nothing but errors; the exit status tells\n"
	"      --no-refs      do not check pointers and ids\n") +
	LibraryChoiceText::checkOption +
	"  -h, --help         show this text\n"
	"      --version      show the version\n"
	"\n"
	"A UTF-8 byte-order mark is removed. UTF-16 is converted to UTF-8 when it has\n"
	"a byte-order mark or, without one, begins with two ASCII characters, as\n"
	"every GEDCOM file does. Any other file is read as UTF-8 when all of it is\n"
	"valid UTF-8, else as 8-bit text. Standard input from a pipe can be read only\n"
	"once: it is read as UTF-8 while it is valid UTF-8, and the summary says from\n"
	"which line on it was read as 8-bit text.\n"
	"\n"
	"Exit status: 0 nothing found, 1 some line invalid or some cross-reference\n"
	"broken, 2 trouble (usage, library, unreadable file, unwritable output, or a\n"
	"line that could not be checked).\n",
};

struct Options : CommonOptions {
	bool quiet = false;
	bool references = true;
	std::vector<std::string> files;
};

enum CheckOption { noRefsOption = firstModeOption };

bool ParseOptions(int argc, char **argv, Options &options, std::ostream &err) {
	const std::vector<option> longOptions = {
		{"quiet", no_argument, nullptr, 'q'},
		{"no-refs", no_argument, nullptr, noRefsOption},
	};
	const auto takeOwn = [&options](int choice) {
		switch (choice) {
		case 'q':
			options.quiet = true;
			return true;
		case noRefsOption:
			options.references = false;
			return true;
		default:
			return false;
		}
	};
	if (!ReadOptions(argc, argv, ":qh", longOptions, options, checkText.tool, err, takeOwn)) {
		return false;
	}
	for (int i = optind; i < argc; i++) {
		options.files.push_back(argv[i]);
	}
	return true;
}

const char *Plural(long long count, const char *one, const char *many) {
	return count == 1 ? one : many;
}

void PrintCount(long long count, const char *text, std::ostream &out) {
	if (count > 0) {
		std::string shown = std::to_string(count);
		shown.insert(0, shown.size() < 8 ? 8 - shown.size() : 0, ' ');
		out << shown << "  " << text << "\n";
	}
}

void PrintSummary(const CheckTotals &totals, size_t fileCount, size_t filesNotRead, std::ostream &out) {
	out << fileCount << Plural(static_cast<long long>(fileCount), " file, ", " files, ")
		<< totals.lines << Plural(totals.lines, " line", " lines") << " checked, "
		<< totals.invalidLines << Plural(totals.invalidLines, " line", " lines") << " invalid";
	if (totals.uncheckedLines > 0) {
		out << ", " << totals.uncheckedLines << Plural(totals.uncheckedLines, " line", " lines")
			<< " not checked to the end";
	}
	if (totals.danglingPointers > 0) {
		out << ", " << totals.danglingPointers << Plural(totals.danglingPointers, " pointer", " pointers")
			<< " naming no record";
	}
	if (totals.repeatedIds > 0) {
		out << ", " << totals.repeatedIds << Plural(totals.repeatedIds, " id", " ids") << " defined again";
	}
	if (filesNotRead > 0) {
		out << ", " << filesNotRead << Plural(static_cast<long long>(filesNotRead), " file", " files") << " not read";
	}
	out << "\n";
	for (size_t fault = 0; fault < lineFaultCount; fault++) {
		PrintCount(totals.faultCounts[fault], LineFaultText(static_cast<LineFault>(fault)), out);
	}
	PrintCount(totals.danglingPointers, danglingText, out);
	PrintCount(totals.repeatedIds, repeatedText, out);
}

void Accumulate(CheckTotals &sum, const CheckTotals &part) {
	sum.lines += part.lines;
	sum.invalidLines += part.invalidLines;
	sum.uncheckedLines += part.uncheckedLines;
	sum.danglingPointers += part.danglingPointers;
	sum.repeatedIds += part.repeatedIds;
	sum.strayWrites += part.strayWrites;
	for (size_t fault = 0; fault < lineFaultCount; fault++) {
		sum.faultCounts[fault] += part.faultCounts[fault];
	}
}

void PrintFinding(const std::string &shownName, const LineFinding &finding, std::ostream &out) {
	out << shownName << ":" << finding.line << ":" << finding.column << ": ";
	switch (finding.kind) {
	case FindingKind::Line:
		out << LineFaultText(finding.fault);
		if (!finding.found.empty()) {
			out << " (found " << finding.found << ")";
		}
		break;
	case FindingKind::DanglingPointer:
		out << "pointer " << TerminalText::Shown(finding.name) << " names no record";
		break;
	case FindingKind::RepeatedId:
		out << "id " << TerminalText::Shown(finding.name) << " already defined at line " << finding.firstLine;
		break;
	}
	out << "\n";
}

int CannotWrite(std::ostream &out, std::ostream &err) {
	err << "kintrellis-view check: cannot write standard output: " << WriteError(out) << "\n";
	return CheckExit::trouble;
}

int RunChecked(int argc, char **argv, std::ostream &out, std::ostream &err) {
	Options options;
	if (!ParseOptions(argc, argv, options, err)) {
		PrintUsageError(checkText, err);
		return CheckExit::trouble;
	}
	if (options.help || options.version) {
		return AnswerHelpOrVersion(options, checkText, out) ? CheckExit::clean : CannotWrite(out, err);
	}
	if (options.files.empty()) {
		options.files.push_back("-");
		if (FileAccess::StandardInputIsTerminal()) {
			err << "kintrellis-view check: reading GEDCOM from standard input (end it with "
				<< FileAccess::endOfInputKeys << "; give FILE names to check files, --help for more)\n";
		}
	}
	LexerLibrary library;
	std::string loadError;
	const OwnedLexer lexer = LoadGedcomLexer(library, ChooseLibrary(options.library), loadError);
	if (!lexer) {
		err << "kintrellis-view check: " << loadError << "\n";
		return CheckExit::trouble;
	}

	StreamChecker checker(*lexer, StreamChecker::defaultWindowSize, options.references);
	CheckTotals sum;
	size_t filesNotRead = 0;
	bool trouble = false;
	// What the summary says of single files, in the order of the files.
	std::vector<std::string> fileNotes;
	const auto notRead = [&](const std::string &file, const std::string &reason, bool partly) {
		err << "kintrellis-view check: cannot read " << InputName(file) << ": " << reason << "\n";
		fileNotes.push_back(InputName(file) + (partly ? ": not read to the end (" : ": not read (") + reason + ")\n");
		filesNotRead++;
		trouble = true;
	};
	for (const std::string &file : options.files) {
		const std::string shownName = file == "-" ? standardInputName : TerminalText::Shown(file);
		FileSource source(file);
		if (!source.IsOpen()) {
			notRead(file, source.Error(), false);
			continue;
		}
		const FindingSink print = [&](const LineFinding &finding) {
			PrintFinding(shownName, finding, out);
			return static_cast<bool>(out);
		};
		const CheckTotals totals = checker.Check(source, options.quiet ? FindingSink() : print);
		if (totals.stopped) {
			return CannotWrite(out, err);
		}
		Accumulate(sum, totals);
		if (totals.eightBitFromLine > 0) {
			fileNotes.push_back(InputName(file) + ": read as UTF-8 up to line " +
				std::to_string(totals.eightBitFromLine - 1) + " and as 8-bit text from line " +
				std::to_string(totals.eightBitFromLine) + " on, where it stops being valid UTF-8\n");
		}
		if (!totals.readError.empty()) {
			notRead(file, totals.readError, totals.lines > 0);
		}
		if (totals.strayWrites > 0) {
			err << "kintrellis-view check: the lexer styled " << totals.strayWrites << " positions outside the text of "
				<< InputName(file) << "\n";
			trouble = true;
		}
	}
	if (!options.quiet) {
		PrintSummary(sum, options.files.size(), filesNotRead, out);
		for (const std::string &note : fileNotes) {
			out << note;
		}
	}
	if (!out.flush()) {
		return CannotWrite(out, err);
	}
	if (trouble || sum.uncheckedLines > 0) {
		return CheckExit::trouble;
	}
	const bool found = sum.invalidLines > 0 || sum.danglingPointers > 0 || sum.repeatedIds > 0;
	return found ? CheckExit::findings : CheckExit::clean;
}

}

int RunCheckCommand(int argc, char **argv, std::ostream &out, std::ostream &err) {
	try {
		return RunChecked(argc, argv, out, err);
	} catch (const std::exception &failure) {
		err << "kintrellis-view check: " << failure.what() << "\n";
		return CheckExit::trouble;
	}
}
