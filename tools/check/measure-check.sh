#!/usr/bin/env bash
# Speed and peak memory of "kintrellis-view check" on generated 100 MB GEDCOM
# files, against baselines measured in the same run: cat and wc -l over the
# file, reading it through the checker's own buffer, and one Lex of the whole
# file held in memory through the viewer's document.
#   bash tools/check/measure-check.sh [BUILD_DIR] [MEGABYTES]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/check-measure}
megabytes=${2:-100}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKINTRELLIS_BENCH=ON -DKINTRELLIS_TESTS=OFF >/dev/null
cmake --build "$build" --target kintrellis-view kintrellis-check-bench kintrellis_make_document kintrellis_lexer >/dev/null
library="$build/lexer/libkintrellis.so"
viewer="$build/tools/kintrellis-view"
bench="$build/tools/check/kintrellis-check-bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {
	local TIMEFORMAT=%R
	{ time "$@" >/dev/null 2>&1; } 2>&1
}

peak() {
	/usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1
}

for encoding in latin1 utf8; do
	file="$work/$encoding.ged"
	"$build/bench/kintrellis_make_document" "$encoding" "$megabytes" "$file"
	echo "== $encoding, $(stat -c %s "$file") bytes, $(wc -l <"$file") lines"
	cat "$file" >/dev/null
	echo "cat FILE > /dev/null            $(seconds cat "$file") s"
	echo "wc -l FILE                      $(seconds wc -l "$file") s"
	echo "kintrellis-view check --quiet   $(seconds "$viewer" check --quiet --library "$library" "$file") s"
	"$bench" "$library" "$file"
	echo "peak memory (max RSS, KiB): check $(peak "$viewer" check --quiet --library "$library" "$file")," \
		"whole-file Lex $(peak "$bench" "$library" "$file" whole)," \
		"read only $(peak "$bench" "$library" "$file" read)"
done
