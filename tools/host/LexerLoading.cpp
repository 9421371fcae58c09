#include "LexerLoading.h"

#include "LibraryChoice.h"
#include "QuotedNames.h"
#include "TerminalText.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Enough of a file's start for its ELF header, or for the DOS header of a PE
// image and the COFF header that it points to, which linkers put close by.
constexpr size_t libraryHeaderSize = 4096;

unsigned int LittleEndian(const unsigned char *bytes, size_t count) noexcept {
	unsigned int value = 0;
	for (size_t index = count; index-- > 0;) {
		value = value << 8 | bytes[index];
	}
	return value;
}

bool IsElfSharedObject(const unsigned char *bytes, size_t length) noexcept {
	constexpr size_t typeOffset = 16;
	constexpr unsigned int sharedObjectType = 3;
	constexpr unsigned char bigEndianData = 2;
	if (length < typeOffset + 2 || bytes[0] != 0x7F || bytes[1] != 'E' || bytes[2] != 'L' || bytes[3] != 'F') {
		return false;
	}
	const unsigned char *const type = bytes + typeOffset;
	const unsigned int value = bytes[5] == bigEndianData ? type[0] * 256u + type[1] : LittleEndian(type, 2);
	return value == sharedObjectType;
}

bool IsPeDll(const unsigned char *bytes, size_t length) noexcept {
	constexpr size_t headerPointerOffset = 0x3C;
	// The characteristics follow the signature and the first six fields of the COFF header.
	constexpr size_t characteristicsOffset = 22;
	constexpr unsigned int dllFlag = 0x2000;
	if (length < headerPointerOffset + 4 || bytes[0] != 'M' || bytes[1] != 'Z') {
		return false;
	}
	const size_t header = LittleEndian(bytes + headerPointerOffset, 4);
	if (header > length || length - header < characteristicsOffset + 2) {
		return false;
	}
	const unsigned char *const pe = bytes + header;
	return pe[0] == 'P' && pe[1] == 'E' && pe[2] == 0 && pe[3] == 0 &&
		(LittleEndian(pe + characteristicsOffset, 2) & dllFlag) != 0;
}

// dlerror and LexerLibrary begin a reason with the path as loaded (a bare
// name with "./" before it); the message names it quoted instead.
std::string LoadFailure(const std::string &path, const std::string &reason) {
	for (const std::string &loaded : {path, "./" + path}) {
		if (reason.size() > loaded.size() + 1 && reason.compare(0, loaded.size(), loaded) == 0) {
			const std::string rest = TerminalText::Shown(reason.substr(loaded.size() + 1));
			if (reason[loaded.size()] == ':') {
				return "cannot load " + Quoted(path) + ":" + rest;
			}
			if (reason[loaded.size()] == ' ') {
				return Quoted(path) + " " + rest;
			}
		}
	}
	return "cannot load " + Quoted(path) + ": " + TerminalText::Shown(reason);
}

}

OwnedLexer LoadGedcomLexer(LexerLibrary &library, const std::string &path, std::string &error) {
	if (!library.Load(path)) {
		error = LoadFailure(path, library.Error()) + "; " + LibraryChoiceText::ways;
		return nullptr;
	}
	OwnedLexer lexer(library.Create(gedcomLexerName));
	if (!lexer) {
		std::string offered;
		for (const std::string &name : library.LexerNames()) {
			offered += " \"" + TerminalText::Shown(name) + "\"";
		}
		error = Quoted(path) + " offers no lexer named " + gedcomLexerName + " (it offers" +
			(offered.empty() ? std::string(" none") : offered) + "); " + LibraryChoiceText::ways;
	}
	return lexer;
}

bool IsSharedLibraryFile(const std::string &path) {
	std::error_code failure;
	// The name is UTF-8, which a path takes as such on every platform.
	const std::filesystem::path file = std::filesystem::u8path(path);
	if (!std::filesystem::is_regular_file(file, failure)) {
		return false;
	}
	std::ifstream input(file, std::ios::binary);
	unsigned char bytes[libraryHeaderSize];
	input.read(reinterpret_cast<char *>(bytes), sizeof(bytes));
	const size_t length = static_cast<size_t>(input.gcount());
	return IsElfSharedObject(bytes, length) || IsPeDll(bytes, length);
}
