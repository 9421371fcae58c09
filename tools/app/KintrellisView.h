// The whole of kintrellis-view, both modes, for the program's entry point:
// main on POSIX (ProgramEntryPosix.cpp), wmain on Windows
// (ProgramEntryWindows.cpp), which hands the arguments over as UTF-8.
#pragma once

// Answers the exit status.
int RunKintrellisView(int argc, char **argv);
