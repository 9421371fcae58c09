// Writes one generated document to a file, for timing inside a real host:
//   kintrellis_make_document latin1|utf8 MEGABYTES PATH
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GeneratedDocuments.h"

int main(int argc, char **argv) {
	if (argc != 4) {
		std::fprintf(stderr, "usage: %s latin1|utf8 MEGABYTES PATH\n", argv[0]);
		return 2;
	}
	using namespace GeneratedDocuments;
	const TextEncoding encoding = std::strcmp(argv[1], "utf8") == 0 ? TextEncoding::Utf8 : TextEncoding::Latin1;
	const std::size_t bytes = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10)) * 1000 * 1000;
	const std::string text = Realistic(bytes, encoding, LineEnd::Lf);
	std::FILE *file = std::fopen(argv[3], "wb");
	if (!file)
		return 1;
	const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
	return std::fclose(file) == 0 && written ? 0 : 1;
}
