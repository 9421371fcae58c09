#!/usr/bin/env bash
# Refreshes the README's pictures from the current sources, in one command:
#   docs/images/npp-coloured.png            the real Notepad++ with the sample file
#   docs/images/npp-folded.png              the same with its records folded (Fold All)
#   docs/images/npp-about.png               Plugins > Kintrellis > About... over it
#   docs/images/npp-style-configurator.png  the Style Configurator on GEDCOM
#   docs/images/npp-tag-list.png            the tag list while typing "1 BA" (extras\autoCompletion)
#   docs/images/npp-call-tip.png            the call tip of "1 FAMC @"
#   docs/images/npp-function-list.png       the Function List of the sample (extras\functionList)
#   docs/images/npp-dark.png                Notepad++'s dark mode with Kintrellis-dark.xml
#   docs/images/scite-gedcom.png            SciTE with the Linux lexer library
# Builds the x64 package and the lexer library, lays out the Notepad++ of
# ../shared/npp (or $KINTRELLIS_NOTEPADPP) with the package in a fresh Wine
# prefix on an X server of its own (tests/npp/npp-session.sh), drives it with
# the keyboard, and runs SciTE on the same screen. Takes a few minutes.
# Optional argument: the GEDCOM file to show (default: the README's sample).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sample=$(realpath "${1:-$top/tests/examples/data/sample.ged}")
cd "$top"

# The picture tools are listed beside the scripts, not in scripts/deps/, so
# that the test run does not install them.
bash scripts/install-deps.sh base ../screenshots/packages

source tests/npp/npp-session.sh
npp_source_found || { echo "no Notepad++ at $NPP_SOURCE (set KINTRELLIS_NOTEPADPP)" >&2; exit 1; }

build="$top/build/screenshots"
cmake --preset linux -B "$build/linux" -DKINTRELLIS_TESTS=OFF >/dev/null
cmake --build "$build/linux" --target kintrellis_lexer -j"$(nproc)" >/dev/null
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j"$(nproc)" >/dev/null
helper="$build/kintrellis_screenshot_helper.exe"
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Wpedantic -Werror -static -municode \
	-DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -I tests/npp/probe \
	-o "$helper" scripts/screenshots/ScreenshotHelper.cpp tests/npp/probe/NppWindows.cpp

npp_session_start
source scripts/screenshots/notepadpp.sh
mkdir -p docs/images
photographNotepadpp "$helper" "$sample" "$top/docs/images"
bash scripts/screenshots/scite.sh "$NPP_SCRATCH" "$build/linux/lexer/libkintrellis.so" \
	"$NPP_SCRATCH/Kintrellis.xml" "$sample" "$top/docs/images/scite-gedcom.png"
ls -l docs/images/npp-*.png docs/images/scite-gedcom.png
