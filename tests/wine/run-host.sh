#!/usr/bin/env bash
# Runs the Windows host program against Kintrellis.dll under a fresh, headless
# Wine prefix: null display driver, a recorder in place of the web browser and
# mail program, a read-only folder and (as root) a tiny full file system for
# the repair message.
#
#   tests/wine/run-host.sh [BUILD_DIR [LINUX_BUILD_DIR]]
#
# BUILD_DIR is the Windows build (default build/windows-x64). With a Linux
# build that holds the lexer library and kintrellis_fuzz_reference (default
# build/linux), the fuzz-corpus cases are also compared with the Linux results,
# and with its kintrellis-view the package's kintrellis-view.exe is compared
# with it (viewer-checks.sh).
#
# Exits non-zero when any check fails or the host program does not finish.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build/windows-x64}" && pwd)
host=$build/tests/wine/kintrellis_wine_host.exe
dll=$build/plugin/Kintrellis.dll
for file in "$host" "$dll"; do
	[ -f "$file" ] || { echo "missing: $file (build the windows-x64 preset first)"; exit 1; }
done

# A 32-bit host program (machine 0x14c in its PE header) runs under the
# 32-bit loader (package wine32) in a 32-bit prefix, a 64-bit one under the
# 64-bit loader. Neither loader is on PATH; the packages know where they are.
peHeader=$(od -An -tu4 -j60 -N4 "$host" | tr -d ' ')
if [ "$(od -An -tx2 -j$((peHeader + 4)) -N2 "$host" | tr -d ' ')" = "014c" ]; then
	loaderPackage=wine32 loaderName=wine wineArch=win32
else
	loaderPackage=wine64 loaderName=wine64 wineArch=win64
fi
wine=$(dpkg -L "$loaderPackage" 2>/dev/null | grep "/lib/wine/$loaderName\$" | head -n 1 || true)
[ -x "$wine" ] || { echo "the Wine loader was not found (package $loaderPackage)"; exit 1; }
wineserver=$(command -v wineserver || true)
[ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver

scratch=$(mktemp -d)
full="$scratch/full disk"
readOnly="$scratch/read only"
mounted=0
readOnlyMounted=0
cleanup() {
	"$wineserver" -k 2>/dev/null || true
	"$wineserver" -w 2>/dev/null || true
	[ $mounted -eq 1 ] && umount "$full" 2>/dev/null || true
	[ $readOnlyMounted -eq 1 ] && umount "$readOnly" 2>/dev/null || true
	chmod -R u+w "$scratch" 2>/dev/null || true
	rm -rf "$scratch"
}
trap cleanup EXIT

export WINEPREFIX="$scratch/prefix"
export WINEARCH=$wineArch
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# A Unix path as the prefix's Z: drive shows it.
windows_path() {
	printf 'Z:%s' "${1//\//\\}"
}

started=$(date +%s)
"$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -w

# The browser and mail program stand-in only writes down what it was asked
# to open. Its path goes into the registry, which wants doubled backslashes
# only for Windows paths; this one is a Unix path.
record="$scratch/opened-urls.txt"
recorder="$scratch/recorder.sh"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' "$record" > "$recorder"
chmod +x "$recorder"
: > "$record"
cat > "$scratch/headless.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Graphics"="null"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]
"Browsers"="$recorder"
"Mailers"="$recorder"
REG
"$wine" regedit /S "$(windows_path "$scratch/headless.reg")" >/dev/null 2>&1
"$wineserver" -w
echo "wine prefix ready in $(( $(date +%s) - started )) s"

arguments=(--dll "$(windows_path "$dll")" --work "$(windows_path "$scratch/work")"
	--browser-record "$(windows_path "$record")")
if [ -d "$top/tests/examples/data" ]; then
	arguments+=(--examples "$(windows_path "$top/tests/examples/data")")
fi

linux_build=${2:-$top/build/linux}
reference=$linux_build/tests/wine/native/kintrellis_fuzz_reference
library=$linux_build/lexer/libkintrellis.so
if [ -x "$reference" ] && [ -f "$library" ] && [ -d "$top/fuzz/corpus" ]; then
	"$reference" "$library" "$top/fuzz/corpus" "$scratch/fuzz-linux.txt"
	arguments+=(--fuzz-expected "$(windows_path "$scratch/fuzz-linux.txt")" --fuzz-corpus "$(windows_path "$top/fuzz/corpus")")
else
	echo "note: no Linux build with the fuzz reference in $linux_build: the fuzz-corpus comparison does not run"
fi

# A tiny tmpfs, filled to the last byte: the style file can be created but
# not written. Mounting needs root.
if [ "$(id -u)" -ne 0 ]; then
	echo "note: not running as root, so no tmpfs can be mounted: the full-disk checks do not run"
else
	mkdir -p "$full"
	if ! mount -t tmpfs -o size=8k tmpfs "$full"; then
		echo "FAIL mounting a tmpfs for the full-disk checks failed although running as root"
		exit 1
	fi
	mounted=1
	dd if=/dev/zero of="$full/filler" bs=1024 2>/dev/null || true
	free=$(df --output=avail -k "$full" | tail -n 1 | tr -d ' ')
	[ "$free" = "0" ] || { echo "FAIL the tmpfs for the full-disk checks still has $free KiB free"; exit 1; }
	arguments+=(--full-disk "$(windows_path "$full")")
fi

# A folder in which no configuration folder can be made: for root, whom file
# permissions do not stop, a file system mounted read-only.
mkdir -p "$readOnly"
if [ "$(id -u)" -ne 0 ]; then
	chmod a-w "$readOnly"
elif mount -t tmpfs -o ro,size=4k tmpfs "$readOnly"; then
	readOnlyMounted=1
else
	echo "FAIL mounting a read-only tmpfs failed although running as root"
	exit 1
fi
arguments+=(--read-only "$(windows_path "$readOnly")")

log="$scratch/host.log"
set +e
# Wine's console writes CR LF; the log keeps plain lines.
(cd "$scratch" && timeout 280 "$wine" "$host" "${arguments[@]}") 2>&1 | tr -d '\r' | tee "$log"
status=${PIPESTATUS[0]}
set -e
# Only the low 8 bits of the exit code reach this side; the summary line is
# the other half of the verdict.
summary=$(grep -aE '^[0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1 || true)
if [ $status -ne 0 ] || [ -z "$summary" ] || [ "${summary#* passed, }" != "0 failed" ]; then
	echo "the Windows host program failed (exit status $status${summary:+, $summary})"
	exit 1
fi
echo "the Windows host program passed ($summary) in $(( $(date +%s) - started )) s"

viewer=$linux_build/tools/kintrellis-view
package=$(find "$build" -maxdepth 1 -name 'Kintrellis-*.zip' | head -n 1)
if [ -x "$viewer" ] && [ -n "$package" ]; then
	viewerStarted=$(date +%s)
	bash "$top/tests/wine/viewer-checks.sh" "$wine" "$package" "$viewer" "$scratch/viewer" ||
		{ echo "kintrellis-view.exe failed its checks"; exit 1; }
	echo "kintrellis-view.exe passed its checks in $(( $(date +%s) - viewerStarted )) s"
else
	echo "note: no package in $build or no Linux kintrellis-view in $linux_build: kintrellis-view.exe is not checked"
fi
