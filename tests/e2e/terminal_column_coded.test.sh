#!/usr/bin/env bash
# The real tool in a terminal traces a saved column-coded knot "2-3-3-2" of 4 Bights: the menu, the
# pattern entry and its Parts stand on the pane, then the header and pass rows, and the output file
# holds exactly the bytes of the golden file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bw_setup "$1"
golden="$2/column_coded_2-3-3-2_4.txt"
[ -f "$golden" ] || bw_fail "no golden file at '$golden'"

bw_start
bw_wait_for "Choose one of the above ?"
bw_type "4"
bw_keys Enter
bw_wait_for "Type of Gaucho or Headhunter Knot"
bw_expect_at 5 25 "Type of Gaucho or Headhunter Knot"
bw_expect_at 6 25 "1. A Column Coded Knot"
bw_expect_at 11 24 "Choose one of the above?"
bw_type "1"
bw_keys Enter
bw_wait_for "Enter pattern here?"
bw_expect_row 1 "Describe the pattern to be used (E.G. 2-3-3-2)"
bw_expect_row 2 "Notice to use dashes to seperate pattern"
bw_type "2-3-3-2"
bw_keys Enter
bw_wait_for "How many Bights do you wish in the Knot?"
bw_expect_row 1 "Parts must equal 11"
bw_type "4"
bw_keys Enter
bw_wait_for "Save to a file? Y or y for Yes ?"
bw_type "Y"
bw_keys Enter
# The last record, the one without CR LF, is the last pass row.
bw_wait_for "$(tr -d '\r' <"$golden" | tail -n 1)"

# The set-up cleared the page for its header, so the rows stand from row 1.
row=1
while IFS= read -r record || [ -n "$record" ]; do
  record="${record%$'\r'}"
  bw_expect_row "$row" "${record%"${record##*[! ]}"}"
  row=$((row + 1))
done <"$golden"

bw_type "q"
bw_wait_for "Press any key to continue"
bw_type " "
status=$(bw_wait_exit)
[ "$status" -eq 0 ] || bw_fail "after the end prompt: status $status, expected 0"

cmp "$(bw_output_file)" "$golden" || bw_fail "the output file differs from $golden"
echo "PASS"
