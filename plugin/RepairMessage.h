// The warning that tells the user how to repair the installation by hand when
// the style definition file could not be written completely.
#pragma once

#include <cstddef>

#include "TextUnit.h"

// Where the package keeps its copy of the style file, below the folder that
// holds the plug-ins' own folders.
extern const TextUnit repairSourceRelativePath[];
extern const TextUnit repairMessageCaption[];

constexpr std::size_t repairMessageCapacity = 1024;

// Formats the message from the path to copy from and the path to copy to; both
// are shown as they are, spaces included. Answers what FormatBounded answers.
int FormatRepairMessage(TextUnit *buffer, std::size_t capacity, const TextUnit *repairSourcePath,
	const TextUnit *styleFilePath) noexcept;
