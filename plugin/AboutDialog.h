// The About dialog behind the plug-in's one menu command.
#pragma once

#include <windows.h>

// Runs the dialog modally over the host's main window.
void ShowAboutDialog() noexcept;

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
