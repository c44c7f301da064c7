#!/usr/bin/env bash
# The window tool ended from outside in the middle of a long trace: SIGINT, SIGTERM and SIGHUP end
# it like closing the window, with status 0; the X server going away makes Xlib end it at once
# through exit(), with status 1. Each time the output file keeps every item written before the
# end: it is the start of the whole knot's file, ends at a whole item, and holds more than had
# reached the disk when the end came, because the tail still in the buffer was flushed.
# Usage: sdl_ended_in_trace.test.sh BRAIDWICK_BINARY GOLDEN_DIR
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/xsession.sh"
source "$here/tools/cut_trace.sh"

startX
folder=$(makeWorkFolder "$binary")
output="$folder/KNOT OUTPUT.txt"
full="$XSESSION_TMP/full.txt"
fileSize() { stat -c %s "$output" 2>/dev/null || echo 0; }

# A Casa knot of 2999 Parts and 3000 Bights: 6000 passes in 27 MB.
startTrace() {
  startTool "$folder"
  window=$(toolWindow)
  [ -n "$window" ] || fail "no window appeared: $(cat "$folder/stderr.log")"
  typeKeys "$window" $'1\n2999\n3000\nY\n'"$1"
}

# The whole file, to compare the cut ones with: a q typed during the pause stays pending until the
# trace is done, and quits then.
startTrace q
waitForEndPrompt "$window"
typeKeys "$window" " "
waitToolExit 10
[ "$TOOL_STATUS" = 0 ] || fail "the whole trace ended with status $TOOL_STATUS"
mv "$output" "$full"

label='( [0-9]|[0-9]{2}|%[0-9]+) (L-R|R-L) '
for way in INT TERM HUP display-lost; do
  echo "the trace ended by: $way"
  startTrace ""
  # Held still, so that what has reached the disk can be measured before the end comes.
  holdWhenTheFileGrows "$output" || fail "$way: the trace did not start writing the file"
  onDisk=$(fileSize)
  if [ "$way" = display-lost ]; then
    kill "${XSESSION_PIDS[0]}" # Xvfb, the first that startX started
    wait "${XSESSION_PIDS[0]}" 2>/dev/null || true
    expected=1
  else
    kill -s "$way" "$TOOL_PID"
    expected=0
  fi
  kill -CONT "$TOOL_PID"
  ended=$SECONDS
  waitToolExit 10
  [ "$TOOL_STATUS" = "$expected" ] || fail "$way: exit status $TOOL_STATUS, expected $expected"
  [ $((SECONDS - ended)) -le 3 ] || fail "$way: the tool took $((SECONDS - ended)) s to end"
  if [ "$way" = display-lost ]; then
    # Xlib words it by how the read failed: an error, or the connection seen closed.
    grep -Eq "fatal IO error|X connection to .* broken" "$folder/stderr.log" || fail "not ended by Xlib: $(cat "$folder/stderr.log")"
  fi

  size=$(fileSize)
  [ "$size" -gt "$onDisk" ] || fail "$way: the file stayed at the $onDisk bytes on disk"
  [ "$size" -lt "$(stat -c %s "$full")" ] || fail "$way: the trace had already ended"
  problem=$(cutTraceProblem "$output" "$full" "$label")
  [ -z "$problem" ] || fail "$way: $problem"
  echo "$way: $size of $(stat -c %s "$full") bytes kept"
done
echo "sdl_ended_in_trace: passed"
