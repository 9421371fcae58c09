#!/usr/bin/env bash
# Each libFuzzer target for a bounded time (FUZZ_SECONDS, default 60) from the
# committed corpus. The fuzzer works on a copy, so nothing is written into the
# repository. A crash, a sanitizer report, a broken invariant, a leak or a
# timeout fails the stage; the input that shows it is printed in base64.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-60}
targets=(fuzz_lex_ranges fuzz_fold_ranges fuzz_lines fuzz_line_machine fuzz_stream)

cmake --preset fuzz
cmake --build --preset fuzz -j"$(nproc)" --target fuzz_targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r fuzz/corpus/seeds "$work/seeds"

failed=0
for target in "${targets[@]}"; do
	mkdir -p "$work/$target"
	[ -d "fuzz/corpus/$target" ] && cp -r "fuzz/corpus/$target/." "$work/$target/"
	log="$work/$target.log"
	status=0
	build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=6000 \
		-dict=fuzz/gedcom.dict -print_final_stats=1 -artifact_prefix="$work/$target-" \
		"$work/$target" "$work/seeds" >"$log" 2>&1 || status=$?
	summary=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
	if [ "$status" -ne 0 ] || [ -z "$summary" ]; then
		failed=1
		echo "$target FAILED (exit $status)"
		tail -60 "$log"
		for artifact in "$work/$target"-*; do
			[ -e "$artifact" ] || continue
			echo "input $(basename "$artifact") in base64:"
			base64 -w 0 "$artifact" | head -c 20000
			echo
		done
	else
		# "#executions DONE cov: edges ft: features ...", as libFuzzer prints it.
		echo "$target: $(echo "$summary" | tr -s ' \t' ' ')"
	fi
done
exit $failed
