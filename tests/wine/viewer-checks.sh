#!/usr/bin/env bash
# kintrellis-view.exe under Wine, run as the release package holds it (beside
# Kintrellis.dll, unpacked as Plugins Admin unpacks it), against the Linux
# tool: the same arguments from the same folder must give the same bytes on
# standard output and the same exit status. Run by run-host.sh in its prefix.
#
#   tests/wine/viewer-checks.sh WINE PACKAGE LINUX_VIEWER SCRATCH
#
# WINE is the loader for the package's architecture, with WINEPREFIX and
# the rest of Wine's environment set. Exits non-zero when any check fails.
set -uo pipefail
wine=$1 package=$(realpath "$2") linuxViewer=$(realpath "$3")
mkdir -p "$4"
scratch=$(cd "$4" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
checks=0

check() {
	checks=$((checks + 1))
	if [ "$2" = yes ]; then
		echo "ok    $1"
	else
		echo "FAIL  $1${3:+: $3}"
		failures=$((failures + 1))
	fi
}

windows_path() {
	printf 'Z:%s' "${1//\//\\}"
}

folder=$scratch/plugins/Kintrellis
mkdir -p "$folder" "$scratch/alone" "$scratch/out"
unzip -q -o "$package" -d "$folder"
exe=$folder/kintrellis-view.exe
cp "$exe" "$scratch/alone/"

# Runs one command line in the current folder with both tools, each with
# its standard output and error in files of its own, and checks that the
# output and the exit status agree. The file names are relative, so that the
# findings name them alike. INPUT names a file for standard input and PIPE=1
# sends standard output through a pipe; both stay set for one call only.
# Leaves the Windows side's exit status in windowsStatus.
compare() {
	local name=$1 description=$2 windowsExe=$3
	shift 3
	local out=$scratch/out/$name input=${INPUT:-/dev/null}
	"$linuxViewer" "$@" <"$input" >"$out.linux" 2>"$out.linux.err"
	local linuxStatus=$?
	if [ "${PIPE:-0}" = 1 ]; then
		"$wine" "$windowsExe" "$@" <"$input" 2>"$out.windows.err" | cat >"$out.windows"
		windowsStatus=${PIPESTATUS[0]}
	else
		"$wine" "$windowsExe" "$@" <"$input" >"$out.windows" 2>"$out.windows.err"
		windowsStatus=$?
	fi
	if [ $linuxStatus -ne $windowsStatus ]; then
		check "$description" no "exit status $windowsStatus, on Linux $linuxStatus"
	elif ! cmp -s "$out.linux" "$out.windows"; then
		check "$description" no "output differs: $(cmp "$out.linux" "$out.windows" 2>&1 | head -n 1)"
	else
		check "$description (exit $windowsStatus, $(wc -c <"$out.windows") bytes)" yes
	fi
}

# Checks that a file holds a line that matches pattern, and shows the first.
holds() {
	local description=$1 pattern=$2 file=$3
	if grep -q -- "$pattern" "$file"; then
		# A console's line carries its cursor sequences and CR.
		check "$description: $(grep -m 1 -- "$pattern" "$file" | sed 's/\x1b\[[0-9;?]*[A-Za-z]\?//g' | tr -d '\r')" yes
	else
		check "$description" no "$(head -c 300 "$file")"
	fi
}

cd "$top"
mapfile -t examples < <(find tests/examples tests/check/data -name '*.ged' | LC_ALL=C sort)

compare version "--version" "$exe" --version
holds "--version names the program and version" '^kintrellis-view [0-9.]*$' "$scratch/out/version.windows"
compare examples "check on the ${#examples[@]} example and corpus files" "$exe" check "${examples[@]}"
holds "  their summary" ' files, ' "$scratch/out/examples.windows"
compare quiet "check --quiet --no-refs on the same files" "$exe" check --quiet --no-refs "${examples[@]}"
INPUT=tests/check/data/atsign.ged compare stdin "check of standard input" "$exe" check
for file in tests/examples/data/sample.ged tests/app/view-utf16.ged tests/app/view-eight-bit.ged; do
	compare "view-$(basename "$file")" "viewer on $file, in colour, to a file" "$exe" "$file"
done
PIPE=1 compare view-pipe "viewer --no-color --utf8, to a pipe" "$exe" --no-color --utf8 tests/examples/data/sample.ged

# A name in a script beyond the ANSI code page's reach on many systems.
name="Släktträd Öberg.ged"
cp tests/check/data/atsign.ged "$scratch/$name"
cd "$scratch"
compare non-ascii "check \"$name\"" "$exe" check "$name"
holds "  the findings name it" "^$name:10:27: " "$scratch/out/non-ascii.windows"
compare view-non-ascii "viewer on \"$name\"" "$exe" --no-color "$name"
holds "  the header names it" "^$name: GEDCOM" "$scratch/out/view-non-ascii.windows"

missing="Nö such.ged"
compare missing "check of a missing file" "$exe" check "$missing"
check "  its message: $(cat "$scratch/out/missing.windows.err")" \
	"$(cmp -s "$scratch/out/missing.linux.err" "$scratch/out/missing.windows.err" && echo yes)"
compare view-missing "viewer on a missing file" "$exe" "$missing"
check "  its message: $(cat "$scratch/out/view-missing.windows.err")" \
	"$(cmp -s "$scratch/out/view-missing.linux.err" "$scratch/out/view-missing.windows.err" && echo yes)"

# The lexer library: the DLL beside the program comes first, then --library,
# then KINTRELLIS_LIBRARY.
dll=$(windows_path "$folder/Kintrellis.dll")
alone=$scratch/alone/kintrellis-view.exe
KINTRELLIS_LIBRARY='Z:\no\such.dll' "$wine" "$exe" check "$name" >"$scratch/out/beside" 2>&1
check "beside Kintrellis.dll, a wrong KINTRELLIS_LIBRARY is not looked at (exit $?)" \
	"$(cmp -s "$scratch/out/beside" "$scratch/out/non-ascii.linux" && echo yes)"
KINTRELLIS_LIBRARY= "$wine" "$alone" check "$name" >"$scratch/out/alone" 2>&1
status=$?
check "alone, without a library: exit $status, $(head -c 200 "$scratch/out/alone")" \
	"$([ $status -eq 2 ] && grep -q 'cannot load .*Kintrellis.dll.*keep Kintrellis.dll beside this program' "$scratch/out/alone" && echo yes)"
KINTRELLIS_LIBRARY= "$wine" "$alone" check --library "$dll" "$name" >"$scratch/out/option" 2>&1
check "alone, with --library (exit $?)" "$(cmp -s "$scratch/out/option" "$scratch/out/non-ascii.linux" && echo yes)"
KINTRELLIS_LIBRARY=$dll "$wine" "$alone" check "$name" >"$scratch/out/variable" 2>&1
check "alone, with KINTRELLIS_LIBRARY (exit $?)" "$(cmp -s "$scratch/out/variable" "$scratch/out/non-ascii.linux" && echo yes)"

# A console: a terminal of its own, whose characters Wine hands on in the
# terminal's UTF-8. Bytes written as they are would arrive as characters of
# the console's code page instead.
LC_ALL=C.UTF-8 script -qec "'$wine' '$exe' check '$name'" /dev/null >"$scratch/out/console" 2>&1
holds "a console shows the name's characters" "$name:10:27: closing \"@\" of the pointer missing" "$scratch/out/console"
LC_ALL=C.UTF-8 script -qec "'$wine' '$exe' '$name'" /dev/null >"$scratch/out/console-view" 2>&1
holds "a console shows the fold column's characters$(grep -q $'\e\\[0;2m' "$scratch/out/console-view" && echo ", in colour")" \
	"⊟" "$scratch/out/console-view"

echo "kintrellis-view.exe: $checks checks, $failures failed"
echo
[ $failures -eq 0 ]
