#!/usr/bin/env bash
# Builds the benchmarks with release flags and runs them: Lex and Fold over
# generated documents of 1 MB to 200 MB beside the baselines of the same run,
# then a table of ratios. Extra arguments go to the benchmark program, e.g.
#   scripts/bench.sh --benchmark_filter=/8bit-LF-100MB/
# Needs about 3 GB of memory and a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target kintrellis_bench
exec build/bench/bench/kintrellis_bench \
	--benchmark_repetitions=5 \
	--benchmark_report_aggregates_only=true \
	--benchmark_min_time=0.3 \
	"$@"
