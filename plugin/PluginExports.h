// The six functions through which Notepad++ drives a plug-in.
#pragma once

#include "NppPluginInterface.h"

// C linkage keeps the exported names unmangled, so that a GetProcAddress lookup by plain name,
// such as "setInfo", finds them; each declaration below carries the macro.
#define KINTRELLIS_PLUGIN_EXPORT extern "C" __declspec(dllexport)

KINTRELLIS_PLUGIN_EXPORT void setInfo(NppData data) noexcept;
KINTRELLIS_PLUGIN_EXPORT const wchar_t *getName() noexcept;
KINTRELLIS_PLUGIN_EXPORT FuncItem *getFuncsArray(int *count) noexcept;
KINTRELLIS_PLUGIN_EXPORT void beNotified(SCNotification *notification) noexcept;
KINTRELLIS_PLUGIN_EXPORT LRESULT messageProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
KINTRELLIS_PLUGIN_EXPORT BOOL isUnicode() noexcept;
