/*
 * Runs the lines of a file through a small state machine that picks the version and character set
 * out of the header while holding each line for replay.
 */
#include "HeaderLines.h"

#include "SoundFields.h"

void HeaderLines::Start() {
	phase = Phase::BeforeHead;
	missing = VersionMissing::NoHead;
	held.Clear();
	inGedc = versionFound = false;
	version.clear();
	charsetName.clear();
}

bool HeaderLines::Take(const LineRecord &record) {
	if (phase == Phase::Ended) {
		return false;
	}
	const bool tagSound = SoundFields::Tag(record);
	if (phase == Phase::BeforeHead) {
		if (SoundFields::Level(record) && tagSound) {
			if (record.levelNumber != 0 || record.tag != "HEAD") {
				phase = Phase::Ended;
				return false;
			}
			phase = Phase::InHead;
			missing = VersionMissing::NoVersion;
		}
	} else if (record.levelNumber == 0) {
		phase = Phase::Ended;
		return false;
	} else if (record.levelNumber == 1) {
		// Set anew at each level 1 line, so after 1 SOUR a 2 VERS is passed over, while after 1
		// GEDC it gives the version.
		inGedc = tagSound && record.tag == "GEDC";
		if (tagSound && record.tag == "CHAR" && charsetName.empty() && SoundFields::Payload(record)) {
			charsetName.assign(record.payload);
		}
	} else if (record.levelNumber == 2 && inGedc && tagSound && record.tag == "VERS" && !versionFound &&
		record.payloadKind == PayloadKind::Text && SoundFields::Payload(record)) {
		version.assign(record.payload);
		versionFound = true;
	}
	if (!held.Hold(record)) {
		// Full before any HEAD, the reason stays NoHead; the refused record is left to the caller.
		if (phase == Phase::InHead) {
			missing = VersionMissing::BeyondHeldLines;
		}
		phase = Phase::Ended;
		return false;
	}
	return true;
}

void HeaderLines::End() noexcept {
	phase = Phase::Ended;
}

StructureVerdict HeaderLines::Verdict(CheckedStandard asked) const {
	return VerdictOf(asked, versionFound, version, missing);
}
