# Helpers for the end-to-end scripts that run the real tool in a terminal: a private tmux server,
# a pane of 100 by 37, keys in, the pane and the output file out. Source it from a test script:
#
#   source "$(dirname "$0")/lib.sh"
#   bw_setup "$1"                      # the tool copied into a fresh folder, cleaned up at exit
#   bw_start                           # the tool in a 100 by 37 pane (or: bw_start COLUMNS ROWS)
#   bw_wait_for "Type of Knot"         # waits until the text is on the pane, else fails
#   bw_expect_at 6 27 "Type of Knot"   # the text on row 6 from column 27 (both count from 1)
#   bw_type "1"; bw_keys Enter         # literal characters; tmux key names (Enter, BSpace, C-c)
#   bw_keys C-c; status=$(bw_wait_exit)
#
# BW_DIR is the tool's folder ("$(bw_output_file)" is its KNOT OUTPUT.txt); BW_ROOT holds it and
# the harness's own files. Every failing check prints the pane and exits with status 1. bw_setup
# sets an EXIT trap that calls bw_cleanup; a script with a trap of its own calls bw_cleanup there.

BW_TIMEOUT=${BW_TIMEOUT:-20}
BW_ROOT=""
BW_DIR=""
BW_TARGET="braidwick"

# The tmux client needs a terminal type even when the test runs without one.
export TERM="${TERM:-xterm}"

# A server of our own, its socket inside BW_ROOT, and none of the user's tmux settings. Every
# start takes a fresh socket: a client that reached a server still shutting down on the old one
# would fail with "server exited unexpectedly".
BW_SOCKET_NUMBER=0
bw_tmux() { tmux -S "$BW_ROOT/tmux-$BW_SOCKET_NUMBER.socket" -f /dev/null "$@"; }

bw_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$BW_ROOT" ] && bw_tmux has-session -t "$BW_TARGET" 2>/dev/null; then
    echo "--- pane ---" >&2
    bw_capture | cat -n >&2
    echo "------------" >&2
  fi
  exit 1
}

bw_cleanup() {
  if [ -n "$BW_ROOT" ]; then bw_stop_server; fi
  if [ -n "$BW_ROOT" ]; then rm -rf "$BW_ROOT"; fi
}

# bw_setup BINARY: copies the tool (and the sources/ folder beside it, when there is one) into
# BW_DIR, a fresh folder.
bw_setup() {
  local binary="$1"
  [ -x "$binary" ] || bw_fail "no tool at '$binary'"
  BW_ROOT="$(mktemp -d)"
  BW_DIR="$BW_ROOT/tool"
  mkdir -p "$BW_DIR"
  cp "$binary" "$BW_DIR/braidwick"
  local sources
  sources="$(dirname "$binary")/sources"
  if [ -d "$sources" ]; then cp -r "$sources" "$BW_DIR/"; fi
  trap bw_cleanup EXIT
  # The pane runs the tool through this script, which records its process id, its exit status
  # and the terminal's modes after it ended, then keeps the pane open.
  cat >"$BW_ROOT/run.sh" <<'EOF'
#!/bin/sh
root="$1"
cd "$root/tool" || exit 1
# The terminal, not a desktop window, even when the tests run on a desktop.
unset DISPLAY WAYLAND_DISPLAY
sh -c 'echo $$ > "$0/braidwick.pid"; exec ./braidwick' "$root"
status=$?
stty -a >"$root/stty-after" 2>&1
echo "$status" >"$root/exit-status.tmp" && mv "$root/exit-status.tmp" "$root/exit-status"
echo "braidwick ended with status $status"
exec sleep 100000
EOF
}

# bw_stop_server: ends the server started last and waits until it and the pane's processes are
# gone, so that nothing of the old pane writes into BW_ROOT after the next start.
bw_stop_server() {
  local pids waited=0
  pids="$(bw_tmux display-message -p -t "$BW_TARGET" '#{pid} #{pane_pid}' 2>/dev/null)" || pids=""
  if [ -n "$pids" ] && [ -s "$BW_ROOT/braidwick.pid" ]; then
    pids="$pids $(cat "$BW_ROOT/braidwick.pid")"
  fi
  bw_tmux kill-server 2>/dev/null || true
  # shellcheck disable=SC2086 # the ids are words
  while [ -n "$pids" ] && kill -0 $pids 2>/dev/null; do
    waited=$((waited + 1))
    [ "$waited" -le $((BW_TIMEOUT * 10)) ] || break
    sleep 0.1
  done
}

# bw_start [COLUMNS ROWS]: starts the tool in a new pane; a pane started before is ended first.
# Under heavy load a start can still fail once; it is tried a second time on another socket.
bw_start() {
  local columns="${1:-100}" rows="${2:-37}" attempt
  for attempt in 1 2; do
    bw_stop_server
    BW_SOCKET_NUMBER=$((BW_SOCKET_NUMBER + 1))
    rm -f "$BW_ROOT/braidwick.pid" "$BW_ROOT/exit-status" "$BW_ROOT/stty-after"
    if bw_tmux new-session -d -s "$BW_TARGET" -x "$columns" -y "$rows" \
      "TERM=tmux-256color exec sh '$BW_ROOT/run.sh' '$BW_ROOT'"; then
      break
    fi
    [ "$attempt" -eq 1 ] || bw_fail "tmux did not start"
    echo "tmux did not start; trying once more" >&2
  done
  bw_tmux set-option -t "$BW_TARGET" status off >/dev/null
  bw_tmux resize-window -t "$BW_TARGET" -x "$columns" -y "$rows" 2>/dev/null || true
}

# bw_resize COLUMNS ROWS: makes the pane larger or smaller, as a user resizing the terminal.
bw_resize() { bw_tmux resize-window -t "$BW_TARGET" -x "$1" -y "$2"; }

bw_type() { bw_tmux send-keys -t "$BW_TARGET" -l -- "$1"; }
bw_keys() { bw_tmux send-keys -t "$BW_TARGET" "$@"; }

# The pane as text, one line per row, trailing blanks removed.
bw_capture() { bw_tmux capture-pane -p -t "$BW_TARGET" | sed 's/ *$//'; }
bw_row() { bw_capture | sed -n "$1p"; }

# bw_wait_for TEXT [SECONDS]: until TEXT stands somewhere on the pane.
bw_wait_for() {
  local text="$1" seconds="${2:-$BW_TIMEOUT}" waited=0
  until bw_capture | grep -qF -- "$text"; do
    waited=$((waited + 1))
    [ "$waited" -le $((seconds * 10)) ] || bw_fail "'$text' did not appear within ${seconds}s"
    sleep 0.1
  done
}

# bw_wait_gone TEXT [SECONDS]: until TEXT is no longer on the pane.
bw_wait_gone() {
  local text="$1" seconds="${2:-$BW_TIMEOUT}" waited=0
  while bw_capture | grep -qF -- "$text"; do
    waited=$((waited + 1))
    [ "$waited" -le $((seconds * 10)) ] || bw_fail "'$text' was still there after ${seconds}s"
    sleep 0.1
  done
}

# bw_expect_at ROW COLUMN TEXT: TEXT stands on ROW from COLUMN, with only blanks before it.
bw_expect_at() {
  local row="$1" column="$2" text="$3" expected
  expected="$(printf '%*s%s' $((column - 1)) '' "$text")"
  local line
  line="$(bw_row "$row")"
  [ "${line:0:${#expected}}" = "$expected" ] ||
    bw_fail "row $row: expected '$text' from column $column, found '$line'"
}

# bw_expect_row ROW TEXT: the whole row, trailing blanks removed, is TEXT.
bw_expect_row() {
  local line
  line="$(bw_row "$1")"
  [ "$line" = "$2" ] || bw_fail "row $1: expected '$2', found '$line'"
}

# The cursor's row and column, counted from 1, as "ROW COLUMN".
bw_cursor() { bw_tmux display-message -p -t "$BW_TARGET" '#{e|+:#{cursor_y},1} #{e|+:#{cursor_x},1}'; }
bw_title() { bw_tmux display-message -p -t "$BW_TARGET" '#{pane_title}'; }

# The tool's process id, once it has started.
bw_pid() {
  local waited=0
  until [ -s "$BW_ROOT/braidwick.pid" ]; do
    waited=$((waited + 1))
    [ "$waited" -le $((BW_TIMEOUT * 10)) ] || bw_fail "the tool did not start"
    sleep 0.1
  done
  cat "$BW_ROOT/braidwick.pid"
}

# bw_wait_exit [SECONDS]: waits until the tool has ended and prints its exit status.
bw_wait_exit() {
  local seconds="${1:-$BW_TIMEOUT}" waited=0
  until [ -f "$BW_ROOT/exit-status" ]; do
    waited=$((waited + 1))
    [ "$waited" -le $((seconds * 10)) ] || bw_fail "the tool did not end within ${seconds}s"
    sleep 0.1
  done
  cat "$BW_ROOT/exit-status"
}

# After the tool ended: fails unless the terminal is back in its ordinary line mode.
bw_expect_terminal_restored() {
  local mode
  for mode in icanon echo isig; do
    grep -qE "(^|[ ;])$mode([ ;]|$)" "$BW_ROOT/stty-after" ||
      bw_fail "terminal not restored: '$mode' is off ($(cat "$BW_ROOT/stty-after"))"
  done
  local screen
  screen="$(bw_tmux display-message -p -t "$BW_TARGET" '#{alternate_on} #{cursor_flag}')"
  [ "$screen" = "0 1" ] ||
    bw_fail "terminal not restored: alternate screen and visible cursor are '$screen', expected '0 1'"
}

bw_output_file() { echo "$BW_DIR/KNOT OUTPUT.txt"; }
