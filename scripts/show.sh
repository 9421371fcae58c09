#!/usr/bin/env bash
# Builds the lexer library and shows it colouring and folding a GEDCOM file in
# the terminal, loaded the way an editor loads it, then checking it. Optional
# argument: a file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh base
cmake --preset linux >/dev/null
cmake --build --preset linux -j"$(nproc)" >/dev/null
file=${1:-tests/examples/data/sample.ged}
build/linux/tools/kintrellis-view build/linux/lexer/libkintrellis.so "$file"
# Then what the checker finds in it: line shapes, cross-references, structures.
echo
echo "\$ kintrellis-view check $file"
build/linux/tools/kintrellis-view check "$file" || true
