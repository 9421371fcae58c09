// One line per check and a closing count, so a failure names itself in the
// stage's log and the stage can tell a run that ended early from one that
// finished.
#pragma once

#include <string>

namespace Report {

// Prints "ok   NAME" or "FAIL NAME: DETAIL" and counts the outcome.
bool Check(bool ok, const std::string &name, const std::string &detail = {});
// Prints a heading for the checks that follow.
void Section(const std::string &title);
// A note that is neither a pass nor a failure.
void Note(const std::string &text);
// Prints "N passed, N failed"; answers the number of failures.
int Summary();
int Failures();

}

// UTF-8 form of a wide text, for messages; control characters are escaped so
// that each check stays on one line.
std::string Narrow(const std::wstring &text);
std::string Escaped(const std::string &bytes);
std::wstring Widen(const std::string &text);
