// Checks the structure of GEDCOM files from their line records, one record
// at a time and in one pass: the header and the trailer, the levels, which
// tag may stand under which, how often, with which payload, the ids, the
// characters, and the records that pointers must name. The version that the
// header names (or the one asked for) decides the rules: GEDCOM 7.0's or
// 5.5.1's tables, or, for another version, only the rules of every version.
//
// The state is a stack of the open structures, each with the counts of its
// substructures that the tables limit, and the header's lines while the
// version is not known yet: nothing grows with the file.
#pragma once

#include "Finding.h"
#include "HeaderLines.h"
#include "LineRecord.h"
#include "StandardVersion.h"
#include "StructureTables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PointerTypes;

struct StructureOptions {
	// The standard whose rules apply whatever the file says (--as); None
	// for the version that the file names.
	CheckedStandard as = CheckedStandard::None;
};

class StructureCheck {
public:
	// Structures open deeper than this are not checked (the standards'
	// own nest a dozen deep at most).
	static constexpr size_t maxDepth = 256;

	// pointerTypes may be null: the pointers' types are then not followed.
	explicit StructureCheck(FindingReport &report, PointerTypes *pointerTypes = nullptr,
		StructureOptions options = {});

	// The file's next line.
	void Take(const LineRecord &record);
	// The file has ended: closes what is open and checks the trailer. The
	// next Take begins a new file.
	void Finish();
	// Which standard the file was checked against, or why not; known once
	// its header has ended, and kept after Finish until the next file.
	const StructureVerdict &Verdict() const noexcept { return verdict; }

private:
	// GEDCOM 7.0's pointer to nothing, which no record has as its id.
	static constexpr std::string_view voidPointer = "@VOID@";

	enum class Charset : unsigned char { Other, Utf8, Ascii };

	struct Frame {
		long long line;
		long long column;	// of the tag
		int level;
		unsigned short structure;
		bool checked;		// a structure of the tables, not an extension or a misplaced tag
		bool hasPayload;
		bool hasChild;
		bool missingUnlessContinued;
	};

	void Start();
	void Decide();
	void Check(const LineRecord &record);
	bool LevelRules(const LineRecord &record);
	void FileRules(const LineRecord &record, bool tagSound);
	void CheckWithoutTables(const LineRecord &record, bool tagSound);
	void LineRules(const LineRecord &record, std::string_view under, bool placed, bool tagSound);
	void CheckEncoding(const LineRecord &record, std::string_view under, bool placed);
	void Place(const LineRecord &record, bool tagSound);
	void RecordRules(const LineRecord &record);
	void NotAllowed(const LineRecord &record, unsigned short parent, std::string_view under);
	void Push(const LineRecord &record, unsigned short structure, bool checked);
	void Close();
	// The tag of a frame's structure; "" for the file and where not placed.
	std::string_view TagOf(size_t frame) const noexcept {
		return frames[frame].checked ? standard->structures[frames[frame].structure].tag : std::string_view();
	}
	void Report(FindingKind kind, long long line, long long column, std::string message);

	FindingReport &report;
	PointerTypes *pointerTypes;
	StructureOptions options;

	// The file's version, from its header.
	HeaderLines header;
	StructureVerdict verdict;
	const StructureTables::Standard *standard = nullptr;
	bool gedcom70 = false;
	Charset charset = Charset::Other;

	// The rules of the whole file.
	bool started = false;
	long long lastLine = 0;
	static constexpr int unknownLevel = -2;
	int previousLevel = unknownLevel;
	bool sawLevel = false;
	bool headDecided = false;
	bool headSeen = false;
	long long headLine = 0;
	long long trailerLine = 0;
	bool afterTrailerReported = false;
	bool encodingReported = false;

	// The open structures; frames[0] is the file.
	std::vector<Frame> frames;
	// countStride per frame: maxCounted rounded up to whole words, which
	// a push clears at once.
	std::unique_ptr<std::uint64_t[]> countWords;
	unsigned char *counts = nullptr;
	size_t countStride = 0;
	static constexpr int noLevel = -1;
	int overflowLevel = noLevel;	// lines deeper than this are beyond maxDepth
	int extensionLevel = noLevel;	// without tables: lines deeper are under an extension
};
