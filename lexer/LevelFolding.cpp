// Fold: each line opens a fold over the deeper lines that follow it, by the
// GEDCOM level number at the start of each line.
#include "GedcomLineLexer.h"

#include "DocumentWindow.h"
#include "FoldLevels.h"
#include "GedcomLineRules.h"

namespace {

constexpr int topLevelHeader = FoldLevels::base | FoldLevels::headerFlag;
// Reading a stored level back: drops the base bit and the flags.
constexpr int storedLevelNumberMask = FoldLevels::numberMask & ~FoldLevels::base;

}

void SCI_METHOD GedcomLineLexer::Fold(Sci_PositionU startPos, Sci_Position lengthDoc, int, IDocument *pAccess) noexcept {
	if (!pAccess)
		return;
	DocumentWindow window(*pAccess);
	const Sci_PositionU end = startPos + static_cast<Sci_PositionU>(lengthDoc);
	Sci_Position line = pAccess->LineFromPosition(static_cast<Sci_Position>(startPos));
	int previousLevelNumber = line > 0 ? (pAccess->GetLevel(line - 1) & storedLevelNumberMask) : 0;
	// Not cleared at a line end: a line without a digit keeps the number of
	// the line before it.
	int levelNumber = 0;
	bool digitSeen = false;
	int currentByte = window.CharAt(static_cast<Sci_Position>(startPos), ' ');
	if (startPos >= end)
		return;
	// Past the document every byte reads as a space, which neither ends a
	// line nor is a digit, so the walk stops at the document's end.
	const Sci_PositionU documentEnd = static_cast<Sci_PositionU>(window.documentLength);
	const Sci_PositionU lastPosition = end < documentEnd ? end : documentEnd;
	// A byte that neither ends a line nor, before the line's first digit, is
	// a digit changes nothing; inside the window such bytes are passed over
	// without a read each, and the window refills where the reads would.
	const auto changesNothing = [&digitSeen](int byte) {
		return byte != '\n' && byte != '\r' && (digitSeen || !GedcomLineRules::IsDigit(byte));
	};
	const unsigned char *bytes = reinterpret_cast<const unsigned char *>(window.readBuffer);
	for (Sci_PositionU p = startPos + 1; p <= lastPosition; p++) {
		const Sci_Position at = static_cast<Sci_Position>(p);
		if (changesNothing(currentByte) && at >= window.windowStart && at < window.windowEnd) {
			const Sci_Position stop = static_cast<Sci_Position>(lastPosition) < window.windowEnd - 1 ?
				static_cast<Sci_Position>(lastPosition) : window.windowEnd - 1;
			Sci_Position next = at;
			do {
				currentByte = bytes[next - window.windowStart];
				next++;
			} while (next <= stop && changesNothing(currentByte));
			p = static_cast<Sci_PositionU>(next);
			if (p > lastPosition)
				break;
		}
		const int nextByte = window.CharAt(static_cast<Sci_Position>(p), ' ');
		const bool endsLine = currentByte == '\n' || (currentByte == '\r' && nextByte != '\n');
		if (!digitSeen && GedcomLineRules::IsDigit(currentByte)) {
			levelNumber = currentByte - '0';
			if (GedcomLineRules::IsDigit(nextByte))
				levelNumber = levelNumber * 10 + (nextByte - '0');
			digitSeen = true;
		}
		if (endsLine) {
			if (levelNumber == 0) {
				pAccess->SetLevel(line, topLevelHeader);
			} else if (levelNumber > previousLevelNumber) {
				if (line >= 1)
					pAccess->SetLevel(line - 1, previousLevelNumber | topLevelHeader);
				pAccess->SetLevel(line, levelNumber | FoldLevels::base);
			} else {
				pAccess->SetLevel(line, levelNumber | FoldLevels::base);
			}
			line++;
			previousLevelNumber = levelNumber;
			digitSeen = false;
		}
		currentByte = nextByte;
	}
}
