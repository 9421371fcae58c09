# Runs the real Notepad++ under Wine on an X display of its own. Source it:
#
#   source tests/npp/npp-session.sh
#   npp_session_start                  # Xvfb, a fresh 64-bit Wine prefix, the exit trap
#   npp_install NAME [PACKAGE]         # a copy of Notepad++ in C:\NAME with our package
#                                      # unzipped into plugins\Kintrellis\ (prints its folder)
#   npp_editing_help NAME PART...      # copies the package's editing help into C:\NAME as a
#                                      # user does: PART autoCompletion (GEDCOM.xml) or
#                                      # functionList (gedcom.xml, and the association file
#                                      # as overrideMap.xml, which this Notepad++ lacks)
#   npp_open NAME FILE...              # starts notepad++.exe -nosession FILE... and waits
#                                      # for its main window (0, or non-zero and says why);
#                                      # a FILE such as C:\Family\x.ged is passed as it is
#   npp_probe COMMAND...               # runs kintrellis_npp_probe (see tests/npp/probe/main.cpp)
#   npp_close                          # closes Notepad++ and waits until it has ended
#   npp_kill                           # ends every process of the prefix (a hung Notepad++)
#   npp_folder NAME                    # the Unix path of the copy C:\NAME
#   npp_dark_mode NAME                 # turns dark mode on in the config.xml that the
#                                      # copy C:\NAME wrote at its first start
#   npp_windows_path PATH              # a Unix path as Wine's Z: drive shows it
#   npp_source_or_skip                 # for a stage: false, with a note, without a Notepad++
#   npp_shared NAME FILE               # ../shared/NAME beside the checkout (or beside the
#                                      # main checkout of a worktree) that holds FILE
#   npp_session_stop                   # what the exit trap does; safe to call twice
#
# Settings, read by npp_session_start:
#   KINTRELLIS_NOTEPADPP   a portable Notepad++ folder (else ../shared/npp beside the checkout)
#   NPP_BUILD              the windows-x64 build folder (default build/windows-x64)
# Set by npp_session_start: NPP_SOURCE (the Notepad++ folder copied from), NPP_SCRATCH
# (a temporary folder, removed at the end), WINEPREFIX, DISPLAY, NPP_WINE (the 64-bit
# loader), NPP_PROBE (the probe's path), NPP_PACKAGE (the x64 package). npp_source_found
# tells whether a Notepad++ exists at all, before anything is started.
#
# The exit trap stops this prefix's wineserver (wineserver -k) and this session's Xvfb
# by its process id, and removes the scratch folder; a caller with a trap of its own
# calls npp_session_stop from it.
# Every wait is bounded: NPP_START_SECONDS (default 90) for a main window.

npp_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# npp_shared NAME FILE: the folder ../shared/NAME beside the checkout, or
# beside the main checkout of a worktree, where FILE is found in it (else the
# first).
npp_shared() {
	local folder common
	folder=$(cd "$npp_top/.." && pwd)/shared/$1
	if [ ! -e "$folder/$2" ]; then
		common=$(git -C "$npp_top" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
		[ -n "$common" ] && [ -e "$(dirname "$common")/../shared/$1/$2" ] && folder=$(cd "$(dirname "$common")/.." && pwd)/shared/$1
	fi
	printf '%s' "$folder"
}

# The Notepad++ to copy: the setting, else the shared one beside the checkout.
npp_source_found() {
	NPP_SOURCE=${KINTRELLIS_NOTEPADPP:-$(npp_shared npp notepad++.exe)}
	[ -f "$NPP_SOURCE/notepad++.exe" ]
}

# For a test stage: true when a Notepad++ exists; otherwise says that the stage
# is not run, and why, and is false. A machine without a Notepad++ build (a
# user's, or a CI machine set up without one) can then still run every other
# stage: a failing stage there would hold back the whole test command for want
# of a program that is not ours to install.
npp_source_or_skip() {
	npp_source_found && return 0
	if [ "${CI:-}" = true ]; then
		echo "NOT RUN in CI: no Notepad++ at $NPP_SOURCE; set KINTRELLIS_NOTEPADPP to a portable 64-bit Notepad++ folder so that this stage checks the editor"
	else
		echo "skipped: no Notepad++ at $NPP_SOURCE (set KINTRELLIS_NOTEPADPP to a portable 64-bit Notepad++ folder)"
	fi
	return 1
}

# A Unix path as the prefix's Z: drive shows it.
npp_windows_path() {
	printf 'Z:%s' "${1//\//\\}"
}

npp_session_stop() {
	if [ -n "${NPP_WINESERVER:-}" ] && [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
		"$NPP_WINESERVER" -k 2>/dev/null || true
		"$NPP_WINESERVER" -w 2>/dev/null || true
	fi
	if [ -n "${NPP_XVFB_PID:-}" ]; then
		kill "$NPP_XVFB_PID" 2>/dev/null || true
		wait "$NPP_XVFB_PID" 2>/dev/null || true
		NPP_XVFB_PID=
	fi
	if [ -n "${NPP_SCRATCH:-}" ]; then
		rm -rf "$NPP_SCRATCH"
		NPP_SCRATCH=
	fi
}

npp_session_start() {
	npp_source_found || { echo "no Notepad++ at $NPP_SOURCE"; return 1; }
	local build=${NPP_BUILD:-$npp_top/build/windows-x64}
	NPP_PROBE=$build/tests/npp/kintrellis_npp_probe.exe
	NPP_PACKAGE=$(ls "$build"/Kintrellis-*-x64.zip 2>/dev/null | head -n 1 || true)
	[ -f "$NPP_PROBE" ] || { echo "missing: $NPP_PROBE (build the windows-x64 preset first)"; return 1; }
	NPP_WINE=$(dpkg -L wine64 2>/dev/null | grep '/lib/wine/wine64$' | head -n 1 || true)
	[ -x "$NPP_WINE" ] || { echo "the 64-bit Wine loader was not found (package wine64)"; return 1; }
	NPP_WINESERVER=$(command -v wineserver || true)
	[ -x "$NPP_WINESERVER" ] || NPP_WINESERVER=$(dirname "$NPP_WINE")/wineserver

	NPP_SCRATCH=$(mktemp -d)
	trap npp_session_stop EXIT

	# Xvfb picks a free display and writes its number to the descriptor.
	Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$NPP_SCRATCH/display" >/dev/null 2>&1 &
	NPP_XVFB_PID=$!
	local waited=0
	while [ ! -s "$NPP_SCRATCH/display" ]; do
		kill -0 "$NPP_XVFB_PID" 2>/dev/null || { echo "Xvfb did not start"; return 1; }
		[ $waited -lt 100 ] || { echo "Xvfb gave no display in 10 s"; return 1; }
		sleep 0.1
		waited=$((waited + 1))
	done
	export DISPLAY=:$(head -n 1 "$NPP_SCRATCH/display")

	export WINEPREFIX=$NPP_SCRATCH/prefix
	export WINEARCH=win64
	export WINEDEBUG=-all
	export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
	"$NPP_WINE" wineboot -i >/dev/null 2>&1 || { echo "wineboot failed"; return 1; }
	"$NPP_WINESERVER" -w
	cat > "$NPP_SCRATCH/session.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
REG
	"$NPP_WINE" regedit /S "$(npp_windows_path "$NPP_SCRATCH/session.reg")" >/dev/null 2>&1
	"$NPP_WINESERVER" -w
}

# The folder of the copy called NAME, on the prefix's C: drive.
npp_folder() {
	printf '%s/drive_c/%s' "$WINEPREFIX" "$1"
}

# Dark mode on, not following Windows, with Notepad++'s dark theme of the copy
# as the style theme.
npp_dark_mode() {
	local theme="C:\\$1\\themes\\DarkModeDefault.xml"
	sed -i -e '/<GUIConfig name="DarkMode"/{s/ enable="[a-z]*"/ enable="yes"/;s/ enableWindowsMode="[a-z]*"/ enableWindowsMode="no"/;s/ darkThemeName="[^"]*"/ darkThemeName="DarkModeDefault.xml"/}' \
		-e '/<GUIConfig name="stylerTheme"/d' \
		-e "s|</GUIConfigs>|    <GUIConfig name=\"stylerTheme\" path=\"${theme//\\/\\\\}\" />\n    </GUIConfigs>|" "$(npp_folder "$1")/config.xml"
}

npp_install() {
	local folder package=${2:-$NPP_PACKAGE}
	folder=$(npp_folder "$1")
	[ -f "$package" ] || { echo "missing: the x64 package ($package)" >&2; return 1; }
	rm -rf "$folder"
	cp -r "$NPP_SOURCE" "$folder"
	mkdir -p "$folder/plugins/Kintrellis"
	unzip -q -o "$package" -d "$folder/plugins/Kintrellis"
	printf '%s\n' "$folder"
}

npp_editing_help() {
	local folder part extras
	folder=$(npp_folder "$1")
	extras=$folder/plugins/Kintrellis/extras
	shift
	for part in "$@"; do
		mkdir -p "$folder/$part" || return 1
		case $part in
		autoCompletion) cp "$extras/autoCompletion/GEDCOM.xml" "$folder/autoCompletion/" ;;
		functionList) cp "$extras/functionList/gedcom.xml" "$folder/functionList/" &&
			cp "$extras/functionList/overrideMap-association.xml" "$folder/functionList/overrideMap.xml" ;;
		*) echo "npp_editing_help: no part $part" >&2; false ;;
		esac || return 1
	done
}

npp_probe() {
	"$NPP_WINE" "$NPP_PROBE" "$@" 2>/dev/null
}

npp_open() {
	local folder
	folder=$(npp_folder "$1")
	shift
	local files=() file
	for file in "$@"; do
		case $file in
		[A-Za-z]:\\*) files+=("$file") ;;
		*) files+=("$(npp_windows_path "$(cd "$(dirname "$file")" && pwd)/$(basename "$file")")") ;;
		esac
	done
	(cd "$folder" && exec "$NPP_WINE" "$folder/notepad++.exe" -nosession "${files[@]}") >/dev/null 2>&1 &
	NPP_PID=$!
	npp_probe wait-main "${NPP_START_SECONDS:-90}"
}

npp_close() {
	local status=0
	npp_probe close 30 || status=1
	if [ -n "${NPP_PID:-}" ]; then
		wait "$NPP_PID" 2>/dev/null || true
		NPP_PID=
	fi
	return $status
}

# The prefix stays usable: the next Wine command starts a new server.
npp_kill() {
	"$NPP_WINESERVER" -k 2>/dev/null || true
	"$NPP_WINESERVER" -w 2>/dev/null || true
	if [ -n "${NPP_PID:-}" ]; then
		wait "$NPP_PID" 2>/dev/null || true
		NPP_PID=
	fi
}
