#!/usr/bin/env bash
# A long trace in the terminal cut short three ways: Ctrl+C, SIGHUP, and the terminal itself going
# away (its tmux server killed: the hang-up signal then goes to the pane's shell, and the tool sees
# only a terminal that reads as nothing). Each time the tool ends at once with status 0, and the
# output file keeps every item written before the end: it is the start of the whole knot's file,
# it ends at a whole item, and it holds more than had reached the disk when the end came, because
# the tail still in the buffer was flushed on the way out.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/tools/cut_trace.sh"
bw_setup "$1"
rm -rf "$BW_DIR/sources"
# A tool that failed to end must not go on running after the test.
stopTool() {
  local pid
  pid=$(cat "$BW_ROOT/braidwick.pid" 2>/dev/null) || pid=""
  if [ -n "$pid" ] && grep -q braidwick "/proc/$pid/cmdline" 2>/dev/null; then kill -KILL "$pid"; fi
  bw_cleanup
}
trap stopTool EXIT

# The pane's runner, as lib.sh's but for two things: it outlives the hang-up of its terminal, to
# record the tool's status, and afterwards it runs a shell, to show that the terminal takes
# commands again. The tool itself gets the default handling of SIGHUP.
cat >"$BW_ROOT/run.sh" <<'EOF'
#!/bin/sh
root="$1"
cd "$root/tool" || exit 1
unset DISPLAY WAYLAND_DISPLAY
trap '' HUP
env --default-signal=HUP sh -c 'echo $$ > "$0/braidwick.pid"; exec ./braidwick' "$root"
status=$?
stty -a >"$root/stty-after" 2>&1
echo "$status" >"$root/exit-status.tmp" && mv "$root/exit-status.tmp" "$root/exit-status"
echo "braidwick ended with status $status"
trap - HUP
PS1='shell$ ' exec sh -i
EOF

output="$(bw_output_file)"
full="$BW_ROOT/full.txt"
fileSize() { stat -c %s "$output" 2>/dev/null || echo 0; }

# A Casa knot of 1999 Parts and 2000 Bights: 4000 passes in 12 MB, long enough to cut it short.
startTrace() {
  bw_start
  bw_wait_for "Choose one of the above ?"
  bw_type "1"
  bw_keys Enter
  bw_wait_for "Input number of Parts?"
  bw_type "1999"
  bw_keys Enter
  bw_wait_for "Input number of Bights?"
  bw_type "2000"
  bw_keys Enter
  bw_wait_for "Save to a file? Y or y for Yes ?"
  bw_type "Y"
  bw_keys Enter
}

# The whole file, to compare the cut ones with: a q typed during the pause stays pending until the
# trace is done, and quits then.
startTrace
bw_type "q"
bw_wait_for "Press any key to continue" 120
bw_type " "
[ "$(bw_wait_exit)" -eq 0 ] || bw_fail "the whole trace did not end with status 0"
mv "$output" "$full"
fullSize=$(stat -c %s "$full")

label='( [0-9]|[0-9]{2}|%[0-9]+) (L-R|R-L) '
for way in ctrl-c sighup terminal-gone; do
  echo "the trace cut short by: $way"
  startTrace
  pid=$(bw_pid)
  waited=0
  until [ "$(fileSize)" -gt 0 ]; do
    waited=$((waited + 1))
    [ "$waited" -le 3000 ] || bw_fail "$way: the trace did not start writing the file"
    sleep 0.01
  done
  # Held still, so that what has reached the disk can be measured before the end comes.
  kill -STOP "$pid"
  onDisk=$(fileSize)
  case $way in
    ctrl-c) bw_keys C-c ;;
    sighup) kill -HUP "$pid" ;;
    terminal-gone) bw_tmux kill-server ;;
  esac
  sleep 0.2
  kill -CONT "$pid"
  cut=$SECONDS
  status=$(bw_wait_exit 10)
  [ "$status" -eq 0 ] || bw_fail "$way: status $status, expected 0"
  [ $((SECONDS - cut)) -le 3 ] || bw_fail "$way: the tool took $((SECONDS - cut)) s to end"
  ! kill -0 "$pid" 2>/dev/null || bw_fail "$way: the tool is still running"

  size=$(fileSize)
  echo "$way: $onDisk bytes on disk when stopped, $size after, of $fullSize"
  [ "$size" -gt "$onDisk" ] || bw_fail "$way: the file stayed at the $onDisk bytes on disk"
  [ "$size" -lt "$fullSize" ] || bw_fail "$way: the trace had already ended"
  problem=$(cutTraceProblem "$output" "$full" "$label")
  [ -z "$problem" ] || bw_fail "$way: $problem"

  if [ "$way" != terminal-gone ]; then
    bw_expect_terminal_restored
    bw_wait_for 'shell$'
    bw_type 'echo $((6 * 7))-answered'
    bw_keys Enter
    bw_wait_for "42-answered"
  fi
done
echo "PASS"
