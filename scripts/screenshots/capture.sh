#!/usr/bin/env bash
# Runs inside an X server of its own (see scripts/screenshots.sh) and takes
# the two pictures:
#   about-dialog.png  the plug-in's About dialog under Wine
#   scite-gedcom.png  SciTE colouring and folding a GEDCOM file with our lexer
#                     library, in the colours of the style file that the
#                     plug-in wrote while the About dialog was being shown
# Arguments: a scratch folder, the lexer library, the DLL, the About host
# program, the GEDCOM file, the output folder (all absolute).
set -euo pipefail
scratch=$1 lexerLibrary=$2 dll=$3 aboutHost=$4 sample=$5 out=$6
here=$(cd "$(dirname "$0")" && pwd)

wine=$(dpkg -L wine64 | grep -m1 '/wine64$')
export WINEPREFIX="$scratch/wineprefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
started=()
cleanup() {
	local pid
	for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
	[ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

# Wine sees the Linux file system as drive Z:.
windowsPath() { printf 'Z:%s' "${1//\//\\}"; }

# Waits up to $2 tenths of a second for the file $1.
waitForFile() {
	local tenths=0
	while [ ! -e "$1" ]; do
		[ "$tenths" -ge "$2" ] && return 1
		sleep 0.1
		tenths=$((tenths + 1))
	done
}

# Crops the screen to the top-level window named $1 and writes a small PNG.
photographWindow() {
	local name=$1 target=$2 geometry
	geometry=$(xwininfo -name "$name" | awk '
		/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
		/Width:/ { w = $NF } /Height:/ { h = $NF }
		END { if (w && h) printf "%dx%d+%d+%d", w, h, x, y }')
	[ -n "$geometry" ] || { echo "no window named \"$name\" on the screen" >&2; return 1; }
	# 256 colours without dithering: the solid text colours stay exact, only
	# the antialiasing loses shades, and the file shrinks by half.
	import -window root -crop "$geometry" +repage +dither -colors 256 -strip "png8:$target"
	optipng -quiet -o5 -strip all "$target"
}

# --- The About dialog, shown by a stand-in editor under Wine ---------------
# Unmanaged windows: Wine draws the dialog's frame and caption itself, so no
# window manager is needed.
cat >"$scratch/screenshot.reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
EOF
"$wine" wineboot -i >/dev/null 2>&1
wineserver -w
"$wine" reg import "$(windowsPath "$scratch/screenshot.reg")" >/dev/null 2>&1
wineserver -w

config="$scratch/config"
mkdir -p "$config"
"$wine" "$aboutHost" "$(windowsPath "$dll")" "$(windowsPath "$config")" \
	"$(windowsPath "$scratch/about.ready")" "$(windowsPath "$scratch/about.taken")" &
hostPid=$!
started+=("$hostPid")
if ! waitForFile "$scratch/about.ready" 600; then
	echo "the About dialog did not open" >&2
	exit 1
fi
sleep 1
photographWindow About "$out/about-dialog.png"
touch "$scratch/about.taken"
if ! wait "$hostPid"; then
	echo "the About host program failed" >&2
	exit 1
fi
started=()

# --- SciTE with the lexer library -----------------------------------------
# Each WordsStyle of the style file becomes a SciTE style property:
# fgColor/bgColor as colours, fontStyle's flags 1, 2, 4 as bold, italics,
# underlined.
styleFile="$config/Kintrellis.xml"
[ -s "$styleFile" ] || { echo "the plug-in wrote no $styleFile" >&2; exit 1; }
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
photographWindow "$(basename "$sample") - SciTE" "$out/scite-gedcom.png"
