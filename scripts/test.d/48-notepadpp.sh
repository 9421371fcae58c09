#!/usr/bin/env bash
# The x64 package inside the real Notepad++ under Wine, on an X display of its
# own, checked as a user meets it: the portable layout without and with
# plugins\Config, the installed layout, every example file (and CR LF, UTF-8
# variants) coloured and folded as the expected files say, the About dialog
# from the Plugins menu, Fold All, the backup at shutdown, a user's changed
# colour, and dark mode with the template and with the dark style file; and
# the package's editing help copied in as a user does: tag completion and
# call tips typed as characters, the Function List's tree of records (and a
# click on a record) on the sample, generated files, the corpus's files with
# CR LF and CR line ends and long records with each line end, none of it
# without the files.
#
# Notepad++ comes from $KINTRELLIS_NOTEPADPP, else ../shared/npp beside the
# checkout; without one the stage says so and is not run (in CI as well, with a
# note that names the setting). $KINTRELLIS_NPP_PACKAGE tests another x64 package than the build's.
# $KINTRELLIS_NPP_RECORDS lists the sizes of the generated files whose
# Function List refresh is timed, with a caret move, a typed key and leaving
# the file, the panel open and closed (default 100; the README's figures are
# those of "100 1000 5000 10000", which takes many minutes).
# $KINTRELLIS_CORPUS is the folder of real files whose CR LF and CR copies
# are listed (default ../shared/corpus beside the checkout).
# Results that differ land in build/windows-x64/npp-results/ as NAME.new.
set -uo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
source tests/npp/npp-session.sh

npp_source_or_skip || exit 0

build=$top/build/windows-x64
cmake --preset windows-x64 >/dev/null || exit 1
cmake --build --preset windows-x64 --target kintrellis_package kintrellis_npp_probe -j"$(nproc)" >/dev/null || exit 1
results=$build/npp-results
rm -rf "$results"
mkdir -p "$results"

started=$(date +%s)
npp_session_start || exit 1
package=${KINTRELLIS_NPP_PACKAGE:-$NPP_PACKAGE}
echo "Notepad++ from $NPP_SOURCE, package $(basename "$package"), prefix ready in $(( $(date +%s) - started )) s"
unzip -q "$package" -d "$NPP_SCRATCH/package" || { echo "FAIL the package $package cannot be unzipped"; exit 1; }
template=$NPP_SCRATCH/package/Config/Kintrellis.xml
dark=$NPP_SCRATCH/package/Config/Kintrellis-dark.xml
version=$(sed -n 's/^project(Kintrellis VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt)
records=${KINTRELLIS_NPP_RECORDS:-100}
case $records in
*[!0-9\ ]* | "") echo "KINTRELLIS_NPP_RECORDS lists whole numbers: \"$records\""; exit 2 ;;
esac
# An older package may come without the editing help.
[ -d "$NPP_SCRATCH/package/extras" ] && editingHelp=yes || editingHelp=

passed=0
failed=0
gedcom=
pass() { passed=$((passed + 1)); echo "ok   $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1${2:+: $2}"; }
# check NAME COMMAND...: passes when the command succeeds.
check() {
	local name=$1
	shift
	if "$@"; then pass "$name"; else fail "$name"; fi
}
# Same file contents; on a difference the first differing line, and a copy.
same_file() {
	local got=$1 expected=$2 name=$3
	if [ ! -f "$got" ]; then
		fail "$name" "$got was not written"
	elif cmp -s "$got" "$expected"; then
		pass "$name"
	else
		cp "$got" "$results/$(basename "$expected").new"
		fail "$name" "$(basename "$expected"):$(cmp "$got" "$expected" 2>&1 | sed -n 's/.*differ: byte \([0-9]*\), line \([0-9]*\).*/\2: first difference at byte \1/p') (see $results/$(basename "$expected").new)"
	fi
}

# open_copy COPY LABEL FILE...: starts the copy of Notepad++ in C:\COPY on
# the files; a message box instead of the main window fails the check LABEL
# and ends Notepad++. Returns non-zero when Notepad++ is not up.
open_copy() {
	local folder=$1 copy=$2 answer
	shift 2
	answer=$(npp_open "$folder" "$@")
	case $? in
	0) ;;
	3) fail "$copy: no message box at start" "$(printf '%s' "$answer" | grep -m 1 '^control 65535' || printf '%s' "$answer" | head -n 1)"
		npp_kill
		return 1 ;;
	*) fail "$copy: Notepad++ starts" "$answer"
		npp_kill
		return 1 ;;
	esac
	# A box may also come once the window is up.
	sleep 1
	answer=$(npp_probe dialogs)
	if [ -n "$answer" ]; then
		fail "$copy: no message box at start" "$(printf '%s' "$answer" | head -n 1)"
		npp_kill
		return 1
	fi
	pass "$copy: no message box at start"
}

close_copy() {
	if npp_close; then
		pass "$1: closes"
	else
		fail "$1: closes"
		npp_kill
	fi
}

# The colours that the editor shows for the nine styles, against a style file.
colours_as_in() {
	local file=$1 name=$2 got wanted
	got=$(npp_probe colours)
	wanted=$(python3 tests/npp/style-colours.py "$file")
	if [ "$got" = "$wanted" ]; then
		pass "$name"
	else
		fail "$name" "$(join <(printf '%s\n' "$wanted") <(printf '%s\n' "$got") |
			awk '$2 != $4 || $3 != $5 { printf "style %s: the file has %s on %s, the editor shows %s on %s; ", $1, $2, $3, $4, $5 }')"
	fi
}

# A line of the probe's lang: the GEDCOM language and lexer, under the same
# number everywhere (the first one seen).
is_gedcom() {
	local number name lexer
	read -r number name lexer <<<"$1"
	[ "$name" = GEDCOM ] && [ "$lexer" = GEDCOM ] || return 1
	[ -n "$gedcom" ] || gedcom=$number
	[ "$number" = "$gedcom" ]
}

focus_main() {
	local window
	window=$(xdotool search --name ' - Notepad\+\+' 2>/dev/null | head -n 1)
	[ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
}

# The mean grey (0 black to 1 white) of the client area of a dialog line.
client_grey() {
	local x y width height
	read -r x y width height < <(printf '%s\n' "$1" | awk '{ print $(NF - 3), $(NF - 2), $(NF - 1), $NF }')
	[ -n "${height:-}" ] || return 1
	import -window root -crop "${width}x${height}+${x}+${y}" +repage "$NPP_SCRATCH/dialog.png" 2>/dev/null || return 1
	convert "$NPP_SCRATCH/dialog.png" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null
}

# Opens Plugins > Kintrellis > About... by keyboard, checks its lines, closes
# it with OK. The second argument is dark or light: the dialog's background.
about_dialog() {
	local copy=$1 shade=$2 answer grey
	# A menu that opens late under load misses its keys: then once more.
	focus_main
	xdotool key --delay 150 alt+p Right Return 2>/dev/null
	if ! answer=$(npp_probe dialog About 10); then
		xdotool key --delay 150 Escape Escape 2>/dev/null
		focus_main
		xdotool key --delay 300 alt+p Right Return 2>/dev/null
		answer=$(npp_probe dialog About 10)
	fi
	if [ $? -ne 0 ]; then
		fail "$copy: Plugins > Kintrellis > About... opens the dialog" "$(printf '%s' "$answer" | head -n 1)"
		return
	fi
	pass "$copy: Plugins > Kintrellis > About... opens the dialog"
	check "$copy: the About dialog shows \"Version: $version  (64-bit)\"" \
		grep -qxF "control 1003 Static \"Version: $version  (64-bit)\"" <<<"$answer"
	check "$copy: the About dialog shows \"langID: $gedcom \", the number of GEDCOM" \
		grep -qxF "control 1004 Static \"langID: $gedcom \"" <<<"$answer"
	grey=$(client_grey "$(grep -m 1 '^dialog ' <<<"$answer")")
	if [ "$shade" = - ]; then
		echo "note: $copy: the About dialog's background is not checked (mean grey ${grey:-unknown})"
	else
		if [ "$shade" = dark ]; then
			check "$copy: the About dialog's background is dark (mean grey ${grey:-unknown})" awk -v g="${grey:-1}" 'BEGIN { exit !(g < 0.35) }'
		else
			check "$copy: the About dialog's background is light (mean grey ${grey:-unknown})" awk -v g="${grey:-0}" 'BEGIN { exit !(g > 0.65) }'
		fi
	fi
	answer=$(npp_probe press About 1 10)
	check "$copy: OK closes the About dialog${answer:+ ($answer)}" test -z "$answer"
}

# --- the example files and their variants, with the expected results beside
files=$NPP_SCRATCH/files
out=$NPP_SCRATCH/out
mkdir -p "$files" "$out"
examples=()
raw=()
while IFS= read -r example; do
	name=$(printf '%s' "${example#tests/examples/}" | tr / -)
	cp "$example" "$files/$name"
	cp "$example.styled" "$files/$name.styled"
	cp "$example.folded" "$files/$name.folded"
	# This Notepad++ reads UTF-16 big-endian without a byte-order mark as
	# 8-bit text: the expected files hold for it with the mark.
	if [ "$(head -c 2 "$example" | od -An -tx1 | tr -d ' ')" = 0030 ]; then
		raw+=("$name")
		name=bom-$name
		python3 tests/npp/make-variant.py utf16bom "$example" "$files/$name" || exit 1
	fi
	examples+=("$name")
done < <(find tests/examples -name '*.ged' | sort)
for example in tests/examples/data/*.ged; do
	for kind in crlf utf8; do
		name=$kind-$(basename "$example")
		python3 tests/npp/make-variant.py "$kind" "$example" "$files/$name" || exit 1
		examples+=("$name")
	done
done
# Fold All is tried on the document that is left active: the last one.
examples+=(fold-sample.ged)
cp tests/examples/data/sample.ged "$files/fold-sample.ged"
cp tests/examples/data/sample.ged.styled "$files/fold-sample.ged.styled"
cp tests/examples/data/sample.ged.folded "$files/fold-sample.ged.folded"
# An empty document to type into, and files of many records for the
# Function List, all before the last one.
: >"$files/typing.ged"
for count in $records; do
	python3 tests/npp/records.py make "$count" "$files/records-$count.ged" || exit 1
done
opened=("$files/typing.ged" "$files"/records-*.ged)
for name in "${raw[@]}" "${examples[@]}"; do
	opened+=("$files/$name")
done

# The completion list and call tip after typing TEXT into typing.ged.
typed() {
	npp_probe clear && npp_probe type "$1" && npp_probe completion
}

# Auto-completion and call tips, typed as characters into typing.ged.
completion_checks() {
	local answer
	npp_probe activate typing.ged >/dev/null
	answer=$(typed "1 BA")
	check "typing \"1 BA\" opens the tag list with BAPL current ($(echo $answer))" grep -qx "list 1 BAPL" <<<"$answer"
	npp_probe key escape
	typed "1 bir" >/dev/null
	npp_probe key return
	answer=$(npp_probe line)
	check "typing \"1 bir\" and Return gives \"1 BIRT\" (\"$answer\")" test "$answer" = "1 BIRT"
	answer=$(typed "1 FAMC @")
	check "typing \"1 FAMC @\" opens a call tip ($(echo $answer))" grep -qx "tip 1" <<<"$answer"
	npp_probe key escape
	answer=$(typed "2 DATE @")
	check "typing \"2 DATE @\" opens no call tip ($(echo $answer))" grep -qx "tip 0" <<<"$answer"
	npp_probe key escape
	npp_probe clear
}

# tree_is NAME FOLDER TREE REFRESH: the probe's tree of NAME (in FOLDER) is
# that of the records of the file; REFRESH, the probe's answer to the
# refresh, goes into the failure's line.
tree_is() {
	local name=$1 folder=$2 got=$3 expected
	expected=$(python3 tests/npp/records.py tree "$folder/$name")
	if [ "$got" = "$expected" ]; then
		pass "$name: the Function List shows its $(grep -c '^    ' <<<"$expected") records by tag, each named as in the file"
	else
		printf '%s\n' "$got" >"$results/$name.tree.new"
		fail "$name: the Function List shows its records" "$(diff <(printf '%s\n' "$expected") "$results/$name.tree.new" | head -n 3 | tr '\n' ' ')(see $results/$name.tree.new; refresh: $4)"
	fi
}

# tree_as_expected NAME: refreshes the Function List on NAME (leaving its
# seconds in refreshSeconds, refreshIdle) and compares its tree with the
# records of the file.
tree_as_expected() {
	local name=$1 answer
	answer=$(npp_probe refresh "$name")
	read -r refreshSeconds refreshIdle _ <<<"$answer"
	tree_is "$name" "$files" "$(npp_probe tree | tail -n +2)" "$answer"
}

# panel_costs NAME LABEL: what editing the current document NAME costs,
# into costs: a caret move and a typed key, and leaving NAME.
panel_costs() {
	local keys away
	keys=$(npp_probe keystrokes 10)
	away=$(npp_probe switch-away "$1")
	read -r _ move _ typed <<<"$keys"
	read -r away awayIdle _ <<<"$away"
	costs+=("$2: a caret move ${move:-?} s, a typed key ${typed:-?} s, switching to another document ${away:-?} s (idle after ${awayIdle:-?} s)")
}

# record_lists FOLDER NAME...: the Function List of each document NAME (a
# file of FOLDER), refreshed in turn by one probe, against the records of
# the file; the refresh times go into timings.
record_lists() {
	local folder=$1 name answer
	shift
	rm -rf "$NPP_SCRATCH/trees"
	mkdir -p "$NPP_SCRATCH/trees"
	npp_probe refresh-trees "$@" >"$NPP_SCRATCH/trees.txt"
	# One file per document: the refresh's answer, "count N", the tree.
	awk -v folder="$NPP_SCRATCH/trees" '/^file / { if (out) close(out); out = folder "/" substr($0, 6); next } out { print > out }' "$NPP_SCRATCH/trees.txt"
	for name in "$@"; do
		if [ ! -f "$NPP_SCRATCH/trees/$name" ]; then
			fail "$name: the Function List shows its records" "the probe stopped before it ($(tail -n 1 "$NPP_SCRATCH/trees.txt"))"
			continue
		fi
		answer=$(head -n 1 "$NPP_SCRATCH/trees/$name")
		tree_is "$name" "$folder" "$(tail -n +3 "$NPP_SCRATCH/trees/$name")" "$answer"
		read -r answer idle _ <<<"$answer"
		timings+=("$name: ${answer:-?} s, idle after ${idle:-?} s")
	done
}

# The Function List on the sample (LF and CR LF), the generated files and a
# click on a record.
function_list_checks() {
	local seconds xy line wanted
	npp_probe activate data-sample.ged >/dev/null
	seconds=$(npp_probe function-list)
	echo "note: View > Function List opened in $seconds s"
	tree_as_expected data-sample.ged
	tree_as_expected crlf-sample.ged
	for count in $records; do
		tree_as_expected "records-$count.ged"
		timings+=("$count records: ${refreshSeconds:-?} s, idle after ${refreshIdle:-?} s")
		panel_costs "records-$count.ged" "$count records, the Function List open"
	done
	# The same with the panel closed, for comparison.
	npp_probe activate typing.ged >/dev/null
	npp_probe function-list >/dev/null
	for count in $records; do
		npp_probe activate "records-$count.ged" >/dev/null
		panel_costs "records-$count.ged" "$count records, the Function List closed"
	done
	npp_probe activate typing.ged >/dev/null
	npp_probe function-list >/dev/null
	npp_probe refresh data-sample.ged >/dev/null
	wanted=$(grep -n '^1 NAME Anders' "$files/data-sample.ged" | cut -d: -f1)
	focus_main
	xy=$(npp_probe leaf 1) && xdotool mousemove $xy click --repeat 2 --delay 100 1 2>/dev/null
	sleep 1
	line=$(npp_probe caret)
	check "data-sample.ged: a double click on \"Anders /Lindqvist/\" in the Function List moves the caret to line $wanted ($line)" test "$line" = "$wanted"
	npp_probe function-list >/dev/null
}

# --- 1. the bare portable layout: no plugins\Config, with the editing help
bare=$(npp_install bare "$package")
[ -n "$editingHelp" ] && npp_editing_help bare autoCompletion functionList
timings=()
costs=()
if open_copy bare bare "${opened[@]}"; then
	same_file "$bare/plugins/Config/Kintrellis.xml" "$template" "bare: plugins\\Config\\Kintrellis.xml is written equal to the package's Config/Kintrellis.xml"
	listing=$(npp_probe dump-all "$(npp_windows_path "$out")")
	check "bare: every document's styles and fold levels are read back" test $? -eq 0
	for name in "${examples[@]}" "${raw[@]}"; do
		line=$(grep -m 1 "^$name " <<<"$listing")
		check "$name: Notepad++ gives it the GEDCOM language (${line#"$name "})" is_gedcom "${line#"$name "}"
	done
	for name in "${examples[@]}"; do
		same_file "$out/$name.styled" "$files/$name.styled" "$name: the styles in Notepad++ equal $name.styled"
		same_file "$out/$name.folded" "$files/$name.folded" "$name: the fold levels in Notepad++ equal $name.folded"
	done
	for name in "${raw[@]}"; do
		check "$name (read as 8-bit text): every byte has one of the nine styles" \
			test -z "$(grep -ao '{[0-9]*}' "$out/$name.styled" | grep -v '^{[0-8]}$')"
	done

	about_dialog bare light

	expected=$(n=0; while read -r level _; do
		n=$((n + 1))
		[ $(( 16#$level & 0xFFF )) -eq $((0x400)) ] && echo $n
	done < "$files/fold-sample.ged.folded")
	focus_main
	xdotool key --delay 150 alt+0 2>/dev/null
	for wait in 1 2 3 4 5; do
		sleep 1
		visible=$(npp_probe visible)
		[ "$visible" = "$expected" ] && break
	done
	check "fold-sample.ged: Fold All (Alt+0) leaves only the level-0 lines visible ($(echo $visible))" \
		test "$visible" = "$expected"
	if [ -n "$editingHelp" ]; then
		completion_checks
		function_list_checks
	else
		echo "note: the package has no extras/: the editing help is not checked"
	fi
	close_copy bare
	same_file "$bare/plugins/Config/Kintrellis.last" "$bare/plugins/Config/Kintrellis.xml" "bare: closing writes Kintrellis.last equal to Kintrellis.xml"
fi

# --- 1b. the same copy: the Function List on the corpus's files with CR LF
# and CR line ends, and on long records with each line end
if [ -n "$editingHelp" ]; then
	lists=$NPP_SCRATCH/lists
	mkdir -p "$lists"
	listed=()
	for end in lf crlf cr; do
		python3 tests/npp/records.py long "$lists/long-$end.ged" "$end" || exit 1
		listed+=("long-$end.ged")
	done
	corpus=${KINTRELLIS_CORPUS:-$(npp_shared corpus README.md)}
	if [ -d "$corpus" ]; then
		while IFS= read -r source; do
			for end in crlf cr; do
				name=$end-$(printf '%s' "${source#"$corpus"/}" | tr / -)
				python3 tests/npp/records.py ends "$end" "$source" "$lists/$name" || exit 1
				listed+=("$name")
			done
		done < <(find "$corpus" -name '*.ged' | sort)
	else
		echo "note: no corpus at $corpus (set KINTRELLIS_CORPUS): its files' Function List is not checked"
	fi
	# The first refresh is timed from an empty document.
	: >"$lists/empty.ged"
	paths=("$lists/empty.ged")
	for name in "${listed[@]}"; do
		paths+=("$lists/$name")
	done
	if open_copy bare "bare, record lists" "${paths[@]}"; then
		npp_probe activate empty.ged >/dev/null
		npp_probe function-list >/dev/null
		record_lists "$lists" "${listed[@]}"
		npp_probe function-list >/dev/null
		close_copy "bare, record lists"
	fi
fi

# --- 2. the next start, with a user's colour for TAG
config=$bare/plugins/Config
if [ ! -f "$config/Kintrellis.xml" ]; then
	echo "note: no Kintrellis.xml from the first start: the start with a user's colour does not run"
else
	sed -i 's/\(name *= *"TAG" styleID *= *"2" fgColor *= *"\)[0-9A-Fa-f]*"/\1123456"/' "$config/Kintrellis.xml"
	cp "$config/Kintrellis.xml" "$NPP_SCRATCH/users.xml"
	if open_copy bare "bare, a user's colour" "$files/data-sample.ged"; then
		colours_as_in "$NPP_SCRATCH/users.xml" "bare, a user's colour: the editor shows the colours of the user's Kintrellis.xml (TAG 123456)"
		close_copy "bare, a user's colour"
	fi
	same_file "$config/Kintrellis.xml" "$NPP_SCRATCH/users.xml" "bare, a user's colour: the user's Kintrellis.xml stays as it was"
fi

# --- 3. the portable layout with plugins\Config present, no editing help
withConfig=$(npp_install config "$package")
mkdir -p "$withConfig/plugins/Config"
if open_copy config config "$files/typing.ged" "$files/data-sample.ged"; then
	same_file "$withConfig/plugins/Config/Kintrellis.xml" "$template" "config: plugins\\Config\\Kintrellis.xml is written equal to the package's Config/Kintrellis.xml"
	language=$(npp_probe lang)
	check "config: data-sample.ged is GEDCOM ($language)" is_gedcom "$language"
	colours_as_in "$template" "config: the editor shows the colours of Kintrellis.xml"
	npp_probe activate typing.ged >/dev/null
	answer=$(typed "1 BA")
	check "config: without autoCompletion\\GEDCOM.xml typing \"1 BA\" opens no list ($(echo $answer))" grep -qx "list 0 -" <<<"$answer"
	npp_probe clear
	close_copy config
fi

# --- 4. an installed layout: no doLocalConf.xml
installed=$(npp_install installed "$package")
rm -f "$installed/doLocalConf.xml"
if open_copy installed installed "$files/data-sample.ged"; then
	appdata=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Notepad++/plugins/Config/Kintrellis.xml' 2>/dev/null | head -n 1)
	same_file "${appdata:-%APPDATA%/Notepad++/plugins/Config/Kintrellis.xml}" "$template" "installed: %APPDATA%\\Notepad++\\plugins\\Config\\Kintrellis.xml is written equal to the package's"
	check "installed: nothing is written beside notepad++.exe" test ! -e "$installed/plugins/Config/Kintrellis.xml"
	language=$(npp_probe lang)
	check "installed: data-sample.ged is GEDCOM ($language)" is_gedcom "$language"
	close_copy installed
fi

# --- 5. dark mode, kept in the config.xml of the first start
if [ ! -f "$bare/config.xml" ]; then
	echo "note: no config.xml from the first start: the dark-mode starts do not run"
else
	darkCopy=$(npp_folder dark)
	rm -rf "$darkCopy"
	cp -r "$bare" "$darkCopy"
	cp "$template" "$darkCopy/plugins/Config/Kintrellis.xml"
	npp_dark_mode dark
	check "dark: config.xml turns dark mode on" grep -q '<GUIConfig name="DarkMode" enable="yes".* enableWindowsMode="no"' "$darkCopy/config.xml"
	# The dialog's dark background and the dark style file come together in
	# the package; an older package is checked with the template only.
	[ -f "$dark" ] && aboutShade=dark || aboutShade=-
	if open_copy dark "dark, the template" "$files/data-sample.ged"; then
		colours_as_in "$template" "dark, the template: the editor shows the colours of the template"
		about_dialog "dark, the template" "$aboutShade"
		import -window root "$results/dark-template.png" 2>/dev/null
		close_copy "dark, the template"
	fi
	if [ -f "$dark" ]; then
		cp "$dark" "$darkCopy/plugins/Config/Kintrellis.xml"
		if open_copy dark "dark, Kintrellis-dark.xml" "$files/data-sample.ged"; then
			colours_as_in "$dark" "dark, Kintrellis-dark.xml: the editor shows the colours of the dark style file"
			import -window root "$results/dark-variant.png" 2>/dev/null
			close_copy "dark, Kintrellis-dark.xml"
		fi
	else
		echo "note: the package has no Config/Kintrellis-dark.xml: the dark style file and the About dialog's dark background are not checked"
	fi
fi

for timing in "${timings[@]}"; do
	echo "Function List refresh (activating the file, Notepad++ under Wine): $timing"
done
for cost in "${costs[@]}"; do
	echo "Editing and leaving a file (Notepad++ under Wine): $cost"
done
echo "Notepad++ stage: $passed passed, $failed failed in $(( $(date +%s) - started )) s"
[ $failed -eq 0 ]
