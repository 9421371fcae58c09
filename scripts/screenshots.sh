#!/usr/bin/env bash
# Refreshes the README's pictures from the current sources, in one command:
#   docs/images/scite-gedcom.png  SciTE colouring and folding a GEDCOM file
#                                 with the Linux lexer library
#   docs/images/about-dialog.png  the plug-in's About dialog under Wine
# Builds what it shows in build/screenshots/, then runs both hosts in an X
# server of its own (Xvfb). Takes a few minutes, mostly Wine's first start.
# Optional argument: the GEDCOM file to show (default: the README's sample).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sample=$(realpath "${1:-$top/tests/examples/data/sample.ged}")
cd "$top"

# The picture tools are listed beside the helpers, not in scripts/deps/, so
# that the test run does not install them.
bash scripts/install-deps.sh base ../screenshots/packages

build="$top/build/screenshots"
cmake --preset linux -B "$build/linux" -DKINTRELLIS_TESTS=OFF >/dev/null
cmake --build "$build/linux" --target kintrellis_lexer -j"$(nproc)" >/dev/null
cmake --preset windows-x64 -B "$build/windows-x64" -DKINTRELLIS_TESTS=OFF >/dev/null
cmake --build "$build/windows-x64" -j"$(nproc)" >/dev/null

# The stand-in editor that opens the About dialog.
host="$build/about-host"
mkdir -p "$host"
x86_64-w64-mingw32-windres -I scripts/screenshots scripts/screenshots/AboutHost.rc -O coff -o "$host/AboutHost.res"
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Wpedantic -Werror -municode -static \
	-o "$host/AboutHost.exe" scripts/screenshots/AboutHost.cpp "$host/AboutHost.res" -lcomctl32

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p docs/images
timeout 600 xvfb-run -a -s "-screen 0 1024x1024x24" \
	bash scripts/screenshots/capture.sh "$scratch" \
	"$build/linux/lexer/libkintrellis.so" "$build/windows-x64/plugin/Kintrellis.dll" \
	"$host/AboutHost.exe" "$sample" "$top/docs/images"
ls -l docs/images/scite-gedcom.png docs/images/about-dialog.png
