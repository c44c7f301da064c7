#!/usr/bin/env bash
# Two knots typed into the desktop window, one after the other: a Casa knot of 5 Parts and
# 4 Bights, then R and the column-coded knot "2-3-3-2" of 4 Bights, each saved with "Y"; each
# saved file must equal its golden file. Then Q and one key end the tool with status 0. Keys
# without a character of their own count too: Backspace edits the entry, a function key is
# refused by the entry and answers the end prompt.
# With BRAIDWICK_SCREENSHOT set, the window showing the Casa knot is saved there as a PNG.
# Usage: sdl_knots.test.sh BRAIDWICK_BINARY GOLDEN_DIR
set -euo pipefail
binary=$1
golden=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/xsession.sh"

startX
folder=$(makeWorkFolder "$binary")
output="$folder/KNOT OUTPUT.txt"
startTool "$folder"
window=$(toolWindow)
[ -n "$window" ] || fail "no window appeared: $(cat "$folder/stderr.log")"
menu="$XSESSION_TMP/first-menu.txt"
writeFirstMenu "$menu"
waitFor 15 pageShows "$window" "$menu" skipRow=14 skipColumn=50 ||
  fail "the first menu did not appear: $(cat "$XSESSION_TMP/check.log")"

# The file is complete once the tracing has ended and the file is closed; the two-second pause
# after the save question comes first.
savedAs() { cmp -s "$output" "$1"; }

typeKeys "$window" "9"
xdotool key --delay 15 BackSpace F5
typeKeys "$window" $'1\n5\n4\nY\n'
waitFor 20 savedAs "$golden/casa_5_4.txt" ||
  fail "the Casa knot 5/4 was not saved as $golden/casa_5_4.txt:
$(od -c "$output" 2>&1 | head -20)"
if [ -n "${BRAIDWICK_SCREENSHOT:-}" ]; then
  sleep 0.5
  import -window "$window" "png:$BRAIDWICK_SCREENSHOT"
fi

typeKeys "$window" "r"
waitFor 15 pageShows "$window" "$menu" skipRow=14 skipColumn=50 ||
  fail "R did not bring the first menu back: $(cat "$XSESSION_TMP/check.log")"
typeKeys "$window" $'4\n1\n2-3-3-2\n4\nY\n'
waitFor 20 savedAs "$golden/column_coded_2-3-3-2_4.txt" ||
  fail "the column-coded knot 2-3-3-2/4 was not saved as its golden file:
$(od -c "$output" 2>&1 | head -20)"

typeKeys "$window" "q"
waitForEndPrompt "$window"
xdotool key F5
waitToolExit 10
[ "$TOOL_STATUS" = 0 ] || fail "Q and a key gave exit status $TOOL_STATUS"
echo "sdl_knots: passed"
