# Text Wrap, switched on and off by its tool-bar button as a person does: a
# long line wraps into rows that all show, Down steps from row to row within
# it with the current line's band following the caret, the horizontal
# scroll bar moves no wrapped row sideways, and wrapping again after the
# view was scrolled sideways shows the rows from their first column.

# A document whose second line is some 430 characters long, "word1" first
# and "omega" last.
wrap_document() {
  local words=() i
  for ((i = 1; i <= 60; ++i)); do words+=("word$i"); done
  e2e_file wrap.xml "<doc>
  <p>${words[*]} omega</p>
  <q>short</q>
</doc>
"
}

# wrap_words PICTURE: the words read in the editor's text area of PICTURE
# (below the path bar, above the horizontal scroll bar), one a line: left,
# top, width, height, text.
wrap_words() {
  e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "$((WIDTH - 20))x$((WRAP_BAR_Y - 110))+0+105"
}
wrap_reads() { wrap_words "$1" | awk -v w="$2" '$5 ~ w { found = 1 } END { exit !found }'; }
# The long line's first word as the reader takes it ("1" may come out "l").
WRAP_FIRST='(^|>)word[1l]$'

# wrap_button: the Text Wrap button, the tool bar's last: the right end of
# what the band below the menu bar shows; the mouse resting on it brings up
# its tool-tip, read off the screen. Sets WRAP_X and WRAP_Y.
wrap_button() {
  local box w x
  e2e_picture toolbar
  box=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-toolbar.png" -crop "${WIDTH}x24+0+31" +repage -fuzz 8% -trim \
    -format '%w %h %X %Y' info:)
  read -r w _ x _ <<<"$box"
  WRAP_X=$((${x#+} + w - 9)) WRAP_Y=43
  xdotool mousemove --window "$E2E_WINDOW" "$WRAP_X" "$WRAP_Y" || e2e_fail "xdotool could not move the mouse"
  wrap_hint_up() {
    (E2E_WINDOW=root && e2e_picture hint)
    e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-hint.png" "$(e2e_window_box "$E2E_WINDOW" | awk -F'[x+]' \
      -v x="$WRAP_X" '{ print "300x60+" $3 + x - 150 "+" $4 + 50 }')" | grep 'Text Wrap' >/dev/null
  }
  e2e_poll 10 wrap_hint_up || e2e_fail "the tool bar's last button shows no tool-tip Text Wrap (see the hint picture)"
}
wrap_click_button() {
  xdotool mousemove --window "$E2E_WINDOW" "$WRAP_X" "$WRAP_Y" click 1 || e2e_fail "xdotool could not click Text Wrap"
  # The mouse leaves the editor, where its cursor would be taken for text.
  xdotool mousemove --window "$E2E_WINDOW" "$((WIDTH / 2))" 20
  e2e_settle
}

# wrap_band PICTURE COLOUR: the first and last row (Y) of the editor's text
# area in PICTURE along whose right half COLOUR, the current line's band,
# covers at least half the pixels.
wrap_band() {
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop "$((WIDTH / 2 - 30))x$((WRAP_BAR_Y - 110))+$((WIDTH / 2))+105" \
    +repage -fill white +opaque "$2" -fill black -opaque "$2" -colorspace Gray -scale "1x$((WRAP_BAR_Y - 110))!" \
    -depth 8 txt:- | awk -F'[ ,:()]+' 'NR > 1 && $4 < 128 { if (first == "") first = $2 + 105; last = $2 + 105 }
    END { print first, last }'
}

# wrap_changed A B: how many pixels of the editor's text area differ
# between pictures A and B.
wrap_changed() {
  local crop="$((WIDTH - 70))x$((WRAP_BAR_Y - 110))+50+105"
  # compare exits with 1 when the pictures differ.
  { compare -metric AE "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png[$crop]" "$E2E_PICTURES/EndToEnd-$E2E_CASE-$2.png[$crop]" \
    null: 2>&1 || true; } | cut -d' ' -f1
}

# wrap_page_right: three clicks in the horizontal scroll bar's trough, right
# of its thumb.
wrap_page_right() {
  local i
  for i in 1 2 3; do
    xdotool mousemove --window "$E2E_WINDOW" $((WIDTH * 3 / 4)) "$WRAP_BAR_Y" click 1 || e2e_fail "xdotool could not click"
    sleep 0.3
  done
  xdotool mousemove --window "$E2E_WINDOW" "$((WIDTH / 2))" 20
  e2e_settle
}

text_wrap() {
  local theme=$1 band
  band='#F3F6FA'
  [[ $theme != dark ]] || band='#2C2E32'
  wrap_document
  e2e_start --theme "$theme" wrap.xml
  local WIDTH HEIGHT
  e2e_window_size
  # The horizontal scroll bar: the row just above the message bar, in the
  # window of 960 by 640 pixels.
  WRAP_BAR_Y=383
  e2e_keys ctrl+Home
  e2e_settle
  e2e_picture unwrapped
  wrap_reads unwrapped "$WRAP_FIRST" || e2e_fail "the long line's start is not shown"
  ! wrap_reads unwrapped 'omega' || e2e_fail "the long line's end shows before Text Wrap is on"
  # The bar scrolls unwrapped rows: a click there moves them.
  wrap_page_right
  e2e_picture unwrapped-paged
  (($(wrap_changed unwrapped unwrapped-paged) > 2000)) ||
    e2e_fail "a click in the horizontal scroll bar at y $WRAP_BAR_Y did not move the unwrapped rows"
  e2e_keys ctrl+Home
  e2e_settle

  # Text Wrap on: the whole line shows, its end too.
  wrap_button
  wrap_click_button
  e2e_picture wrapped
  wrap_reads wrapped 'omega' || e2e_fail "with Text Wrap on, the long line's end is not shown: $(wrap_words wrapped | cut -d' ' -f5 | tr '\n' ' ')"
  wrap_reads wrapped "$WRAP_FIRST" || e2e_fail "with Text Wrap on, the long line's start is not shown"

  # The caret on the long line's first row, then Down onto its second: the
  # band moves one row down, within the same line.
  e2e_keys Down
  e2e_settle
  e2e_picture band-first-row
  e2e_keys Down
  e2e_settle
  e2e_picture band-second-row
  local first second
  read -r -a first <<<"$(wrap_band band-first-row "$band")"
  read -r -a second <<<"$(wrap_band band-second-row "$band")"
  echo "the band's rows: ${first[*]} on the first row of the line, ${second[*]} on the second"
  ((${#first[@]} == 2 && ${#second[@]} == 2)) || e2e_fail "no band of the current line seen: ${first[*]} / ${second[*]}"
  local height=$((first[1] - first[0] + 1))
  ((height >= 10 && height <= 30)) || e2e_fail "the band on the first row is $height pixels high, not one row"
  ((second[0] > first[1] && second[0] <= first[1] + 3 && second[1] - second[0] + 1 == height)) ||
    e2e_fail "after Down the band is on rows ${second[*]}, not on the row below ${first[*]}"
  local status
  status=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-band-second-row.png" "200x20+0+$((HEIGHT - 22))" | awk 'NR == 1 { print $5 }')
  [[ $status == 2:* && $status != 2:1 ]] || e2e_fail "Down left the long line or its first column: the status bar reads $(e2e_show "$status")"

  # The horizontal scroll bar moves no wrapped row.
  e2e_picture wrapped-before-paging
  wrap_page_right
  e2e_picture wrapped-paged
  local changed
  changed=$(wrap_changed wrapped-before-paging wrapped-paged)
  echo "pixels changed by three clicks in the scroll bar: $changed"
  ((changed < 200)) || e2e_fail "clicks in the horizontal scroll bar moved the wrapped rows ($changed pixels changed)"

  # Off again, the view scrolled to the long line's end, and on again: the
  # rows show from their first column.
  wrap_click_button
  e2e_keys End
  e2e_settle
  e2e_picture unwrapped-at-end
  ! wrap_reads unwrapped-at-end "$WRAP_FIRST" || e2e_fail "the view did not scroll sideways to the line's end"
  wrap_click_button
  e2e_picture rewrapped
  wrap_words rewrapped | awk -v w="$WRAP_FIRST" '$5 ~ w && $1 < 200 { found = 1 } END { exit !found }' ||
    e2e_fail "wrapped again, the rows are cut off on the left: $(wrap_words rewrapped | awk 'NR <= 8 { print $1, $5 }' | tr '\n' ' ')"
  wrap_reads rewrapped 'omega' || e2e_fail "wrapped again, the long line's end is not shown"
  e2e_quit
}
case_text_wrap_by_its_button_light() { text_wrap light; }
case_text_wrap_by_its_button_dark() { text_wrap dark; }
