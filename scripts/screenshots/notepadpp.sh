# Sourced by scripts/screenshots.sh inside a session of tests/npp/npp-session.sh
# (npp_session_start has run); photographs the real Notepad++ with our package:
#   photographNotepadpp HELPER SAMPLE OUT
# HELPER is kintrellis_screenshot_helper.exe, SAMPLE the GEDCOM file to show,
# OUT the folder for the pictures. Also leaves the style file that the plug-in
# wrote at $NPP_SCRATCH/Kintrellis.xml.
source "$(dirname "${BASH_SOURCE[0]}")/photograph.sh"

# The editor's width in the pictures; its height follows from the lines shown.
npp_picture_width=840
# With the Function List docked beside the text.
npp_function_list_width=1080

# Starts Notepad++ on the sample as a user would open it from C:\Family, so
# that the caption shows a plain Windows path.
startNotepadpp() {
	npp_open shots 'C:\Family\sample.ged' >/dev/null
	"$NPP_WINE" "$npp_helper" fit "$npp_picture_width"
	sleep 2
}

# The main window, found by its caption (which begins with * while the text
# is changed).
photographMain() {
	local caption='C:\Family\sample.ged - Notepad++' geometry
	geometry=$(windowGeometry "$caption" 2>/dev/null || windowGeometry "*$caption")
	photograph "$geometry" "$1"
}

# A dialog with a margin of $2 pixels around it, from the probe's description
# (its window rectangle follows the quoted title).
dialogGeometry() {
	npp_probe dialog "$1" 10 | awk -v margin="${2:-0}" '/^dialog / {
		sub(/^dialog ".*" /, "")
		x = $1 - margin; y = $2 - margin
		printf "%dx%d+%d+%d", $3 + 2 * margin, $4 + 2 * margin, x < 0 ? 0 : x, y < 0 ? 0 : y
	}'
}

# Presses keys in Notepad++, which has the keyboard focus of the display.
keys() {
	xdotool key --delay 200 "$@"
	sleep 1
}

# Opens a new line below line $1 and types $2 there with the keyboard, as a
# user does (the editor's completion starts only on typed characters).
typeBelow() {
	keys ctrl+g
	xdotool type --delay 100 "$1"
	keys Return End Return
	xdotool type --delay 150 "$2"
	sleep 1
}

# The tag list, a pointer's call tip and the Function List, with the
# package's editing help copied in as the README says.
photographEditingHelp() {
	local out=$1
	npp_editing_help shots autoCompletion functionList
	startNotepadpp
	typeBelow 15 "1 BA"
	photographMain "$out/npp-tag-list.png"
	keys Escape ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
	typeBelow 19 "1 FAMC @"
	photographMain "$out/npp-call-tip.png"
	keys Escape ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
	keys ctrl+Home
	npp_probe function-list >/dev/null
	"$NPP_WINE" "$npp_helper" fit "$npp_function_list_width"
	"$NPP_WINE" "$npp_helper" expand
	sleep 2
	photographMain "$out/npp-function-list.png"
	npp_probe function-list >/dev/null
	npp_probe clear >/dev/null
	npp_close >/dev/null
}

photographNotepadpp() {
	npp_helper=$1
	local sample=$2 out=$3 geometry
	npp_shots=$(npp_install shots)
	cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
	mkdir -p "$WINEPREFIX/drive_c/Family"
	cp "$sample" "$WINEPREFIX/drive_c/Family/sample.ged"

	startNotepadpp
	photographMain "$out/npp-coloured.png"
	keys alt+0 Escape
	"$NPP_WINE" "$npp_helper" fit "$npp_picture_width"
	sleep 1
	photographMain "$out/npp-folded.png"
	keys alt+shift+0 Escape
	"$NPP_WINE" "$npp_helper" fit "$npp_picture_width"
	sleep 1

	# Plugins > Kintrellis > About..., with some of the editor around it.
	keys alt+p Right Return
	geometry=$(dialogGeometry About 60)
	[ -n "$geometry" ] || { echo "the About dialog did not open" >&2; return 1; }
	photograph "$geometry" "$out/npp-about.png"
	npp_probe press About 1 10 >/dev/null

	# Settings > Style Configurator..., on GEDCOM's TAG style.
	keys alt+t Down Return
	npp_probe dialog "Style Configurator" 10 >/dev/null || { echo "the Style Configurator did not open" >&2; return 1; }
	"$NPP_WINE" "$npp_helper" move "Style Configurator" 0 0
	"$NPP_WINE" "$npp_helper" select "Style Configurator" 2304 GEDCOM
	"$NPP_WINE" "$npp_helper" select "Style Configurator" 2305 TAG
	sleep 1
	photograph "$(dialogGeometry "Style Configurator")" "$out/npp-style-configurator.png"
	npp_probe press "Style Configurator" 2 10 >/dev/null
	npp_close >/dev/null
	cp "$npp_shots/plugins/Config/Kintrellis.xml" "$NPP_SCRATCH/Kintrellis.xml"

	photographEditingHelp "$out"

	# Dark mode as Notepad++ keeps it in the config.xml of its first start,
	# with the package's dark style file in place of the plug-in's.
	npp_dark_mode shots
	grep -q '<GUIConfig name="DarkMode" enable="yes"' "$npp_shots/config.xml" || { echo "no DarkMode setting in config.xml" >&2; return 1; }
	cp "$npp_shots/plugins/Kintrellis/Config/Kintrellis-dark.xml" "$npp_shots/plugins/Config/Kintrellis.xml"
	startNotepadpp
	photographMain "$out/npp-dark.png"
	npp_close >/dev/null
}
