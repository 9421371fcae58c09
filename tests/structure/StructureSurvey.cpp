// Prints what the structure check finds in each file named on the command
// line: the verdict, the count of findings by rule, and the first findings
// of each rule (--all: every finding). For looking at real files.
#include "StructureTestSupport.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

int main(int argc, char **argv) {
	bool all = false;
	size_t shown = 3;
	std::map<std::string, long long> total;
	for (int i = 1; i < argc; i++) {
		const std::string argument = argv[i];
		if (argument == "--all") {
			all = true;
			continue;
		}
		std::ifstream in(argument, std::ios::binary);
		if (!in) {
			std::cerr << "cannot read " << argument << "\n";
			return 2;
		}
		const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		const StructureTest::Checked checked = StructureTest::Check(text);
		std::map<std::string, std::vector<std::string>> byRule;
		for (const std::string &finding : checked.findings) {
			const size_t space = finding.find(' ');
			const size_t colon = finding.find(':', space);
			byRule[finding.substr(space + 1, colon - space - 1)].push_back(finding);
		}
		std::cout << argument << ": " << checked.verdict.text << ", " << checked.findings.size() << " findings\n";
		for (const auto &[rule, findings] : byRule) {
			total[rule] += static_cast<long long>(findings.size());
			std::cout << "  " << rule << " " << findings.size() << "\n";
			for (size_t k = 0; k < findings.size() && (all || k < shown); k++) {
				std::cout << "    " << findings[k] << "\n";
			}
		}
	}
	std::cout << "total:";
	for (const auto &[rule, count] : total) {
		std::cout << " " << rule << " " << count;
	}
	std::cout << "\n";
	return 0;
}
