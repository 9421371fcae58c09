#!/usr/bin/env bash
# Times a full colouring inside the real Notepad++ (under Wine, on an Xvfb
# display of its own), as a user meets it: clear the document's styles, then
# colourise it from 0 to the end, which is what Notepad++ does when it opens
# a file or changes its language. A generated 8-bit and a UTF-8 GEDCOM
# document each open as GEDCOM, in our lexer, and are timed with it and then,
# on the same buffer, with Notepad++'s props, yaml and cpp lexers; ours runs
# once more at the end to show how far the machine drifted in between.
# Prints seconds, MB/s and each lexer's time over ours: above 1 means ours is
# faster. Nothing is asserted about the times; a run fails only when
# Notepad++ does not open the document as GEDCOM or a colouring leaves styles
# or fold levels unset.
#
#   scripts/npp-timing.sh [MEGABYTES]     (default 50)
#
# Settings:
#   KINTRELLIS_NOTEPADPP  a portable 64-bit Notepad++ (else ../shared/npp beside the checkout)
#   NPP_TIMING_RUNS       colourings per lexer, the fastest counts (default 5)
#   NPP_TIMING_PACKAGE    an x64 package to time instead of the one built here,
#                         e.g. that of an earlier commit
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
megabytes=${1:-50}
runs=${NPP_TIMING_RUNS:-5}
case "$megabytes$runs" in
*[!0-9]*) echo "usage: scripts/npp-timing.sh [MEGABYTES] (whole numbers; NPP_TIMING_RUNS too)" >&2; exit 2 ;;
esac

source tests/npp/npp-session.sh
npp_source_found || { echo "no Notepad++ at $NPP_SOURCE (set KINTRELLIS_NOTEPADPP)" >&2; exit 1; }

cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j"$(nproc)" >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target kintrellis_make_document >/dev/null

# The timing program talks to Notepad++ through the probe's window code.
timing=$top/build/npp-timing/kintrellis_npp_timing.exe
mkdir -p "$(dirname "$timing")"
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Wpedantic -Werror -static \
	-DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -I tests/npp/probe \
	-o "$timing" scripts/npp-timing/NppTiming.cpp tests/npp/probe/NppWindows.cpp

npp_session_start
package=${NPP_TIMING_PACKAGE:-$NPP_PACKAGE}
folder=$(npp_install timing "$package")
# The style file's folder, which a portable Notepad++ does not create and
# which earlier builds of the plug-in need.
mkdir -p "$folder/plugins/Config"
echo "Package: $(basename "$package"), SHA-256 $(sha256sum "$package" | cut -c1-16)..."

results=$NPP_SCRATCH/results.txt
: >"$results"
for encoding in latin1 utf8; do
	document=$NPP_SCRATCH/family-$encoding.ged
	build/bench/bench/kintrellis_make_document "$encoding" "$megabytes" "$document"
	opened=$(npp_open timing "$document") || { echo "Notepad++ did not start: $opened" >&2; exit 1; }
	if ! "$NPP_WINE" "$timing" "$runs" "$(stat -c %s "$document")" >"$NPP_SCRATCH/$encoding.txt" 2>&1; then
		cat "$NPP_SCRATCH/$encoding.txt" >&2
		exit 1
	fi
	sed "s/^/$encoding /" "$NPP_SCRATCH/$encoding.txt" >>"$results"
	closed=$(npp_close) || { echo "Notepad++ did not close: $closed" >&2; exit 1; }
	rm -f "$document"
done

echo "Clear, then colourise (0, -1), of a $megabytes MB GEDCOM document in Notepad++ under Wine, fastest of $runs:"
awk '
	function name(encoding) { return encoding == "latin1" ? "8-bit" : "UTF-8" }
	$2 == "document" { bytes[$1] = $3; codePage[$1] = $4; lines[$1] = $5; order[++documents] = $1 }
	$2 == "roundtrip" { roundTrip[$1] = $3 }
	$2 == "lexer" {
		n = ++count[$1]
		lexer[$1, n] = $3; seconds[$1, n] = $5; clear[$1, n] = $6; styles[$1, n] = $7; headers[$1, n] = $8
	}
	END {
		for (d = 1; d <= documents; d++) {
			e = order[d]; last = count[e]
			ours[e] = seconds[e, 1] < seconds[e, last] ? seconds[e, 1] : seconds[e, last]
			printf "\n%s, %d bytes, %d lines, code page %d; round trip of two empty messages %.3f ms\n",
				name(e), bytes[e], lines[e], codePage[e], roundTrip[e] * 1000
			printf "  %-8s %9s %8s %10s %10s  %-12s %s\n", "lexer", "seconds", "MB/s", "over ours", "clear (s)", "styles != 0", "fold headers"
			for (i = 1; i <= last; i++)
				printf "  %-8s %9.3f %8.1f %10.2f %10.3f  %-12s %s\n", lexer[e, i], seconds[e, i],
					bytes[e] / seconds[e, i] / 1e6, seconds[e, i] / ours[e], clear[e, i], styles[e, i], headers[e, i]
		}
		printf "\nOurs is the faster of the two GEDCOM runs; \"over ours\" is each time over it.\n"
		printf "\n| document | Kintrellis | props | yaml | cpp |\n|---|---|---|---|---|\n"
		for (d = 1; d <= documents; d++) {
			e = order[d]
			printf "| %d MB %s | %.3f s |", bytes[e] / 1e6 + 0.5, name(e), ours[e]
			for (i = 2; i < count[e]; i++)
				printf " %.3f s (%.2f) |", seconds[e, i], seconds[e, i] / ours[e]
			printf "\n"
		}
	}' "$results"
