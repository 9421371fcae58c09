// The style definition file that the plug-in installs for the host: the bytes
// of Kintrellis.xml in this folder, compiled in by the build.
#pragma once

#include <cstddef>

#include "StyleFileTemplateBytes.h"

// Length in bytes without the terminator; the file is written without it.
constexpr std::size_t styleFileTemplateLength = sizeof styleFileTemplate - 1;
