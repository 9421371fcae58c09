/*
 * Settles on one path for the lexer library: an explicit choice is returned as given, without
 * checking that it exists, and otherwise the path is worked out from where the running program
 * lies.
 */
#include "LibraryChoice.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The help and error texts below spell out both names, so a change here must be made there too.
const char *const libraryVariable = "KINTRELLIS_LIBRARY";
const char *const libraryFileName = "libkintrellis.so";

}

namespace LibraryChoiceText {

const char *const loader = "dlopen";
const char *const viewOption =
	"  --library LIBRARY\n"
	"              the shared lexer library; by default $KINTRELLIS_LIBRARY,\n"
	"              else libkintrellis.so of the build tree this program belongs to\n";
const char *const checkOption =
	"      --library LIBRARY\n"
	"                     the shared lexer library to load; by default\n"
	"                     $KINTRELLIS_LIBRARY, else libkintrellis.so of the\n"
	"                     build tree this program belongs to\n";
const char *const ways =
	"give the lexer library with --library PATH or in $KINTRELLIS_LIBRARY, or build it where this program "
	"looks by itself (lexer/libkintrellis.so of its build tree)";

}

// The --library value first, then $KINTRELLIS_LIBRARY. The tool lives in
// tools/ of its build tree and the library in lexer/ beside it; an installed
// copy may also keep the library next to the program.
std::string ChooseLibrary(const std::string &fromOption) {
	if (!fromOption.empty()) {
		return fromOption;
	}
	const char *const fromEnvironment = std::getenv(libraryVariable);
	// A variable that is set but empty counts as not set.
	if (fromEnvironment && *fromEnvironment) {
		return fromEnvironment;
	}
	std::error_code failure;
	const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
	if (failure) {
		return libraryFileName;
	}
	const std::filesystem::path folder = program.parent_path();
	// For /b/tools/view this tries /b/lexer/libkintrellis.so, then /b/tools/libkintrellis.so.
	for (const std::filesystem::path &candidate : {folder.parent_path() / "lexer" / libraryFileName, folder / libraryFileName}) {
		if (std::filesystem::exists(candidate, failure)) {
			return candidate.string();
		}
	}
	// With neither file present, the build tree path is still returned, so that the load failure
	// names the place where the library was expected.
	return (folder.parent_path() / "lexer" / libraryFileName).string();
}
