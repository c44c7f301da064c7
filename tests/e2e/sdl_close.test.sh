#!/usr/bin/env bash
# Closing the desktop window in the middle of a long trace ends the tool at once with status 0,
# and the output file keeps everything written so far, in whole records.
# Usage: sdl_close.test.sh BRAIDWICK_BINARY GOLDEN_DIR
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tools/xsession.sh"

startX
folder=$(makeWorkFolder "$binary")
output="$folder/KNOT OUTPUT.txt"
startTool "$folder"
window=$(toolWindow)
[ -n "$window" ] || fail "no window appeared: $(cat "$folder/stderr.log")"

# A Casa knot of 2999 Parts and 3000 Bights has 6000 passes and about nine million runs. The tool
# is held still in the middle of its trace while the window manager passes the close on to it.
typeKeys "$window" $'1\n2999\n3000\nY\n'
holdWhenTheFileGrows "$output" || fail "the trace did not start writing the file"
wmctrl -i -c "$window"
sleep 0.5
kill -CONT "$TOOL_PID"
closed=$SECONDS
waitToolExit 10
[ "$TOOL_STATUS" = 0 ] || fail "closing the window in a trace gave exit status $TOOL_STATUS"
[ $((SECONDS - closed)) -le 3 ] || fail "the tool took $((SECONDS - closed)) s to end"

# Every record ends in CR LF, except the last, which the trace had not finished.
crlf=$(grep -c $'\r$' "$output" || true)
lines=$(wc -l <"$output")
[ "$crlf" -eq "$lines" ] || fail "$((lines - crlf)) records end without CR"
tr -d '\r' <"$output" >"$XSESSION_TMP/records"
header='^ 2999 Part 3000 Bight Casa Knot$'
label='( [0-9]|[0-9]{2}|%[0-9]+) (L-R|R-L) '
whole="^($header|| 1 L-R Free Run +[0-9]+ |${label}(Free Run|( [OU][0-9]+)+))$"
broken=$(head -n "$lines" "$XSESSION_TMP/records" | grep -Evn "$whole" | head -n 3 || true)
[ -z "$broken" ] || fail "records that are not whole rows: $broken"
head -n 1 "$XSESSION_TMP/records" | grep -Eq "$header" || fail "the header row is missing"
# The unfinished row holds whole items only: its pass label, then whole runs or "Free Run".
last=$(tail -c +$(($(head -n "$lines" "$output" | wc -c) + 1)) "$output")
printf '%s' "$last" | grep -Eq "^(${label}(Free Run|( [OU][0-9]+)*))?$" ||
  fail "the last record is cut inside an item: \"${last: -40}\""
passes=$(grep -Ec "$label" "$XSESSION_TMP/records")
[ "$passes" -lt 6000 ] || fail "the trace had already ended ($passes passes): close came too late"
echo "sdl_close: passed ($passes passes written)"
