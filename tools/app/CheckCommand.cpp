/*
 * Runs the check mode from options to exit status. ParseOptions fills Options, RunChecked loads
 * the lexer and lets one StreamChecker go over the files in turn, and findings pass through a sink
 * to the chosen CheckOutput. The totals of each file are added to one sum, from which the summary
 * and the exit status follow at the end. Results go to out, while error messages and the hint for
 * terminal input go to err, so that out stays readable by programs. The rule list in the help, the
 * names that --ignore takes and the status that a finding causes come from one table,
 * findingKinds.
 */
#include "CheckCommand.h"

#include "ByteSource.h"
#include "CheckOutput.h"
#include "CommandLine.h"
#include "FileAccess.h"
#include "LexerLibrary.h"
#include "LexerLoading.h"
#include "LibraryChoice.h"
#include "QuotedNames.h"
#include "StandardOutput.h"
#include "StreamChecker.h"
#include "TerminalText.h"

#include <algorithm>
#include <bitset>
#include <iterator>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// RunChecked casts a kind's exit straight to the command's status, so the numbers of both
// enumerations must agree.
static_assert(static_cast<int>(FindingExit::Findings) == CheckExit::findings &&
	static_cast<int>(FindingExit::Trouble) == CheckExit::trouble, "a finding kind's exit is the command's");

// text in lines of at most 79 characters, broken at spaces.
std::string Wrapped(const std::string &text) {
	std::string wrapped;
	size_t lineStart = 0;
	size_t position = 0;
	while (position < text.size()) {
		// Each round takes one word, from position up to the next space or the end of text.
		size_t end = text.find(' ', position);
		end = end == std::string::npos ? text.size() : end;
		// end - lineStart is the length of the line with this word on it: 79 still fits, 80 breaks
		// before the word. A word that begins a line is never moved, so one longer than 79 stays
		// whole on its own line, and wrapped is not empty when back() is called.
		if (end - lineStart > 79 && position > lineStart) {
			// The space written after the previous word becomes the line break, so no line ends in
			// a space.
			wrapped.back() = '\n';
			lineStart = position;
		}
		wrapped.append(text, position, end - position);
		wrapped += ' ';
		position = end + 1;
	}
	// The space after the last word becomes the final newline. This needs a text that is not
	// empty, as back() of an empty string is undefined; RulesHelp passes a whole sentence.
	wrapped.back() = '\n';
	return wrapped;
}

// The rules by their names, and the exit status, from the table of kinds.
std::string RulesHelp() {
	std::string help = "Each finding has a rule, named in --format jsonl:\n";
	std::string findings;
	std::string trouble;
	for (const FindingKindRow &kind : findingKinds) {
		std::string name = kind.rule;
		// Descriptions line up in one column: a name of 10 characters gets 8 spaces, one of 18 or
		// more gets a single space. Testing the size first keeps the unsigned subtraction from
		// wrapping round.
		help += "  " + name + std::string(name.size() < 18 ? 18 - name.size() : 1, ' ') + kind.description + "\n";
		std::string &list = kind.exit == FindingExit::Findings ? findings : trouble;
		list += (list.empty() ? "" : ", ") + name;
	}
	return help + "\n" + Wrapped("Exit status: 0 nothing found; 1 a finding of " + findings +
		"; 2 trouble (usage, library, unreadable file, unwritable output) or a finding of " + trouble + ".");
}

// The details are put together once, when the program's static objects are initialised, so the
// functions called here may use only data that is ready by then.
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
	"      --no-refs      do not check pointers and ids\n"
	"      --format FORMAT  how findings are written (text by default):\n") +
	CheckFormatHelp() + LibraryChoiceText::checkOption +
	"  -h, --help         show this text\n"
	"      --version      show the version\n"
	"\n"
	"A UTF-8 byte-order mark is removed. UTF-16 is converted to UTF-8 when it has\n"
	"a byte-order mark or, without one, begins with two ASCII characters, as\n"
	"every GEDCOM file does. Any other file is read as UTF-8 when all of it is\n"
	"valid UTF-8, else as 8-bit text. Standard input from a pipe can be read only\n"
	"once: it is read as UTF-8 while it is valid UTF-8, and the summary says from\n"
	"which line on it was read as 8-bit text.\n"
	"\n" + RulesHelp(),
};

// Deriving from CommonOptions lets ReadOptions fill the shared members of the same object. An
// empty files means that no FILE was given; RunChecked then puts "-" there.
struct Options : CommonOptions {
	bool quiet = false;
	CheckOptions check;
	std::string format = "text";
	std::vector<std::string> files;
};

// These start above the common options' values and far above any character, so that one switch can
// tell them from 'q' and 'h'.
enum CheckOption { noRefsOption = firstModeOption, noStructureOption, asOption, ignoreOption, formatOption };

// The standards that --as names.
struct AsChoice {
	const char *name;
	CheckedStandard standard;
};
// The message for a wrong --as in ParseOptions spells these names out, so a new row needs a change
// there too.
constexpr AsChoice asChoices[] = {{"7.0", CheckedStandard::Gedcom70}, {"5.5.1", CheckedStandard::Gedcom551}};

// The kinds of finding that a list of rule names names, or false after
// saying which name is no rule.
bool TakeIgnored(const std::string &list, std::bitset<findingKindCount> &ignored, std::ostream &err) {
	size_t start = 0;
	// The test is <= so that the piece after the last comma is looked up even when it is empty.
	// For "a,b" start goes 0, 2, 4 and the loop ends at 4; for "a," it goes 0, 2, and the empty
	// name at 2 is looked up like any other.
	while (start <= list.size()) {
		size_t end = list.find(',', start);
		end = end == std::string::npos ? list.size() : end;
		const std::string rule = list.substr(start, end - start);
		const auto found = std::find_if(std::begin(findingKinds), std::end(findingKinds),
			[&](const FindingKindRow &kind) { return rule == kind.rule; });
		if (found == std::end(findingKinds)) {
			err << checkText.tool << ": --ignore: no rule " << Quoted(rule) << " (check --help lists them)\n";
			return false;
		}
		// Bits are only added, so several --ignore options work together. Names before an unknown
		// one stay set, which does not matter because the command then ends as a usage error.
		ignored.set(static_cast<size_t>(found->kind));
		start = end + 1;
	}
	return true;
}

// A wrong value for --as, --ignore or --format is reported and remembered in valuesKnown while
// reading goes on, so one run can name several of them. An unknown option or a missing value ends
// the reading at once.
bool ParseOptions(int argc, char **argv, Options &options, std::ostream &err) {
	const std::vector<option> longOptions = {
		{"quiet", no_argument, nullptr, 'q'},
		{"no-refs", no_argument, nullptr, noRefsOption},
		{"no-structure", no_argument, nullptr, noStructureOption},
		{"as", required_argument, nullptr, asOption},
		{"ignore", required_argument, nullptr, ignoreOption},
		{"format", required_argument, nullptr, formatOption},
	};
	bool valuesKnown = true;
	const auto takeOwn = [&options, &valuesKnown, &err](int choice) {
		switch (choice) {
		case 'q':
			options.quiet = true;
			return true;
		case noRefsOption:
			options.check.references = false;
			return true;
		case noStructureOption:
			options.check.structure = false;
			return true;
		case asOption: {
			const std::string version = optarg;
			const auto found = std::find_if(std::begin(asChoices), std::end(asChoices),
				[&](const AsChoice &choice) { return version == choice.name; });
			if (found == std::end(asChoices)) {
				err << checkText.tool << ": --as takes 7.0 or 5.5.1, not " << Quoted(version) << "\n";
				valuesKnown = false;
			} else {
				options.check.structureOptions.as = found->standard;
			}
			return true;
		}
		case ignoreOption:
			// TakeIgnored stands before && so that it runs, and reports its own mistake, even
			// after an earlier wrong value.
			valuesKnown = TakeIgnored(optarg, options.check.ignored, err) && valuesKnown;
			return true;
		case formatOption:
			options.format = optarg;
			if (!IsCheckFormat(options.format)) {
				err << checkText.tool << ": unknown format " << Quoted(options.format) << " (formats: "
					<< CheckFormatNames() << ")\n";
				valuesKnown = false;
			}
			return true;
		default:
			return false;
		}
	};
	if (!ReadOptions(argc, argv, ":qh", longOptions, options, checkText.tool, err, takeOwn) || !valuesKnown) {
		return false;
	}
	// After the last option optind is the index of the first operand.
	for (int i = optind; i < argc; i++) {
		options.files.push_back(argv[i]);
	}
	return true;
}

// Adds up only what makes sense over several files. The members about a single file, such as
// readError and eightBitFromLine, are left out; RunChecked uses them right after each check.
void Accumulate(CheckTotals &sum, const CheckTotals &part) {
	sum.lines += part.lines;
	sum.strayWrites += part.strayWrites;
	for (size_t kind = 0; kind < findingKindCount; kind++) {
		sum.counts[kind] += part.counts[kind];
	}
	for (size_t fault = 0; fault < lineFaultCount; fault++) {
		sum.faultCounts[fault] += part.faultCounts[fault];
	}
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
		// Only the implied standard input gets this hint; a "-" given by the user does not.
		if (FileAccess::StandardInputIsTerminal()) {
			err << "kintrellis-view check: reading GEDCOM from standard input (end it with "
				<< FileAccess::endOfInputKeys << "; give FILE names to check files, --help for more)\n";
		}
	}
	// Declared before lexer and so destroyed after it: the lexer comes out of this library and
	// must go first.
	LexerLibrary library;
	std::string loadError;
	const OwnedLexer lexer = LoadGedcomLexer(library, ChooseLibrary(options.library), loadError);
	if (!lexer) {
		err << "kintrellis-view check: " << loadError << "\n";
		return CheckExit::trouble;
	}

	StreamChecker checker(*lexer, StreamChecker::defaultWindowSize, options.check);
	// Not null: ParseOptions lets only names pass that IsCheckFormat knows, and the default "text"
	// is one of them.
	const std::unique_ptr<CheckOutput> output = MakeCheckOutput(options.format, out);
	CheckTotals sum;
	size_t filesNotRead = 0;
	bool trouble = false;
	// The message to err appears even with --quiet; only the note in the output is left out. A
	// file that cannot be read does not end the run, but makes its status trouble.
	const auto notRead = [&](const std::string &file, const std::string &reason, bool partly) {
		err << "kintrellis-view check: cannot read " << InputName(file) << ": " << reason << "\n";
		if (!options.quiet) {
			output->NotRead(file, reason, partly);
		}
		filesNotRead++;
		trouble = true;
	};
	for (const std::string &file : options.files) {
		FileSource source(file);
		if (!source.IsOpen()) {
			notRead(file, source.Error(), false);
			continue;
		}
		// The sink answers whether out still takes text, so that a broken pipe need not wait for
		// the rest of a large file.
		const FindingSink print = [&](const Finding &finding) {
			output->FindingIn(file, finding);
			return static_cast<bool>(out);
		};
		// With --quiet the checker gets an empty sink, and the exit status rests on the counts in
		// the totals alone.
		const CheckTotals totals = checker.Check(source, options.quiet ? FindingSink() : print);
		if (totals.stopped) {
			return CannotWrite(out, err);
		}
		// This comes before the read error is looked at, so the lines and findings of a partly
		// read file count in the summary.
		Accumulate(sum, totals);
		const StructureVerdict *const verdict = checker.Verdict();
		if (verdict && !verdict->text.empty() && totals.lines > 0 && !options.quiet) {
			output->CheckedAgainst(file, *verdict);
		}
		if (totals.eightBitFromLine > 0 && !options.quiet) {
			output->EightBitFrom(file, totals.eightBitFromLine);
		}
		if (!totals.readError.empty()) {
			// Lines that were checked before the error make the file partly read rather than not
			// read.
			notRead(file, totals.readError, totals.lines > 0);
		}
		if (totals.strayWrites > 0) {
			err << "kintrellis-view check: the lexer styled " << totals.strayWrites << " positions outside the text of "
				<< InputName(file) << "\n";
			trouble = true;
		}
	}
	if (!options.quiet) {
		output->Summary(sum, options.files.size(), filesNotRead);
	}
	// Buffered text may fail only when it is flushed, so the status is decided after this.
	if (!out.flush()) {
		return CannotWrite(out, err);
	}
	int status = trouble ? CheckExit::trouble : CheckExit::clean;
	for (const FindingKindRow &kind : findingKinds) {
		if (sum.Count(kind.kind) > 0) {
			// The larger status wins, which works because clean, findings and trouble are 0, 1 and
			// 2: trouble from an unreadable file stays 2 when a finding asks for 1.
			status = std::max(status, static_cast<int>(kind.exit));
		}
	}
	return status;
}

}

// An exception derived from std::exception that RunChecked lets through becomes a message and the
// trouble status.
int RunCheckCommand(int argc, char **argv, std::ostream &out, std::ostream &err) {
	try {
		return RunChecked(argc, argv, out, err);
	} catch (const std::exception &failure) {
		err << "kintrellis-view check: " << failure.what() << "\n";
		return CheckExit::trouble;
	}
}
