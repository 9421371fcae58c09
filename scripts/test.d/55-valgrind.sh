#!/usr/bin/env bash
# The engine's test programs under valgrind's memcheck, on the native build of
# the linux preset (the one the unit stage builds): an invalid read or write,
# a use of an uninitialised value or a definite leak fails the stage.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset linux
cmake --build --preset linux -j"$(nproc)"

programs=(
	tests/unit/kintrellis_unit_tests
	tests/strict/kintrellis_strict_tests
	tests/positions64/kintrellis_positions64_tests
	tests/examples/kintrellis_example_tests
)
failed=0
for program in "${programs[@]}"; do
	binary="build/linux/$program"
	if [ ! -x "$binary" ]; then
		echo "$program: not built"
		failed=1
		continue
	fi
	start=$(date +%s)
	if valgrind -q --error-exitcode=99 --track-origins=yes --leak-check=full \
		--show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
		"$binary" --gtest_brief=1; then
		echo "$program: clean under memcheck ($(( $(date +%s) - start )) s)"
	else
		echo "$program: FAILED under memcheck (exit $?)"
		failed=1
	fi
done
exit $failed
