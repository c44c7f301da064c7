#!/usr/bin/env bash
# Where the desktop window stands: centred for its start size of 640 by 400, then grown to
# 800 by 600 from the same top-left corner; choice 7 of the standard menu centres it for the
# 800 by 600 it then has; R after a knot takes it back to 640 by 400 and centres that again.
# Usage: sdl_placement.test.sh BRAIDWICK_BINARY GOLDEN_DIR
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/xsession.sh"

startX
read -r screenWidth screenHeight < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
folder=$(makeWorkFolder "$binary")
startTool "$folder"
window=$(toolWindow)
[ -n "$window" ] || fail "no window appeared: $(cat "$folder/stderr.log")"
menu="$XSESSION_TMP/first-menu.txt"
writeFirstMenu "$menu"

geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'; }
# The window stands with its top-left corner where centring a window of the given size puts it,
# and is 800 by 600; a pixel of slack for the window manager's rounding.
placedFor() {
  local width=$1 height=$2 x y w h
  read -r x y w h < <(geometry)
  local wantX=$(((screenWidth - width) / 2)) wantY=$(((screenHeight - height) / 2))
  [ "$w" -eq 800 ] && [ "$h" -eq 600 ] && [ $((x - wantX)) -ge -1 ] && [ $((x - wantX)) -le 1 ] &&
    [ $((y - wantY)) -ge -1 ] && [ $((y - wantY)) -le 1 ]
}
expectPlacedFor() {
  waitFor 10 placedFor "$1" "$2" ||
    fail "$3: the window stands at $(geometry) (x y width height), not centred for $1 by $2"
}

waitFor 15 pageShows "$window" "$menu" skipRow=14 skipColumn=50 ||
  fail "the first menu did not appear: $(cat "$XSESSION_TMP/check.log")"
expectPlacedFor 640 400 "at the start"

typeKeys "$window" $'2\n7\n'
expectPlacedFor 800 600 "after choice 7"
waitFor 15 pageShows "$window" "$menu" skipRow=14 skipColumn=50 ||
  fail "choice 7 did not bring the first menu back: $(cat "$XSESSION_TMP/check.log")"

typeKeys "$window" $'1\n5\n4\nN\n'
typeKeys "$window" "r"
expectPlacedFor 640 400 "after R"
waitFor 15 pageShows "$window" "$menu" skipRow=14 skipColumn=50 ||
  fail "R did not bring the first menu back: $(cat "$XSESSION_TMP/check.log")"
[ ! -e "$folder/KNOT OUTPUT.txt" ] || fail "an answer other than Y or y wrote a file"

wmctrl -i -c "$window"
waitToolExit 5
[ "$TOOL_STATUS" = 0 ] || fail "closing the window gave exit status $TOOL_STATUS"
echo "sdl_placement: passed"
