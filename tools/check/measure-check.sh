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

# The structure checks, against check --no-structure on the same file, in
# turn on one core: GEDCOM 7.0 and 5.5.1 files made of the corpus's records
# with fresh ids, when the shared corpus is there.
corpus=${KINTRELLIS_CORPUS_DIR:-../shared/corpus}
if [ -d "$corpus/gedcom7-test-files" ]; then
	make_files=tools/structure/make-structure-bench-files.py
	python3 "$make_files" "$megabytes" "$work/big70.ged" "$corpus"/gedcom7-test-files/7/*.ged
	python3 "$make_files" "$megabytes" "$work/big551.ged" "$corpus/gramps/sample.ged" \
		"$corpus"/gedcom7-test-files/5/{notes-1,pedi-1,rela_1,sour-1,xref-case,enum-ext,lang-all,date-dual-valid}.ged
	core=$(( $(nproc) - 1 ))
	for file in "$work/big70.ged" "$work/big551.ged"; do
		with=() without=()
		for round in 1 2 3 4 5; do
			# Findings end check with 1: the time is wanted all the same.
			with+=("$(seconds taskset -c "$core" "$viewer" check --quiet --library "$library" "$file" || true)")
			without+=("$(seconds taskset -c "$core" "$viewer" check --quiet --no-structure --library "$library" "$file" || true)")
		done
		median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
		echo "== $(basename "$file"), $(stat -c %s "$file") bytes:" \
			"check $(median "${with[@]}") s, check --no-structure $(median "${without[@]}") s (medians of five, in turn)," \
			"peak memory $(peak "$viewer" check --quiet --library "$library" "$file") KiB" \
			"and $(peak "$viewer" check --quiet --no-structure --library "$library" "$file") KiB"
	done
fi
