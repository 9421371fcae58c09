/*
 * Drives getopt_long for both modes and prints their usage, help and version. ReadOptions offers
 * each answer to the mode's own handler and then to TakeCommonOption. Both read getopt's global
 * optarg and optind, so they must act before the next call.
 */
#include "CommandLine.h"

#include "TerminalText.h"

#include <getopt.h>
#include <vector>

#ifndef KINTRELLIS_VERSION
#error "the build defines KINTRELLIS_VERSION"
#endif

bool TakeCommonOption(int choice, char **argv, CommonOptions &options, const char *tool, std::ostream &err) {
	switch (choice) {
	case libraryOption:
		if (!*optarg) {
			err << tool << ": --library needs a path\n";
			return false;
		}
		options.library = optarg;
		return true;
	case 'h':
		options.help = true;
		return true;
	case versionOption:
		options.version = true;
		return true;
	case ':':
		err << tool << ": " << TerminalText::Shown(argv[optind - 1]) << " needs a value\n";
		return false;
	default:
		err << tool << ": unknown option " << TerminalText::Shown(argv[optind - 1]) << "\n";
		return false;
	}
}

void PrintUsage(const ModeText &mode, std::ostream &out) {
	out << "usage: " << mode.synopsis << "\n       " << mode.otherSynopsis << "\n";
}

void PrintUsageError(const ModeText &mode, std::ostream &err) {
	PrintUsage(mode, err);
	err << "see " << mode.tool << " --help\n";
}

// Help wins when both options are given. The flush brings a write error to light before the answer
// is returned.
bool AnswerHelpOrVersion(const CommonOptions &options, const ModeText &mode, std::ostream &out) {
	if (options.help) {
		PrintUsage(mode, out);
		out << "\n" << mode.details;
	} else {
		// The version comes from the one place where the build writes it.
		out << "kintrellis-view " << KINTRELLIS_VERSION << "\n";
	}
	return static_cast<bool>(out.flush());
}

bool ReadOptions(int argc, char **argv, const char *shortOptions, std::vector<option> longOptions,
	CommonOptions &options, const char *tool, std::ostream &err, const std::function<bool(int choice)> &takeOwn) {
	longOptions.push_back({"library", required_argument, nullptr, libraryOption});
	longOptions.push_back({"help", no_argument, nullptr, 'h'});
	longOptions.push_back({"version", no_argument, nullptr, versionOption});
	// getopt_long finds the end of the table by this row of zeros, so it must stay last.
	longOptions.push_back({nullptr, 0, nullptr, 0});
	// With glibc, 0 rather than 1 also resets the scanner's hidden state. Clearing opterr below
	// silences getopt's own messages, leaving the wording to TakeCommonOption.
	optind = 0;
	opterr = 0;
	for (;;) {
		const int choice = getopt_long(argc, argv, shortOptions, longOptions.data(), nullptr);
		if (choice == -1) {
			return true;
		}
		if (!takeOwn(choice) && !TakeCommonOption(choice, argv, options, tool, err)) {
			return false;
		}
	}
}
