// The lines of a file up to the end of its header, held until the header
// has named the file's version (HEAD.GEDC.VERS) and its character set
// (HEAD.CHAR), so that they are checked by that version's rules. The header
// ends at the next line of level 0, at the file's end, or where it would go
// beyond what HeldLines holds.
#pragma once

#include "HeldLines.h"
#include "LineRecord.h"
#include "StandardVersion.h"

#include <string>

class HeaderLines {
public:
	void Start();
	// Holds the record, or answers false when the header ended before it
	// (the record is not held; the header stays ended).
	bool Take(const LineRecord &record);
	// The file ended within the header.
	void End() noexcept;
	bool Ended() const noexcept { return phase == Phase::Ended; }

	StructureVerdict Verdict(CheckedStandard asked) const;
	// As written, "" where HEAD has no CHAR.
	const std::string &CharsetName() const noexcept { return charsetName; }

	template <typename Visit>
	void Replay(Visit &&visit) const {
		held.Replay(visit);
	}
	void Clear() noexcept { held.Clear(); }

private:
	enum class Phase : unsigned char {
		BeforeHead,	// no line with a level and a tag yet
		InHead,		// the first such line was 0 HEAD
		Ended,
	};

	Phase phase = Phase::BeforeHead;
	VersionMissing missing = VersionMissing::NoHead;
	HeldLines held;
	bool inGedc = false;
	bool versionFound = false;
	std::string version;
	std::string charsetName;
};
