#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test stage in
# scripts/test.d/ in order. Each stage is a script that exits non-zero on
# failure; the last line counts the stages that passed and failed.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh || { echo "installing dependencies failed"; exit 1; }

passed=0
failed=0
failures=()
for stage in scripts/test.d/*.sh; do
	name=$(basename "$stage" .sh)
	echo "=== stage $name"
	start=$(date +%s)
	if bash "$stage"; then
		passed=$((passed + 1))
		echo "=== stage $name passed ($(( $(date +%s) - start )) s)"
	else
		failed=$((failed + 1))
		failures+=("$name")
		echo "=== stage $name FAILED ($(( $(date +%s) - start )) s)"
	fi
done

[ $failed -gt 0 ] && echo "failed stages: ${failures[*]}"
echo "stages: $passed passed, $failed failed"
[ $failed -eq 0 ]
