# Checks a screenshot of the 800 by 600 window against the text the page should show.
# Input: first the expected text, one "row<TAB>column<TAB>text" line per piece (rows and columns
# from 1; cells not named are blank); then the pixels, one "R G B" line each, row by row.
# Variables: skipRow, skipColumn name the cursor's cell, which blinks and is not judged; onlyRow,
# when set, limits the judgement of cells to that one row.
# Checks: every pixel is the background (bright white) or the foreground (black); a blank cell has
# no black pixel, a character's cell has some; cells of the same character look the same and cells
# of different characters differ; the strip below row 37 is white; the glyph of "A" is Unifont's,
# which shows that the font renders pixel-exact and that each glyph sits exactly in its cell.
BEGIN { FS = "\t"; width = 800; height = 600; problems = 0 }

FNR == NR {
  for (i = 1; i <= length($3); i++) expected[$1, $2 + i - 1] = substr($3, i, 1)
  next
}

{
  split($0, rgb, " ")
  pixel = FNR - 1
  x = pixel % width
  y = int(pixel / width)
  if (rgb[1] == 0 && rgb[2] == 0 && rgb[3] == 0) value = 1
  else if (rgb[1] == 255 && rgb[2] == 255 && rgb[3] == 255) value = 0
  else {
    if (colourProblems++ < 3) report("pixel " x "," y " is neither black nor white: " $0)
    value = 0
  }
  if (y >= 592) {
    if (value) report("the strip below the last row has black at " x "," y)
    next
  }
  cell = (int(y / 16) + 1) SUBSEP (int(x / 8) + 1)
  bits[cell] = bits[cell] value
  black[cell] += value
}

function report(message) {
  print "page check: " message > "/dev/stderr"
  problems++
}

END {
  if (FNR != width * height) report("the window holds " FNR " pixels, not " width * height)
  for (row = 1; row <= 37; row++) {
    if (onlyRow != "" && row != onlyRow) continue
    for (column = 1; column <= 100; column++) {
      if (row == skipRow && column == skipColumn) continue
      cell = row SUBSEP column
      character = (cell in expected) ? expected[cell] : " "
      if (character == " " && black[cell] > 0) report("cell " row "," column " should be blank")
      if (character != " " && black[cell] == 0) {
        report("cell " row "," column " should show \"" character "\"")
      }
      if (character == " ") continue
      if (character in look && look[character] != bits[cell]) {
        report("\"" character "\" at " row "," column " differs from the same character elsewhere")
      }
      look[character] = bits[cell]
      if (bits[cell] in owner && owner[bits[cell]] != character) {
        report("\"" character "\" at " row "," column " looks like \"" owner[bits[cell]] "\"")
      }
      owner[bits[cell]] = character
    }
  }
  # Unifont's "A": rows 4 to 13 of the cell, one line of 8 pixels each, the rest blank.
  unifontA = "00000000" "00000000" "00000000" "00000000" "00011000" "00100100" "00100100" \
             "01000010" "01000010" "01111110" "01000010" "01000010" "01000010" "01000010" \
             "00000000" "00000000"
  if ("A" in look && look["A"] != unifontA) report("the glyph of \"A\" is not drawn pixel-exact")
  exit (problems > 0)
}
