#!/usr/bin/env bash
# The real tool in a terminal traces a saved Casa knot of 5 Parts and 4 Bights: the rows stand on
# the pane, and the output file in the tool's folder holds exactly the bytes of the golden file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bw_setup "$1"
golden="$2/casa_5_4.txt"
[ -f "$golden" ] || bw_fail "no golden file at '$golden'"
# The tool alone in its folder, so the output file is the one thing a run can add to it.
rm -rf "$BW_DIR/sources"

bw_start
bw_wait_for "Choose one of the above ?"
bw_type "1"
bw_keys Enter
bw_wait_for "Input number of Parts?"
bw_type "5"
bw_keys Enter
bw_wait_for "Input number of Bights?"
bw_type "4"
bw_keys Enter
bw_wait_for "Save to a file? Y or y for Yes ?"
bw_expect_row "$(bw_capture | grep -nF "Save to a file?" | cut -d: -f1)" \
  "$(printf '%22s%s' '' 'Save to a file? Y or y for Yes ?')"
bw_type "Y"
bw_keys Enter
bw_wait_for " 8 R-L  U1 O1 U1 O1"

# The page was cleared by the save question, so the rows stand from row 1.
row=1
while IFS= read -r record || [ -n "$record" ]; do
  record="${record%$'\r'}"
  bw_expect_row "$row" "${record%"${record##*[! ]}"}"
  row=$((row + 1))
done <"$golden"
[ "$(bw_cursor)" = "13 20" ] || bw_fail "cursor at $(bw_cursor), expected behind the last run"

bw_type "q"
bw_wait_for "Press any key to continue"
bw_type " "
status=$(bw_wait_exit)
[ "$status" -eq 0 ] || bw_fail "after the end prompt: status $status, expected 0"

cmp "$(bw_output_file)" "$golden" || bw_fail "the output file differs from $golden"
[ "$(ls -A "$BW_DIR" | sort | tr '\n' '|')" = "KNOT OUTPUT.txt|braidwick|" ] ||
  bw_fail "the tool's folder holds $(ls -A "$BW_DIR" | tr '\n' ' ')"
echo "PASS"
