#!/usr/bin/env bash
# The desktop window as a person sees it: its title, size and icon, the first menu drawn in
# black on bright white from the 8 by 16 font, and closing it. Without any display the same
# binary says so and ends with status 1.
# Usage: sdl_window.test.sh BRAIDWICK_BINARY GOLDEN_DIR
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/xsession.sh"

# Neither a display nor a terminal: one clear line on standard error, status 1.
lonely=$(mktemp -d)
cp "$binary" "$lonely/braidwick"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$lonely/braidwick" </dev/null >"$lonely/out" 2>"$lonely/err" ||
  status=$?
[ "$status" -eq 1 ] || fail "without a display or a terminal the exit status is $status, not 1"
[ "$(wc -l <"$lonely/err")" -eq 1 ] && [ -s "$lonely/err" ] ||
  fail "without a display or a terminal stderr should hold one line: $(cat "$lonely/err")"
[ ! -s "$lonely/out" ] || fail "without a display or a terminal nothing belongs on stdout"
rm -rf "$lonely"

startX
folder=$(makeWorkFolder "$binary")
startTool "$folder"
window=$(toolWindow)
[ -n "$window" ] || fail "no window appeared: $(cat "$folder/stderr.log")"

titled() { [ "$(windowTitle "$window")" = "Braidwick 2.0 By Veltmar" ]; }
waitFor 10 titled || fail "the title is \"$(windowTitle "$window")\""

sized() { xwininfo -id "$window" | grep -q "Width: 800" && xwininfo -id "$window" | grep -q "Height: 600"; }
waitFor 10 sized || fail "the window is not 800 by 600: $(xwininfo -id "$window" | grep -E 'Width|Height')"

# The icon is our own 32 by 32 image from sources/BW30ICO.BMP.
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "the window has not our icon"

expected="$XSESSION_TMP/first-menu.txt"
writeFirstMenu "$expected"
waitFor 15 pageShows "$window" "$expected" skipRow=14 skipColumn=50 ||
  fail "the first menu is not drawn as it should be: $(cat "$XSESSION_TMP/check.log")"

# Closing the window at a prompt ends the tool at once, with status 0.
wmctrl -i -c "$window"
waitToolExit 5
[ "$TOOL_STATUS" = 0 ] || fail "closing the window gave exit status $TOOL_STATUS"
[ ! -e "$folder/KNOT OUTPUT.txt" ] || fail "closing at the first menu must write no file"
echo "sdl_window: passed"
