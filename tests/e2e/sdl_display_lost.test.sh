#!/usr/bin/env bash
# The X server going away in the middle of a long trace: Xlib ends the tool at once through exit()
# with status 1, and the output file still keeps every item written before: it is the start of
# the whole knot's file, ends at a whole item, and holds more than had reached the disk when the
# display was lost, because the tail still in the buffer was flushed on the way out.
# Usage: sdl_display_lost.test.sh BRAIDWICK_BINARY GOLDEN_DIR
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/xsession.sh"

startX
folder=$(makeWorkFolder "$binary")
output="$folder/KNOT OUTPUT.txt"
fileSize() { stat -c %s "$output" 2>/dev/null || echo 0; }

# The whole file of a Casa knot of 2999 Parts and 3000 Bights (6000 passes, 27 MB): a q typed
# during the pause stays pending until the trace is done, and quits then.
startTool "$folder"
window=$(toolWindow)
[ -n "$window" ] || fail "no window appeared: $(cat "$folder/stderr.log")"
typeKeys "$window" $'1\n2999\n3000\nY\nq'
waitForEndPrompt "$window"
typeKeys "$window" " "
waitToolExit 10
[ "$TOOL_STATUS" = 0 ] || fail "the whole trace ended with status $TOOL_STATUS"
full="$XSESSION_TMP/full.txt"
mv "$output" "$full"

startTool "$folder"
window=$(toolWindow)
[ -n "$window" ] || fail "no window appeared the second time: $(cat "$folder/stderr.log")"
typeKeys "$window" $'1\n2999\n3000\nY\n'
started() { [ "$(fileSize)" -gt 0 ]; }
waitFor 30 started || fail "the trace did not start writing the file"
# Held still, so that what has reached the disk can be measured before the display goes.
kill -STOP "$TOOL_PID"
onDisk=$(fileSize)
kill "${XSESSION_PIDS[0]}" # Xvfb, the first that startX started
wait "${XSESSION_PIDS[0]}" 2>/dev/null || true
kill -CONT "$TOOL_PID"
lost=$SECONDS
waitToolExit 10
[ "$TOOL_STATUS" = 1 ] || fail "losing the display in a trace gave exit status $TOOL_STATUS"
[ $((SECONDS - lost)) -le 3 ] || fail "the tool took $((SECONDS - lost)) s to end"
grep -q "fatal IO error" "$folder/stderr.log" || fail "not ended by Xlib: $(cat "$folder/stderr.log")"

size=$(fileSize)
[ "$size" -gt "$onDisk" ] || fail "the file stayed at the $onDisk bytes on disk"
[ "$size" -lt "$(stat -c %s "$full")" ] || fail "the trace had already ended"
cmp -s -n "$size" "$output" "$full" || fail "the file is not the start of the whole one"
label='( [0-9]|[0-9]{2}|%[0-9]+) (L-R|R-L) '
last=$(tail -n 1 "$output" | tr -d '\r')
printf '%s' "$last" | grep -Eq "^(${label}(Free Run|( [OU][0-9]+)*))?$" ||
  fail "the file ends inside an item: \"${last: -40}\""
[ "$(tail -c 1 "$output" | od -An -tu1 | tr -d ' ')" != 13 ] || fail "the file ends between CR and LF"
echo "sdl_display_lost: passed ($size of $(stat -c %s "$full") bytes kept)"
