// The Linux side of the fuzz-corpus comparison: runs every case of every
// corpus input against the Linux lexer library, loaded the way a Lexilla host
// loads it, and writes one line per case for the Windows host program:
//
//     RELATIVE-PATH<TAB>CASE<TAB>DIGEST VIOLATIONS LENGTH
//
// kintrellis_fuzz_reference LIBRARY CORPUS-FOLDER OUTPUT-FILE
#include "FuzzCases.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char **argv) {
	if (argc != 4) {
		std::cerr << "usage: kintrellis_fuzz_reference LIBRARY CORPUS-FOLDER OUTPUT-FILE\n";
		return 2;
	}
	void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
	if (!library) {
		std::cerr << "cannot load " << argv[1] << ": " << dlerror() << "\n";
		return 1;
	}
	using CreateLexerFunction = ILexer5 *(*)(const char *);
	const auto createLexer = reinterpret_cast<CreateLexerFunction>(dlsym(library, "CreateLexer"));
	ILexer5 *lexer = createLexer ? createLexer("GEDCOM") : nullptr;
	if (!lexer) {
		std::cerr << "the library made no GEDCOM lexer\n";
		return 1;
	}

	// Inputs are the files in the corpus's sub-folders; its own notes and
	// licences at the top are not.
	const fs::path corpus = argv[2];
	std::vector<std::string> inputs;
	for (const fs::directory_entry &entry : fs::recursive_directory_iterator(corpus))
		if (entry.is_regular_file() && entry.path().parent_path() != corpus)
			inputs.push_back(fs::relative(entry.path(), corpus).generic_string());
	std::sort(inputs.begin(), inputs.end());

	std::ofstream output(argv[3], std::ios::binary);
	unsigned cases = 0;
	const unsigned casesPerInput = FuzzCases::CasesPerInput(inputs.size());
	for (const std::string &input : inputs) {
		std::ifstream file(corpus / input, std::ios::binary);
		const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
		for (unsigned number = 0; number < casesPerInput; ++number) {
			output << input << '\t' << number << '\t' << FuzzCases::Format(FuzzCases::Run(lexer, bytes, number)) << '\n';
			++cases;
		}
	}
	lexer->Release();
	std::cout << cases << " cases from " << inputs.size() << " inputs\n";
	return output ? 0 : 1;
}
