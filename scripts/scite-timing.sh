#!/usr/bin/env bash
# Times a full colouring of one generated GEDCOM document inside SciTE (under
# Xvfb) with our lexer library and, on copies of the same file in the same
# run, with Lexilla's built-in props, yaml and cpp lexers, and prints the
# ratios. A ratio is their time over ours: above 1 means ours is faster.
#   scripts/scite-timing.sh [MEGABYTES]     (default 50)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
megabytes=${1:-50}

cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target kintrellis_lexer kintrellis_make_document >/dev/null
library="$top/build/bench/lexer/libkintrellis.so"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
build/bench/bench/kintrellis_make_document latin1 "$megabytes" "$work/family.ged"
# The same bytes under names that map to the other lexers; ours comes first
# and once more at the end, to show how far the machine drifted in between.
for extension in tprops tyaml tcpp; do
	cp "$work/family.ged" "$work/family.$extension"
done
cp "$work/family.ged" "$work/family-again.ged"

HOME="$work/home" timeout 900 xvfb-run -a scite \
	-check.if.already.open=0 -save.session=0 -save.recent=0 \
	-file.size.large=2000000000 -file.size.no.styles=2000000000 \
	-code.page=0 -fold=1 \
	"-lexilla.path=.;$library" \
	'-lexer.*.ged=GEDCOM' '-lexer.*.tprops=props' '-lexer.*.tyaml=yaml' '-lexer.*.tcpp=cpp' \
	"-ext.lua.startup.script=$top/scripts/scite-timing.lua" \
	"-kintrellis.timing.out=$work/timing.txt" \
	"$work/family.ged" "$work/family.tprops" "$work/family.tyaml" "$work/family.tcpp" "$work/family-again.ged" \
	>"$work/scite.log" 2>&1 || true

if [ ! -s "$work/timing.txt" ]; then
	echo "SciTE wrote no timings" >&2
	cat "$work/scite.log" >&2
	exit 1
fi

echo "Colourise(0, -1) of a $megabytes MB GEDCOM document in SciTE, fastest of 3 (os.clock):"
awk '
	{ file[NR] = $1; bytes[NR] = $2; lexer[NR] = $3; seconds[NR] = $4 }
	END {
		ours = seconds[1]
		if (seconds[5] < ours) ours = seconds[5]
		for (i = 1; i <= NR; i++)
			printf "  %-18s %-8s %9.3f s  %7.1f MB/s\n", file[i], lexer[i], seconds[i], bytes[i] / seconds[i] / 1e6
		printf "Ratios, their time over ours (ours = the faster of the two GEDCOM runs, %.3f s):\n", ours
		for (i = 2; i <= 4; i++)
			printf "  %-8s %6.2f\n", lexer[i], seconds[i] / ours
		printf "Goal: ours no slower than cpp: %s\n", ((seconds[4] / ours) >= 1) ? "met" : "not met"
	}' "$work/timing.txt"
