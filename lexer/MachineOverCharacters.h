// The line machine over a multi-byte document, which is asked for one
// character at a time: the scanner's way through whole lines there.
#pragma once

#include "StyleCursor.h"

// Where the line machine left the scan.
enum class MachineEnd {
	StepDue,			// at the current character, whose step is still to run
	OnLastCharacter,	// at a line's last character, as if its step had just run
	OnNextLine,			// past it, as Advance would have moved on after that step
};

// Styles the line that begins at the cursor's current character, start,
// and ends at its line-end byte last, writing the styles from styles on:
// the caller has committed what comes before start and made room in the
// window's buffer for the line. Goes on, as Advance and the scanner would,
// into each following line that lies in the range and fits the buffer too.
// The cursor asks the document for the same characters, and for the same
// line starts, in the same order as the steps one character at a time.
// Leaves the cursor and the window where it stopped, tells how in end, and
// answers the machine's state there: before the current character when a
// step is due, else after it.
int MachineOverCharacters(StyleCursor &cursor, Sci_Position start, Sci_Position last, char *styles, MachineEnd &end) noexcept;
