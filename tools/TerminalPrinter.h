// Prints a lexed and folded document to a terminal: a fold column, the line
// number and the text in its style colours (24-bit ANSI), or plain.
#pragma once

#include "MemoryDocument.h"

#include <ostream>

struct PrintSummary {
	Sci_Position unknownStyles = 0; // positions whose style is not one of the nine
};

PrintSummary PrintDocument(const MemoryDocument &document, bool colour, std::ostream &out);
