// The style definition file that the plug-in installs for the host: the bytes
// of Kintrellis.xml in this folder, compiled in by the build.
#pragma once

#include <cstddef>

// Length in bytes without the terminator; the file is written without it.
constexpr std::size_t styleFileTemplateLength = 1398;

extern const char styleFileTemplate[styleFileTemplateLength + 1];
