# Checks an output file cut short by the end of the tool in the middle of a trace: it must be the
# start of the whole knot's file and end at a whole item, never between CR and LF. Prints what is
# wrong, or nothing. Usage: cutTraceProblem CUT_FILE WHOLE_FILE PASS_LABEL_PATTERN
cutTraceProblem() {
  local cut=$1 whole=$2 label=$3 size last
  size=$(stat -c %s "$cut")
  cmp -s -n "$size" "$cut" "$whole" || { echo "the file is not the start of the whole one"; return; }
  # The last record, finished or not, holds whole items only. An empty one (the file cut right
  # after a row end) holds no line for grep to match.
  last=$(tail -n 1 "$cut" | tr -d '\r')
  if [ -n "$last" ] && ! printf '%s' "$last" | grep -Eq "^(${label}(Free Run|( [OU][0-9]+)*))?$"; then
    echo "the file ends inside an item: \"$(printf '%s' "$last" | tail -c 40)\""
    return
  fi
  [ "$(tail -c 1 "$cut" | od -An -tu1 | tr -d ' ')" != 13 ] || echo "the file ends between CR and LF"
}
