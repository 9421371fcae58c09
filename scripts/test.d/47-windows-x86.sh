#!/usr/bin/env bash
# The 32-bit Kintrellis.dll, for 32-bit Notepad++. Cross-compiles the
# windows-x86 preset (the build itself checks the export table against the
# definition file, the imports and the version resource), checks what is
# particular to 32 bits (among them the calling convention of every entry
# point), then runs the Windows host program, built for 32 bits
# as well, under 32-bit Wine. 32-bit Wine needs the i386 architecture, which
# this stage adds when it may; where it cannot be had, the stage says why and
# keeps to the checks of the files.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
	echo "FAIL $*"
	exit 1
}

cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 -j"$(nproc)"

build=build/windows-x86
dll=$build/plugin/Kintrellis.dll
exe=$build/tools/kintrellis-view.exe
version=$(sed -n 's/^project(Kintrellis VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package=$build/Kintrellis-$version-x86.zip
for file in "$dll" "$exe" "$package" "$package.sha256"; do
	[ -s "$file" ] || fail "missing: $file"
done

# The machine field of the PE header (at the offset stored at 0x3c, after the
# "PE\0\0" signature): 0x14c is i386.
for image in "$dll" "$exe"; do
	header=$(od -An -tu4 -j60 -N4 "$image" | tr -d ' ')
	machine=$(od -An -tx2 -j$((header + 4)) -N2 "$image" | tr -d ' ')
	[ "$machine" = "014c" ] || fail "$image has machine type 0x$machine, not i386 (0x014c)"
done

# Exactly the eleven names the hosts look up, none of them decorated
# (a __stdcall function would otherwise also appear as CreateLexer@4).
objdump=i686-w64-mingw32-objdump
exports=$("$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
	sed -n 's/^\t\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
expected="CreateLexer GetLexerCount GetLexerFactory GetLexerName GetLexerStatusText beNotified getFuncsArray getName isUnicode messageProc setInfo "
[ "$exports" = "$expected" ] || fail "$dll exports: $exports; expected exactly: $expected"

# The calling convention, read from the machine code: the lexer exports and
# the lexer object's methods pop their arguments (__stdcall), the plug-in
# exports leave them to the caller (__cdecl). A host built with GCC survives
# a mismatch, so no run under Wine could show one.
python3 scripts/check-calling-convention.py "$objdump" "$dll" || fail "$dll: a host entry point has the wrong calling convention"

# System DLLs only: a 32-bit mingw build would otherwise pull in
# libgcc_s_dw2-1.dll, libstdc++-6.dll or libwinpthread-1.dll.
imports=$("$objdump" -p "$dll" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
for import in $imports; do
	case $import in
	kernel32.dll | msvcrt.dll | user32.dll | shell32.dll | shlwapi.dll | version.dll | comctl32.dll | gdi32.dll | advapi32.dll) ;;
	*) fail "$dll imports $import, which is not part of Windows (imports: $imports)" ;;
	esac
done

exeImports=$("$objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
[ "$exeImports" = "kernel32.dll msvcrt.dll " ] || fail "$exe imports $exeImports; it needs only kernel32.dll and msvcrt.dll"

# The version resource, by the same check that the build runs.
cmake -DDLL="$dll" -DOBJDUMP="$objdump" -DDEF_FILE=plugin/Kintrellis.def -DVERSION="$version" \
	-P cmake/CheckWindowsDll.cmake >/dev/null || fail "$dll: version resource is not $version"

# The About dialog's version line names the build's bitness; the text is
# compiled in as UTF-16.
LC_ALL=C grep -qaP '3\x002\x00-\x00b\x00i\x00t\x00' "$dll" || fail "$dll lacks the text \"32-bit\" for its version line"
! LC_ALL=C grep -qaP '6\x004\x00-\x00b\x00i\x00t\x00' "$dll" || fail "$dll carries the text \"64-bit\""

# The package: the DLL at the root, the style file where the repair message
# points, the editing help under extras/, and a checksum that matches.
(cd "$(dirname "$package")" && sha256sum --quiet -c "$(basename "$package").sha256") || fail "$package does not match its checksum"
listing=$(unzip -Z1 "$package" | LC_ALL=C sort | tr '\n' ' ')
[ "$listing" = "Config/ Config/Kintrellis-dark.xml Config/Kintrellis.xml GEDCOM551-LICENSE.txt GEDCOM7-LICENSE.txt GEDCOM7-NOTICE.txt Kintrellis.dll extras/ extras/GEDCOM7-LICENSE.txt extras/GEDCOM7-NOTICE.txt extras/autoCompletion/ extras/autoCompletion/GEDCOM.xml extras/functionList/ extras/functionList/gedcom.xml extras/functionList/overrideMap-association.xml kintrellis-view.exe " ] || fail "$package holds: $listing"
unzip -p "$package" Kintrellis.dll | cmp - "$dll" || fail "$package holds another DLL"
unzip -p "$package" kintrellis-view.exe | cmp - "$exe" || fail "$package holds another kintrellis-view.exe"
unzip -p "$package" Config/Kintrellis.xml | cmp - plugin/Kintrellis.xml || fail "$package holds another style file"
unzip -p "$package" Config/Kintrellis-dark.xml | cmp - plugin/Kintrellis-dark.xml || fail "$package holds another dark style file"
python3 tests/plugin/check-package-entry.py "$package" || fail "$package: its entry for the plug-in list or its editing help does not match it"

# The published checksum holds only if the same sources give the same bytes:
# a second build elsewhere must match.
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
cmake -S . -B "$again" --toolchain "$(pwd)/cmake/toolchain-mingw-w64-i686.cmake" \
	-DCMAKE_BUILD_TYPE=Release -DKINTRELLIS_TESTS=OFF >/dev/null
cmake --build "$again" --target kintrellis_package -j"$(nproc)" >/dev/null
cmp "$dll" "$again/plugin/Kintrellis.dll" || fail "a second build gives another DLL"
cmp "$exe" "$again/tools/kintrellis-view.exe" || fail "a second build gives another kintrellis-view.exe"
cmp "$package" "$again/$(basename "$package")" || fail "a second build gives another package"
cmp "${package%.zip}.json" "$again/$(basename "${package%.zip}.json")" || fail "a second build gives another plug-in list entry"
rm -rf "$again"
trap - EXIT
echo "$(basename "$dll") (i386): $(stat -c %s "$dll") bytes, version $version, reproducible; exports $exports"
echo "$(basename "$exe") (i386): $(stat -c %s "$exe") bytes, reproducible"
echo "$(basename "$package"): $(stat -c %s "$package") bytes, $(cut -d' ' -f1 "$package.sha256")"

# 32-bit Wine: Debian's wine32, from the i386 architecture.
wine32Installed() {
	dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'
}
if ! wine32Installed; then
	log=$(mktemp)
	trap 'rm -f "$log"' EXIT
	if [ "$(id -u)" -ne 0 ]; then
		echo "skipped: 32-bit Wine (wine32:i386) is not installed, and only root may install it"
		exit 0
	fi
	echo "installing 32-bit Wine (wine32:i386)"
	started=$(date +%s)
	if ! { dpkg --add-architecture i386 && apt-get update -q &&
		DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends wine32:i386; } >"$log" 2>&1; then
		echo "skipped: 32-bit Wine could not be installed; the 32-bit DLL was checked as a file only:"
		grep -E '^(E|W):' "$log" || tail -n 5 "$log"
		exit 0
	fi
	echo "32-bit Wine installed in $(( $(date +%s) - started )) s"
fi

# The Linux tool that kintrellis-view.exe is compared with (no-op after 10-unit).
cmake --preset linux >/dev/null
cmake --build --preset linux --target kintrellis_lexer kintrellis-view -j"$(nproc)" >/dev/null
bash tests/wine/run-host.sh "$build"
