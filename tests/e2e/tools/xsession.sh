# Shared by the window tests: a private X server with a window manager, a copy of the binary in a
# folder of its own, and the few X operations the tests need. Source it, then call startX.
# shellcheck shell=bash

XSESSION_PIDS=()
XSESSION_TMP=""
XSESSION_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

stopX() {
  local pid
  for pid in "${XSESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${XSESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  XSESSION_PIDS=()
  if [ -n "$XSESSION_TMP" ]; then rm -rf "$XSESSION_TMP"; fi
  XSESSION_TMP=""
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on the first free display number, then openbox, which turns a close request into
# the WM_DELETE_WINDOW message that the tool sees as the window being closed.
startX() {
  trap stopX EXIT
  XSESSION_TMP=$(mktemp -d)
  local number=$((20 + RANDOM % 200)) tries=0
  while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do
    number=$((number + 1))
    tries=$((tries + 1))
    if [ $tries -gt 500 ]; then fail "no free X display number"; fi
  done
  Xvfb ":${number}" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$XSESSION_TMP/xvfb.log" 2>&1 &
  XSESSION_PIDS+=($!)
  export DISPLAY=":${number}"
  unset WAYLAND_DISPLAY
  local waited=0
  until xdpyinfo >/dev/null 2>&1; do
    sleep 0.1
    waited=$((waited + 1))
    if [ $waited -gt 100 ]; then fail "Xvfb did not start: $(cat "$XSESSION_TMP/xvfb.log")"; fi
  done
  openbox >"$XSESSION_TMP/openbox.log" 2>&1 &
  XSESSION_PIDS+=($!)
  waited=0
  until wmctrl -m >/dev/null 2>&1; do
    sleep 0.1
    waited=$((waited + 1))
    if [ $waited -gt 100 ]; then fail "openbox did not start"; fi
  done
}

# Copies the binary and its sources/ folder into a fresh folder, so that the output file lands
# there. Prints the folder.
makeWorkFolder() {
  local binary=$1 folder
  folder=$(mktemp -d "$XSESSION_TMP/run.XXXXXX")
  cp "$binary" "$folder/braidwick"
  if [ -d "$(dirname "$binary")/sources" ]; then cp -r "$(dirname "$binary")/sources" "$folder/"; fi
  echo "$folder"
}

# Starts the tool from its folder in the background; TOOL_PID holds its process id. With
# TOOL_MEMORY_KIB set, the tool's address space is limited to that many KiB.
startTool() {
  local folder=$1
  (
    cd /
    if [ -n "${TOOL_MEMORY_KIB:-}" ]; then ulimit -v "$TOOL_MEMORY_KIB"; fi
    exec "$folder/braidwick" </dev/null >"$folder/stdout.log" 2>"$folder/stderr.log"
  ) &
  TOOL_PID=$!
}

# Waits until the command succeeds, at most the given seconds, looking every WAIT_STEP seconds.
waitFor() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then return 1; fi
    sleep "${WAIT_STEP:-0.1}"
  done
}

# A long trace writes its file in a fraction of a second: the first write of its buffer is caught
# by looking often, and the tool is held still there, in the middle of the trace.
holdWhenTheFileGrows() {
  local file=$1
  grown() { [ "$(stat -c %s "$file" 2>/dev/null || echo 0)" -gt 0 ]; }
  WAIT_STEP=0.005 waitFor 30 grown || return 1
  kill -STOP "$TOOL_PID"
}

# The tool's window, waiting at most 15 seconds for it to appear. Prints its id, or nothing.
toolWindow() {
  timeout 15 xdotool search --sync --onlyvisible --pid "$TOOL_PID" 2>/dev/null | head -n 1 || true
}

windowTitle() {
  xdotool getwindowname "$1" 2>/dev/null
}

# Gives the window the focus and types the text into it; a newline in the text presses Return.
typeKeys() {
  local window=$1 text=$2 piece
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
  while [ -n "$text" ]; do
    piece=${text%%$'\n'*}
    if [ -n "$piece" ]; then xdotool type --delay 15 -- "$piece"; fi
    if [ "$piece" = "$text" ]; then break; fi
    xdotool key --delay 15 Return
    text=${text#*$'\n'}
  done
}

# Waits at most the given seconds for the tool to end and sets TOOL_STATUS to its exit status,
# or to "running" (the tool is then killed). Call it directly, not in a subshell: only the shell
# that started the tool can wait for it.
waitToolExit() {
  local deadline=$((SECONDS + $1)) status=0
  while kill -0 "$TOOL_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 "$TOOL_PID" 2>/dev/null; then
    kill "$TOOL_PID" 2>/dev/null
    wait "$TOOL_PID" 2>/dev/null || true
    TOOL_STATUS=running
    return
  fi
  wait "$TOOL_PID" || status=$?
  TOOL_STATUS=$status
}

# The window's pixels as one "R G B" line per pixel, row by row, into a file.
captureWindow() {
  local window=$1 out=$2
  import -window "$window" -depth 8 "rgb:$out.rgb" 2>/dev/null || return 1
  od -An -v -tu1 -w3 "$out.rgb" >"$out"
}

# The first menu as the page shows it, in the form check_page.awk reads, into a file. The cursor
# then blinks after "? ", in row 14, column 50.
writeFirstMenu() {
  printf '%s\t%s\t%s\n' \
    1 20 "Braidwick 2.0 By Veltmar" \
    2 17 "Works out the Overs and Unders of every pass of a knot" \
    6 27 "Type of Knot" \
    7 25 "1. Casa Knot" \
    8 25 "2. Standard Two Pass Knot" \
    9 25 "3. Standard Three Pass Knot" \
    10 25 "4. Gaucho or Headhunters Knot" \
    12 12 "AFTER THE PROGRAM RUNS PRESS R TO RUN AGAIN, OR Q TO QUIT" \
    14 24 "Choose one of the above ? " >"$1"
}

# Whether the window shows the expected text (a file as writeFirstMenu makes); further arguments
# go to check_page.awk as variables. The reasons for a mismatch go to $XSESSION_TMP/check.log.
pageShows() {
  local window=$1 expected=$2
  shift 2
  local variables=() assignment
  for assignment in "$@"; do variables+=(-v "$assignment"); done
  captureWindow "$window" "$XSESSION_TMP/shot" &&
    awk "${variables[@]}" -f "$XSESSION_TOOLS/check_page.awk" "$expected" "$XSESSION_TMP/shot" \
      2>"$XSESSION_TMP/check.log"
}

# Waits until the end prompt stands on row 37: only then does a key answer it.
waitForEndPrompt() {
  local window=$1
  printf '%s\t%s\t%s\n' 37 1 "Press any key to continue" >"$XSESSION_TMP/end-prompt.txt"
  waitFor 10 pageShows "$window" "$XSESSION_TMP/end-prompt.txt" onlyRow=37 ||
    fail "the end prompt did not appear: $(cat "$XSESSION_TMP/check.log")"
}
