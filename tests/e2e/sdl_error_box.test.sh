#!/usr/bin/env bash
# When the output file cannot be created, the error box of the desktop window asks whether to
# go on: Yes goes on and the rows still reach the screen; No ends the tool.
# The file cannot be created because a folder of its name stands in its place.
# A grid that cannot be had shows the critical error box, whose one button ends the tool.
# Usage: sdl_error_box.test.sh BRAIDWICK_BINARY GOLDEN_DIR
set -euo pipefail
binary=$1
golden=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/xsession.sh"

boxCaption=' Unhandled Error #[0-9]+$'
errorBox() { wmctrl -l | awk -v caption="$boxCaption" '$0 ~ caption { print $1; exit }'; }
boxShown() { [ -n "$(errorBox)" ]; }

# Starts the tool in a fresh folder whose output file is blocked, and answers the save question
# of a Casa knot of 5 Parts and 4 Bights with "Y"; waits for the box.
startBlocked() {
  folder=$(makeWorkFolder "$binary")
  mkdir "$folder/KNOT OUTPUT.txt"
  startTool "$folder"
  window=$(toolWindow)
  [ -n "$window" ] || fail "no window appeared: $(cat "$folder/stderr.log")"
  typeKeys "$window" $'1\n5\n4\nY\n'
  waitFor 15 boxShown || fail "no error box appeared; windows: $(wmctrl -l)"
}

# Answers the box with a key: Return is Yes, Escape is No.
answerBox() {
  local box
  box=$(errorBox)
  xdotool windowfocus --sync "$box"
  xdotool key "$1"
  waitFor 5 eval '! boxShown' || fail "the error box did not go away after $1"
}

startX

# Yes: the dialogue goes on; the page shows the rows that the file would have held.
startBlocked
answerBox Return
rows="$XSESSION_TMP/rows.txt"
tr -d '\r' <"$golden/casa_5_4.txt" | awk '{ printf "%d\t1\t%s\n", NR, $0 }' >"$rows"
waitFor 15 pageShows "$window" "$rows" ||
  fail "after Yes the rows are not on the page: $(cat "$XSESSION_TMP/check.log")"
[ -d "$folder/KNOT OUTPUT.txt" ] || fail "the folder in the file's place was changed"
typeKeys "$window" "q"
waitForEndPrompt "$window"
typeKeys "$window" "x"
waitToolExit 10
[ "$TOOL_STATUS" = 0 ] || fail "Q and a key after Yes gave exit status $TOOL_STATUS"

# No: the tool ends there.
startBlocked
answerBox Escape
waitToolExit 5
[ "$TOOL_STATUS" = 0 ] || fail "No in the error box gave exit status $TOOL_STATUS"

# A Casa knot of 39999 Parts and 40000 Bights passes the size rules but needs a grid of 3.2 GB,
# more than the 2.5 GB of address space the tool gets here.
folder=$(makeWorkFolder "$binary")
TOOL_MEMORY_KIB=2500000 startTool "$folder"
window=$(toolWindow)
[ -n "$window" ] || fail "no window appeared under the memory limit: $(cat "$folder/stderr.log")"
typeKeys "$window" $'1\n39999\n40000\nN\n'
boxCaption=' Critical Error #1$'
waitFor 20 boxShown || fail "no critical error box appeared; windows: $(wmctrl -l)"
answerBox Return
waitToolExit 5
[ "$TOOL_STATUS" = 1 ] || fail "the critical error box gave exit status $TOOL_STATUS, not 1"
echo "sdl_error_box: passed"
