#!/usr/bin/env bash
# The real tool in a terminal: the first menu where it belongs, a choice that leads on, the end
# through Ctrl+C or a signal with the terminal given back, and the notice on a terminal too small.
# Without a terminal and without a desktop the tool says so and fails.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bw_setup "$1"

# No terminal and no desktop: one line on stderr, status 1, nothing on stdout.
status=0
(cd "$BW_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY ./braidwick </dev/null >"$BW_ROOT/out" \
  2>"$BW_ROOT/err") || status=$?
[ "$status" -eq 1 ] || bw_fail "without a terminal: status $status, expected 1"
[ "$(cat "$BW_ROOT/err")" = "braidwick: needs a desktop window or a terminal" ] ||
  bw_fail "without a terminal: stderr was '$(cat "$BW_ROOT/err")'"
[ ! -s "$BW_ROOT/out" ] || bw_fail "without a terminal: stdout was '$(cat "$BW_ROOT/out")'"

# The first menu, black on bright white, with the cursor after the prompt.
bw_start
bw_wait_for "Choose one of the above ?"
bw_expect_at 1 20 "Braidwick 2.0 By Veltmar"
bw_expect_at 2 17 "Works out the Overs and Unders of every pass of a knot"
for row in 3 4 5 11 13; do bw_expect_row "$row" ""; done
bw_expect_row 6 "$(printf '%26s%s' '' 'Type of Knot')"
bw_expect_row 7 "$(printf '%24s%s' '' '1. Casa Knot')"
bw_expect_row 8 "$(printf '%24s%s' '' '2. Standard Two Pass Knot')"
bw_expect_row 9 "$(printf '%24s%s' '' '3. Standard Three Pass Knot')"
bw_expect_row 10 "$(printf '%24s%s' '' '4. Gaucho or Headhunters Knot')"
bw_expect_row 12 "$(printf '%11s%s' '' 'AFTER THE PROGRAM RUNS PRESS R TO RUN AGAIN, OR Q TO QUIT')"
bw_expect_row 14 "$(printf '%23s%s' '' 'Choose one of the above ?')"
[ "$(bw_cursor)" = "14 50" ] || bw_fail "cursor at $(bw_cursor), expected row 14, column 50"
[ "$(bw_title)" = "Braidwick 2.0 By Veltmar" ] || bw_fail "title '$(bw_title)'"
# Black (30) on bright white (107) from the first cell.
bw_tmux capture-pane -p -e -t "$BW_TARGET" | head -1 | grep -qF $'\e[30m\e[107m' ||
  bw_fail "the page is not black on bright white"

# A choice, echoed, with a Backspace on the way, leads to the Casa knot's size questions.
bw_type "2"
bw_keys BSpace
bw_type "1"
bw_wait_for "Choose one of the above ? 1"
bw_keys Enter
bw_wait_for "Input number of Parts?"
bw_expect_at 3 10 "How many Parts and Bights do you wish to have in this Knot?"
bw_expect_row 5 "$(printf '%24s%s' '' 'Input number of Parts?')"

# Ctrl+C ends the tool at once; the pane shows the shell's screen again.
bw_keys C-c
status=$(bw_wait_exit)
[ "$status" -eq 0 ] || bw_fail "after Ctrl+C: status $status, expected 0"
bw_expect_terminal_restored
bw_wait_for "braidwick ended with status 0"
bw_wait_gone "Input number of Parts?"

# The error box stands over the page and takes only Y or N: here the output file cannot be
# created because a folder has its name. N ends the tool; Y goes on without the file.
mkdir "$(bw_output_file)"
for answer in n Y; do
  bw_start
  bw_wait_for "Choose one of the above ?"
  for line in 1 7 5 Y; do
    bw_type "$line"
    bw_keys Enter
    sleep 0.2
  done
  bw_wait_for "Unhandled Error #75"
  bw_wait_for "Path/File access error"
  bw_wait_for "Continue?"
  bw_type "x"
  bw_keys Enter
  sleep 0.3
  [ ! -f "$BW_ROOT/exit-status" ] || bw_fail "a key other than Y or N answered the error box"
  bw_type "$answer"
  if [ "$answer" = n ]; then
    status=$(bw_wait_exit)
    [ "$status" -eq 0 ] || bw_fail "after No: status $status, expected 0"
    bw_expect_terminal_restored
  else
    bw_wait_gone "Unhandled Error #75"
    bw_wait_for " 7 Part 5 Bight Casa Knot"
    bw_type "q"
    bw_wait_for "Press any key to continue"
    bw_expect_row 37 "Press any key to continue"
    bw_type " "
    [ "$(bw_wait_exit)" -eq 0 ] || bw_fail "the end prompt did not end the tool cleanly"
  fi
done

# The signals that end a terminal program end the tool the same way.
for signal in INT TERM HUP; do
  bw_start
  bw_wait_for "Choose one of the above ?"
  kill -s "$signal" "$(bw_pid)"
  status=$(bw_wait_exit)
  [ "$status" -eq 0 ] || bw_fail "after SIG$signal: status $status, expected 0"
  bw_expect_terminal_restored
done

# Too small a terminal gets a notice instead of the page, until it is made large enough. Keys
# typed meanwhile are not taken: the user cannot see what they would answer.
bw_start 80 24
bw_wait_for "Braidwick needs at least 100 columns by 37 rows"
bw_type "1"
sleep 0.3
bw_resize 100 37
bw_wait_for "Choose one of the above ?"
bw_expect_row 14 "$(printf '%23s%s' '' 'Choose one of the above ?')"
bw_resize 100 30
bw_wait_for "Braidwick needs at least 100 columns by 37 rows"
bw_keys C-c
[ "$(bw_wait_exit)" -eq 0 ] || bw_fail "Ctrl+C on the notice did not end the tool cleanly"
echo "PASS"
