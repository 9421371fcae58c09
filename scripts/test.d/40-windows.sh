#!/usr/bin/env bash
# Cross-compiles Kintrellis.dll and its release package with mingw-w64. The
# build itself checks the DLL (export table, imports, version resource); this
# stage checks the package (with its editing help under extras/) and its
# entry for Notepad++'s plug-in list, and
# builds everything a second time elsewhere and requires the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)

cmake --preset windows-x64
cmake --build --preset windows-x64 -j"$(nproc)"

dll=build/windows-x64/plugin/Kintrellis.dll
exe=build/windows-x64/tools/kintrellis-view.exe
version=$(sed -n 's/^project(Kintrellis VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package=build/windows-x64/Kintrellis-$version-x64.zip
entry=${package%.zip}.json
for file in "$dll" "$exe" "$package" "$package.sha256" "$entry"; do
	[ -s "$file" ] || { echo "missing: $file"; exit 1; }
done
(cd "$(dirname "$package")" && sha256sum --quiet -c "$(basename "$package").sha256")
listing=$(unzip -Z1 "$package" | LC_ALL=C sort | tr '\n' ' ')
[ "$listing" = "Config/ Config/Kintrellis-dark.xml Config/Kintrellis.xml GEDCOM551-LICENSE.txt GEDCOM7-LICENSE.txt GEDCOM7-NOTICE.txt Kintrellis.dll extras/ extras/GEDCOM7-LICENSE.txt extras/GEDCOM7-NOTICE.txt extras/autoCompletion/ extras/autoCompletion/GEDCOM.xml extras/functionList/ extras/functionList/gedcom.xml extras/functionList/overrideMap-association.xml kintrellis-view.exe " ] || { echo "package holds: $listing"; exit 1; }
unzip -p "$package" Config/Kintrellis.xml | cmp - plugin/Kintrellis.xml
unzip -p "$package" Config/Kintrellis-dark.xml | cmp - plugin/Kintrellis-dark.xml
unzip -p "$package" Kintrellis.dll | cmp - "$dll"
unzip -p "$package" kintrellis-view.exe | cmp - "$exe"
# The checker, like the DLL, needs nothing but system DLLs.
exeImports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
[ "$exeImports" = "kernel32.dll msvcrt.dll " ] || { echo "$exe imports: $exeImports"; exit 1; }
python3 tests/plugin/check-package-entry.py "$package"

# Reproducible: a second build in another directory gives the same DLL and zip.
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT

# Settings are free text: the entry stays valid JSON and carries them as given.
odd='Ann "Nan" Lee \\ O;Brien'
cmake -DDLL="$dll" -DVIEWER="$exe" -DSTYLE_FILE=plugin/Kintrellis.xml -DDARK_STYLE_FILE=plugin/Kintrellis-dark.xml -DEXTRAS=build/windows-x64/plugin/extras -DPACKAGE="$again/odd.zip" -DSTAGING="$again/staging" \
	-DVERSION="$version" -DDISPLAY_NAME="$odd" -DDESCRIPTION="$odd" -DAUTHOR="$odd" -DHOMEPAGE="$odd" -DDOWNLOAD_URL="$odd" \
	-P cmake/PackageRelease.cmake >/dev/null
python3 -c 'import json, sys
entry = json.load(open(sys.argv[1]))
odd = sys.argv[2]
for field in ("display-name", "description", "author", "homepage"):
	assert entry[field] == odd, (field, entry[field])
assert entry["repository"] == odd + "odd.zip", entry["repository"]' "$again/odd.json" "$odd"
rm -rf "$again"/*

cmake -S "$top" -B "$again" --toolchain "$top/cmake/toolchain-mingw-w64-x86_64.cmake" \
	-DCMAKE_BUILD_TYPE=Release -DKINTRELLIS_TESTS=OFF >/dev/null
cmake --build "$again" --target kintrellis_package -j"$(nproc)" >/dev/null
cmp "$dll" "$again/plugin/Kintrellis.dll"
cmp "$exe" "$again/tools/kintrellis-view.exe"
cmp "$package" "$again/$(basename "$package")"
cmp "$entry" "$again/$(basename "$entry")"
echo "$(basename "$dll"): $(stat -c %s "$dll") bytes, $(basename "$exe"): $(stat -c %s "$exe") bytes, reproducible"
echo "$(basename "$package"): $(stat -c %s "$package") bytes, $(cut -d' ' -f1 "$package.sha256")"
