# Sourced by the screenshot scripts; takes pictures of the X screen $DISPLAY.
#   windowGeometry NAME        WIDTHxHEIGHT+X+Y of the top-level window whose name
#                              begins with NAME
#   photograph GEOMETRY FILE   that part of the screen as a small PNG

windowGeometry() {
	local id geometry
	id=$(xwininfo -root -children | grep -F " \"$1" | awk 'NR == 1 { print $1 }')
	[ -n "$id" ] || { echo "no window named \"$1...\" on the screen" >&2; return 1; }
	geometry=$(xwininfo -id "$id" | awk '
		/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
		/Width:/ { w = $NF } /Height:/ { h = $NF }
		END { if (w && h) printf "%dx%d+%d+%d", w, h, x, y }')
	[ -n "$geometry" ] || { echo "no geometry for the window \"$1...\"" >&2; return 1; }
	printf '%s\n' "$geometry"
}

photograph() {
	[ -n "$1" ] || { echo "nothing to photograph for $2" >&2; return 1; }
	# 256 colours without dithering: the solid text colours stay exact, only
	# the antialiasing loses shades, and the file shrinks by half.
	import -window root -crop "$1" +repage +dither -colors 256 -strip "png8:$2"
	optipng -quiet -o5 -strip all "$2"
}
