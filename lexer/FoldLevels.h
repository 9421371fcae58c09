// A fold level as the editor keeps one per line and Fold writes it: the
// line's GEDCOM level number above a base, and a flag on a line that opens
// a fold. The tools and the tests read levels back with the same numbers.
#pragma once

namespace FoldLevels {

// The level of a line at GEDCOM level 0, and of every line before Fold has
// been there.
constexpr int base = 0x400;
// Set on a line that opens a fold over the deeper lines after it.
constexpr int headerFlag = 0x2000;
// The base and the level number, without the flags.
constexpr int numberMask = 0x0FFF;

// The GEDCOM level number that a fold level stands for.
constexpr int NumberOf(int level) noexcept {
	return (level & numberMask) - base;
}

// Fold reads at most two digits of a line's level.
constexpr int deepestNumber = 99;

// A level as Fold writes it: the base, a number from 0 to the deepest, and
// perhaps the header flag; no other bit.
constexpr bool IsFoldShape(int level) noexcept {
	const int number = (level & ~headerFlag) - base;
	return (level & ~(headerFlag | numberMask)) == 0 && number >= 0 && number <= deepestNumber;
}

}
