#!/usr/bin/env bash
# Keeps the benchmarks compiling and running: builds the benchmark program of
# the bench preset and runs it briefly on the 1 MB documents. Timings are
# printed, never checked.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target kintrellis_bench
build/bench/bench/kintrellis_bench \
	--benchmark_filter='/(8bit-LF-1MB|UTF8-LF-1MB|CP932-CRLF-1MB)/' \
	--benchmark_min_time=0.05
