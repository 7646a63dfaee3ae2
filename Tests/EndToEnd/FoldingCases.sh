# Folding an XML element with the mouse: the box in the gutter folds it, its
# inner lines are no longer shown, and a caret inside them moves to the
# line that stays. A picture in each theme.

folding_with_the_mouse() {
  folding_document
  e2e_start --theme "$1" a.xml
  fold_with_the_mouse
}

# folding_document: a.xml, whose lines 1 and 2 open elements that end later.
folding_document() {
  e2e_file a.xml $'<root>\n  <a>\n    <b>one</b>\n    <b>two</b>\n  </a>\n  <c/>\n</root>\n'
}

# fold_with_the_mouse: folds line 2 of folding_document's text in the
# program and checks what the fold hides.
fold_with_the_mouse() {
  # The caret at the end of line 3, inside the element of line 2; far enough
  # from the gutter that its blinking does not show where the boxes are.
  e2e_keys ctrl+Home Down Down End
  e2e_fold_markers
  local markers
  mapfile -t markers <<<"$E2E_MARKERS"
  # <root> and <a> open elements that end on later lines.
  e2e_expect_equal 2 "${#markers[@]}" "folding boxes shown (at ${markers[*]})"
  # shellcheck disable=SC2086 # each "X,Y" becomes two words
  fold_second_line ${markers[0]/,/ } ${markers[1]/,/ }
}

# fold_second_line X1 Y1 X2 Y2: clicks the box of line 2 at X2, Y2 (line 1's
# is at X1, Y1, a row above) and checks what the fold hides.
fold_second_line() {
  local x1=$1 y1=$2 x2=$3 y2=$4
  e2e_click_at "$x2" "$y2"
  e2e_settle
  e2e_picture folded
  # The caret left the hidden lines for the end of the line that folds them.
  e2e_copy ctrl+shift+Home ctrl+c
  e2e_expect_equal $'<root>\n  <a>' "$E2E_TEXT" "text from the start to the caret after folding"
  # The row below <a> shows the line after </a>: lines 3 to 5 are hidden.
  e2e_click_at $((x2 + 200)) $((y2 + y2 - y1))
  e2e_type '#'
  e2e_text
  e2e_expect_equal 6 "$(e2e_line_of '#')" "line shown below the folded one (boxes at $x1,$y1 and $x2,$y2)"
  e2e_quit
}
case_folding_with_the_mouse_light() { folding_with_the_mouse light; }
case_folding_with_the_mouse_dark() { folding_with_the_mouse dark; }
