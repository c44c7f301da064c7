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

# The icon file is read by its content, whatever its name says; a missing file or one that is no
# image leaves the default icon (none of our own), and the page is the same either way.
convert "BMP:$(dirname "$binary")/sources/BW30ICO.BMP" "PNG:$XSESSION_TMP/icon.png"
convert "BMP:$(dirname "$binary")/sources/BW30ICO.BMP" -background white -flatten \
  "JPEG:$XSESSION_TMP/icon.jpg"
printf 'not an image\n' >"$XSESSION_TMP/icon.txt"
: >"$XSESSION_TMP/icon.empty"
for case in "png yes" "jpg yes" "txt no" "empty no" "missing no"; do
  read -r kind hasIcon <<<"$case"
  folder=$(makeWorkFolder "$binary")
  rm -f "$folder/sources/BW30ICO.BMP"
  if [ "$kind" != missing ]; then cp "$XSESSION_TMP/icon.$kind" "$folder/sources/BW30ICO.BMP"; fi
  startTool "$folder"
  window=$(toolWindow)
  [ -n "$window" ] || fail "icon $kind: no window appeared: $(cat "$folder/stderr.log")"
  waitFor 15 pageShows "$window" "$expected" skipRow=14 skipColumn=50 ||
    fail "icon $kind: the first menu differs: $(cat "$XSESSION_TMP/check.log")"
  icon=no
  if xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)"; then icon=yes; fi
  [ "$icon" = "$hasIcon" ] || fail "icon $kind: the window shows an icon of ours: $icon"
  wmctrl -i -c "$window"
  waitToolExit 5
  [ "$TOOL_STATUS" = 0 ] || fail "icon $kind: closing gave exit status $TOOL_STATUS"
done
echo "sdl_window: passed"
