#!/usr/bin/env bash
# A three-pass standard knot chosen through the menus of the real tool in a terminal and saved:
# the menus where they belong, the header and pass rows on the page, and the output file byte
# for byte against its golden file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bw_setup "$1"
golden="$2/standard_three_pass_pineapple_2-2_3-2_5_4.txt"
[ -f "$golden" ] || bw_fail "no golden file at '$golden'"

answer() {
  bw_type "$1"
  bw_keys Enter
}

bw_start
bw_wait_for "Choose one of the above ?"
answer 3
bw_wait_for "6. Standard Horn Knot"
bw_expect_at 3 25 "Type of Standard Knot"
bw_expect_at 10 25 "7. Go back to first Menu"
bw_expect_at 12 25 "Choose one of the above?"
answer 2
bw_wait_for "Position of Bight-Boundries for Second Knot"
bw_expect_at 3 15 "Position of Bight-Boundries for Second Knot"
bw_expect_at 9 20 "Choose one of the above?"
answer 2
bw_wait_for "Position of Bight - Boundaries for Third Knot"
bw_expect_at 4 20 "1. Bight - Boundary 3--2 Type 1 Pineapple"
bw_expect_at 8 25 "Choose one of the above?"
answer 1
bw_wait_for "Input number of Parts?"
answer 5
bw_wait_for "Input number of Bights?"
answer 4
bw_wait_for "Save to a file?"
answer Y

# The page shows the file's records from row 1; the trace has ended once the last pass is there.
bw_wait_for " 8 R-L "
sleep 0.3
expected="$(tr -d '\r' <"$golden" | sed 's/ *$//')"
rows=$(printf '%s\n' "$expected" | wc -l)
actual="$(bw_capture | head -n "$rows")"
[ "$actual" = "$expected" ] ||
  bw_fail "the page differs from the golden file: $(diff <(echo "$expected") <(echo "$actual"))"

bw_type q
bw_wait_for "Press any key to continue"
bw_type " "
[ "$(bw_wait_exit)" -eq 0 ] || bw_fail "the tool did not end cleanly"
cmp "$(bw_output_file)" "$golden" || bw_fail "KNOT OUTPUT.txt differs from $golden"
echo "PASS"
