#!/usr/bin/env bash
# Real-host test: Debian's SciTE loads the Linux lexer library and styles and
# folds every example file, as an 8-bit and as a UTF-8 editor; the results
# must equal the expected files beside the examples. Reuses build/linux when
# an earlier stage built it.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset linux >/dev/null
cmake --build --preset linux -j"$(nproc)" --target kintrellis_lexer
bash scripts/check-exports.sh build/linux/lexer/libkintrellis.so
python3 tests/scite/run-scite-test.py build/linux/lexer/libkintrellis.so build/linux/scite-results \
	tests/examples/data tests/examples/corpus
