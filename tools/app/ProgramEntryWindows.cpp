#include "KintrellisView.h"

#include "StandardOutput.h"
#include "WindowsText.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

// The wide command line holds a name in any script; the narrow one would
// hold it only in the current code page, with "?" for the rest. Inside, the
// tool works in UTF-8 as on POSIX. Messages go through the same writer as
// the output: UTF-8 to a file or pipe, characters to a console.
int wmain(int argc, wchar_t **argv) {
	std::vector<std::string> arguments;
	for (int index = 0; index < argc; index++) {
		arguments.push_back(WindowsText::Utf8FromWide(argv[index]));
	}
	std::vector<char *> pointers;
	for (std::string &argument : arguments) {
		pointers.push_back(argument.data());
	}
	pointers.push_back(nullptr);

	DescriptorBuffer errorBuffer(STDERR_FILENO);
	std::streambuf *const standardError = std::cerr.rdbuf(&errorBuffer);
	const int status = RunKintrellisView(argc, pointers.data());
	std::cerr.rdbuf(standardError);
	return status;
}
