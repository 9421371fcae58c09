// The editor's calls into the plug-in, each run under the modal watcher so
// that a window the plug-in opens is seen, recorded and closed.
#pragma once

#include "FakeHost.h"
#include "ModalWatcher.h"

#include <string>

// setInfo with the fake host window, after setting the host's answers.
Modal::Outcome CallSetInfo(const HostAnswers &answers);
// beNotified with a notification whose header ends right at a guard page, so
// that reading past the header faults.
Modal::Outcome CallBeNotified(UINT code);
// The answers of a host that keeps its plug-in configuration in `directory`.
HostAnswers HostWithConfig(const std::wstring &directory);
// "nothing shown" or the captions and texts of what was.
std::string Shown(const Modal::Outcome &outcome);
