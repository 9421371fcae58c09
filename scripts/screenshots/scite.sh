#!/usr/bin/env bash
# Photographs SciTE colouring and folding a GEDCOM file with our lexer
# library, in the colours and font styles of the plug-in's style file, on the
# X display $DISPLAY (see scripts/screenshots.sh).
# Arguments: a scratch folder, the lexer library, the style file, the GEDCOM
# file, the PNG to write (all absolute).
set -euo pipefail
scratch=$1 lexerLibrary=$2 styleFile=$3 sample=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/photograph.sh"

started=()
cleanup() {
	local pid
	for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Waits up to $2 tenths of a second for the file $1.
waitForFile() {
	local tenths=0
	while [ ! -e "$1" ]; do
		[ "$tenths" -ge "$2" ] && return 1
		sleep 0.1
		tenths=$((tenths + 1))
	done
}

# Each WordsStyle of the style file becomes a SciTE style property:
# fgColor/bgColor as colours, fontStyle's flags 1, 2, 4 as bold, italics,
# underlined.
[ -s "$styleFile" ] || { echo "no style file at $styleFile" >&2; exit 1; }
mapfile -t styleProperties < <(grep -o '<WordsStyle [^>]*>' "$styleFile" | awk '
	function attribute(tag, name,    rest) {
		rest = substr(tag, index(tag, " " name " =\"") + length(name) + 4)
		return substr(rest, 1, index(rest, "\"") - 1)
	}
	{
		flags = attribute($0, "fontStyle") + 0
		value = "fore:#" attribute($0, "fgColor") ",back:#" attribute($0, "bgColor")
		if (int(flags / 1) % 2) value = value ",bold"
		if (int(flags / 2) % 2) value = value ",italics"
		if (int(flags / 4) % 2) value = value ",underlined"
		printf "-style.GEDCOM.%d=%s\n", attribute($0, "styleID"), value
	}')
[ ${#styleProperties[@]} -eq 9 ] || { echo "expected 9 styles in $styleFile, found ${#styleProperties[@]}" >&2; exit 1; }

# A copy, so that nothing SciTE does can touch the original. The record of
# @I2@, when there is one, is shown folded, so that the picture
# has folds in both states; the window is just tall enough for the lines
# that remain (18 pixels a line in this font).
cp "$sample" "$scratch/$(basename "$sample")"
foldLine=$(grep -n -m1 '^0 @I2@ ' "$sample" | cut -d: -f1 || true)
foldLine=${foldLine:-0}
hidden=0
if [ "$foldLine" -gt 0 ]; then
	hidden=$(awk -v from="$foldLine" 'NR > from && /^0 / { print NR - from - 1; found = 1; exit }
		END { if (!found) print NR - from }' "$sample")
fi
lines=$(($(wc -l <"$sample") + 1 - hidden))
height=$((40 + 18 * lines))
[ "$height" -le 1000 ] || height=1000
mkdir -p "$scratch/home"
HOME="$scratch/home" scite \
	-check.if.already.open=0 -save.session=0 -save.recent=0 \
	"-lexilla.path=.;$lexerLibrary" "-lexer.*.ged=GEDCOM" \
	"-ext.lua.startup.script=$here/ready.lua" "-screenshot.ready.file=$scratch/scite.ready" \
	"-screenshot.fold.line=$foldLine" -code.page=65001 \
	-position.left=0 -position.top=0 -position.width=640 "-position.height=$height" \
	-toolbar.visible=0 -tabbar.visible=0 -statusbar.visible=0 -horizontal.scrollbar=0 \
	-line.margin.visible=1 -line.margin.width=3 -caret.period=0 \
	"-font.base=font:DejaVu Sans Mono,size:11" \
	-fold=1 -fold.margin.width=16 -fold.symbols=3 \
	"${styleProperties[@]}" \
	"$scratch/$(basename "$sample")" >/dev/null 2>&1 &
started+=($!)
if ! waitForFile "$scratch/scite.ready" 300; then
	echo "SciTE did not show the file" >&2
	exit 1
fi
sleep 1
photograph "$(windowGeometry "$(basename "$sample") - SciTE")" "$out"
