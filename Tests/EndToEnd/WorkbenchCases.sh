# The workbench as a person uses it: closing a docked tool window with the
# close button of its caption band leaves the program running, and quitting
# still asks about the documents changed; so does a minute of opening,
# splitting, dragging, closing and reopening tool windows and editor groups
# in a random order.

workbench_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
# True while the program shows more windows than WORKBENCH_WINDOWS (the
# save-changes question has come up).
workbench_asks() { (($(workbench_windows) > WORKBENCH_WINDOWS)); }

# workbench_quit_asks: closes the main window through its usual path and
# expects the question about the changed documents; No ends the program with
# code 0.
workbench_quit_asks() {
  WORKBENCH_WINDOWS=$(workbench_windows)
  printf 'close\n' >&"$E2E_CONTROL"
  e2e_poll 10 workbench_asks || e2e_fail "closing with changed documents asked nothing${1:+ ($1)}"
  xdotool key --clearmodifiers alt+n 2>/dev/null || true
  e2e_expect_exit 0 "after No to the question about changed documents"
}

# The states the editor groups and validate-as-you-type log instead of
# ending the program: none may come up.
workbench_no_logged_faults() {
  local line
  line=$(grep -E '^(Editor groups|Validate as you type): ' "$E2E_CASE_DIR/tarnwick.stderr" | head -n 1) || true
  [[ -z $line ]] || e2e_fail "the program logged a state it should never be in${1:+ ($1)}: $line"
}

# TAB_X and TAB_Y: a point of the main window inside the active tab of the
# tab row, which wears the accent's orange (red well above blue).
workbench_active_tab() {
  local shot="$E2E_HOME/tabs.png" y x
  import -window "$E2E_WINDOW" "$shot" 2>/dev/null || return 1
  # The first row from the top, below the bars, that the orange of the active
  # tab crosses for more than an icon's width.
  for ((y = 24; y < 160; y += 2)); do
    x=$(convert "$shot" -crop "${WIDTH}x1+0+$y" +repage -depth 8 txt:- 2>/dev/null | awk -F '[ ,:()]+' '
      NR > 1 && $3 - $5 > 100 { sum += $1; ++n }
      END { if (n > 40) print int(sum / n) }')
    if [[ -n $x ]]; then
      TAB_X=$x
      TAB_Y=$((y + 3))
      return 0
    fi
  done
  return 1
}

workbench_buttons_are() { e2e_close_buttons && [[ $E2E_BUTTONS == "$1" ]]; }

case_closing_the_errors_window_keeps_the_program_running() {
  e2e_file books.xsd '<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="books"/>
</xs:schema>
'
  e2e_start books.xsd
  e2e_keys ctrl+End
  e2e_type 'abc'
  e2e_close_buttons
  [[ -n $E2E_BUTTONS ]] || e2e_fail "no caption band with a close button (the Errors window) is shown"
  local before=$E2E_BUTTONS button
  button=$(tail -n 1 <<<"$E2E_BUTTONS")
  e2e_click_at "${button%,*}" "${button#*,}"
  # The mouse goes over the editor, where it found the band gone.
  local i
  for ((i = 1; i <= 8; ++i)); do
    xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 + i * 10)) $((HEIGHT / 3)) 2>/dev/null || true
    sleep 0.1
  done
  sleep 1
  e2e_is_running || e2e_fail "the program ended after the Errors window's close button"
  e2e_close_buttons
  [[ $(wc -l <<<"$E2E_BUTTONS") -lt $(wc -l <<<"$before") || -z $E2E_BUTTONS ]] ||
    e2e_fail "the Errors window's band is still shown after its close button"
  # View › Errors brings it back.
  e2e_keys ctrl+alt+r
  e2e_poll 5 workbench_buttons_are "$before" || e2e_fail "View › Errors did not bring the Errors window back"
  e2e_expect_text $'<?xml version="1.0"?>\n<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">\n  <xs:element name="books"/>\n</xs:schema>\nabc' "the text after closing the Errors window"
  workbench_quit_asks
}

# workbench_drag X1 Y1 X2 Y2: presses the left button at X1, Y1 of the main
# window, moves to X2, Y2 in steps and lets go there.
workbench_drag() {
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" mousedown 1 2>/dev/null || return 0
  local i
  for ((i = 1; i <= 8; ++i)); do
    xdotool mousemove --window "$E2E_WINDOW" $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8)) 2>/dev/null || true
    sleep 0.03
  done
  xdotool mouseup 1 2>/dev/null || true
  E2E_LAST_CLICK=$(e2e_now_us)
}

# workbench_band: a close button of a caption band picked at random, in
# BAND_X and BAND_Y; false when none is shown.
workbench_band() {
  e2e_close_buttons
  if [[ -z $E2E_BUTTONS ]]; then
    echo "no caption band"
    return 1
  fi
  local buttons
  mapfile -t buttons <<<"$E2E_BUTTONS"
  local button=${buttons[RANDOM % ${#buttons[@]}]}
  BAND_X=${button%,*}
  BAND_Y=${button#*,}
}

# One step picked at random, logged so that a failure names what led to it.
# The tab row and the editors lie at the same heights in every layout of the
# groups; tool windows dock below them.
workbench_random_step() {
  local x=$((RANDOM % WIDTH)) y=$((100 + RANDOM % 250)) step=$((RANDOM % 16))
  case $step in
    0 | 1) echo "type at $x,$y" && e2e_click_at "$x" "$y" && e2e_type 'x' ;;
    2) echo "1 editor group" && e2e_keys shift+alt+1 ;;
    3) echo "2 editor groups" && e2e_keys shift+alt+2 ;;
    4) echo "3 editor groups" && e2e_keys shift+alt+3 ;;
    5) echo "tab at $x" && e2e_click_at "$x" 63 ;;
    6)
      local to=$((RANDOM % WIDTH)) ty=$((RANDOM % 2 ? 63 : y))
      echo "tab dragged from $x to $to,$ty" && workbench_drag "$x" 63 "$to" "$ty"
      ;;
    7) workbench_band && echo "band closed at $BAND_X,$BAND_Y" && e2e_click_at "$BAND_X" "$BAND_Y" ;;
    8) workbench_band && echo "band floated at $BAND_X,$BAND_Y" && e2e_click_at $((BAND_X - 15)) "$BAND_Y" ;;
    9)
      workbench_band && echo "band dragged from $((BAND_X / 2)),$BAND_Y to $x,$y" &&
        workbench_drag $((BAND_X / 2)) "$BAND_Y" "$x" "$y"
      ;;
    10) echo "Errors window" && e2e_keys ctrl+alt+r ;;
    11) echo "Output window" && e2e_keys ctrl+alt+u ;;
    12) echo "next tab" && e2e_keys ctrl+Tab ;;
    13) echo "validate" && e2e_keys F8 ;;
    14 | 15)
      # A floating tool window draws its own caption: its close button 20
      # pixels from its right edge, its dock button 16 pixels left of that.
      local floating id
      floating=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -vx "$E2E_WINDOW" | head -n 1) || true
      if [[ -z $floating ]]; then
        echo "no floating window"
        return 0
      fi
      eval "$(xdotool getwindowgeometry --shell "$floating" | grep -E '^WIDTH=' | sed 's/^/FLOAT_/')"
      id=$((step == 14 ? 20 : 36))
      echo "floating window's $( ((step == 14)) && echo close || echo dock) button"
      xdotool mousemove --window "$floating" $((FLOAT_WIDTH - id)) 17 click 1 2>/dev/null || true
      E2E_LAST_CLICK=$(e2e_now_us)
      ;;
  esac
  return 0
}

# A minute of steps in a random order with changes pending. E2E_SEED replays
# a run: the seed is printed first.
case_workbench_steps_in_a_random_order_keep_the_program_running() {
  local seed=${E2E_SEED:-$((($(e2e_now_us) / 1000) % 1000000))}
  echo "seed $seed (replay with E2E_SEED=$seed)"
  RANDOM=$seed
  e2e_file one.xml $'<one>\n  <a/>\n</one>\n'
  e2e_file two.xml $'<two/>\n'
  e2e_file three.xml $'<three>text</three>\n'
  e2e_start one.xml two.xml three.xml
  e2e_keys ctrl+End
  e2e_type 'changed'
  e2e_window_size
  local end=$(($(e2e_now_us) + ${E2E_STEPS_SECONDS:-60} * 1000000)) n=0
  while (($(e2e_now_us) < end)); do
    ((++n))
    printf 'step %d: ' "$n"
    workbench_random_step
    e2e_is_running || e2e_fail "the program ended after step $n (seed $seed; see the log for the steps)"
  done
  sleep 1
  e2e_is_running || e2e_fail "the program ended after the last step (seed $seed)"
  workbench_no_logged_faults "seed $seed"
  e2e_focus
  workbench_quit_asks "seed $seed"
}

# The groups as one run left them come back in the next; switching between
# them then goes on with validate-as-you-type following the active one.
case_switching_editor_groups_after_a_restart() {
  e2e_file one.xml $'<one/>\n'
  e2e_file two.xml $'<two/>\n'
  e2e_start one.xml two.xml
  e2e_keys shift+alt+2
  sleep 1
  e2e_window_size
  # two.xml's tab, the active one of group 1, into group 2's editor.
  workbench_active_tab || e2e_fail "no active tab in the tab row"
  workbench_drag "$TAB_X" "$TAB_Y" $((WIDTH * 5 / 6)) $((HEIGHT / 3))
  sleep 1
  e2e_keys alt+F4
  e2e_expect_exit 0 "after Alt+F4"
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start one.xml
  e2e_window_size
  local round
  for ((round = 1; round <= 3; ++round)); do
    # Group 2's editor, then group 1's (right of any panel docked on the
    # left).
    e2e_click_at $((WIDTH * 85 / 100)) $((HEIGHT / 3))
    e2e_click_at $((WIDTH * 45 / 100)) $((HEIGHT / 3))
  done
  e2e_type 'x'
  sleep 1
  e2e_is_running || e2e_fail "the program ended while switching between the editor groups"
  (($(workbench_windows) == 1)) ||
    e2e_fail "a box came up while switching between the editor groups: see $E2E_PICTURES/EndToEnd-$E2E_CASE-failure.png"
  workbench_no_logged_faults
  workbench_quit_asks
}

# The window of the program besides the main one, in FLOAT.
workbench_floating() {
  FLOAT=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -vx "$E2E_WINDOW" | head -n 1) || true
  [[ -n $FLOAT ]]
}

# The float button of a docked tool window's caption band makes it a window
# of its own, kept above the main one: at the size it had, never maximised
# over the whole screen, so the main window stays in view beside it.
case_floating_a_tool_window_keeps_the_main_window_in_view() {
  e2e_window_manager
  e2e_file books.xsd $'<?xml version="1.0"?>\n<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">\n  <xs:element name="books"/>\n</xs:schema>\n'
  e2e_start books.xsd
  e2e_close_buttons
  [[ -n $E2E_BUTTONS ]] || e2e_fail "no caption band with a close button (the Errors window) is shown"
  local button
  button=$(tail -n 1 <<<"$E2E_BUTTONS")
  # The float button is 15 pixels left of the close button.
  e2e_click_at $((${button%,*} - 15)) "${button#*,}"
  e2e_poll 10 workbench_floating || e2e_fail "the float button showed no window of its own"
  sleep 1
  e2e_picture floating
  ! xprop -id "$FLOAT" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED ||
    e2e_fail "the floating Errors window came up maximised, over the main window"
  local screen_w screen_h
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  eval "$(xdotool getwindowgeometry --shell "$FLOAT" | grep -E '^(WIDTH|HEIGHT)=' | sed 's/^/FLOAT_/')"
  ((FLOAT_WIDTH * FLOAT_HEIGHT * 2 <= screen_w * screen_h)) ||
    e2e_fail "the floating Errors window covers more than half the screen (${FLOAT_WIDTH}x$FLOAT_HEIGHT)"
  e2e_is_running || e2e_fail "the program ended after the float button"
  e2e_quit
}

# workbench_pixel X Y: the colour of the main window's pixel at X, Y.
workbench_pixel() {
  import -window "$E2E_WINDOW" "$E2E_HOME/pixel.png" 2>/dev/null || return 1
  convert "$E2E_HOME/pixel.png" -format "%[pixel:p{$1,$2}]" info:
}

# The current line's band runs across the whole editor, as far right at
# four fifths of the window as at two fifths.
workbench_one_editor_fills() {
  local left right
  left=$(workbench_pixel $((WIDTH * 2 / 5)) "$1") && right=$(workbench_pixel $((WIDTH * 4 / 5)) "$1") &&
    [[ $left == "$right" ]]
}

# View › 1 Editor by its key gives the one group left the whole width at
# once, as the menu entry does: no blank half beside it until something else
# makes the window lay itself out again.
one_editor_key_fills_the_window() {
  e2e_file one.xml $'<a>\n</a>\n'
  e2e_start --theme "$1" one.xml
  e2e_window_size
  # The middle of the caret's line, the first, below the tab row and the
  # navigator bar.
  e2e_keys ctrl+Home
  local row=105
  workbench_one_editor_fills "$row" || e2e_fail "the current line's band does not span one editor before the split"
  e2e_keys shift+alt+2
  sleep 1
  ! workbench_one_editor_fills "$row" || { e2e_picture two-editors; e2e_fail "View › 2 Editors left one editor across the whole window"; }
  e2e_keys shift+alt+1
  e2e_poll 5 workbench_one_editor_fills "$row" || {
    e2e_picture one-editor
    e2e_fail "after View › 1 Editor the one editor left covers part of the window: see $E2E_PICTURES/EndToEnd-$E2E_CASE-one-editor.png"
  }
  e2e_settle
  e2e_picture one-editor
  e2e_quit
}
case_one_editor_key_fills_the_window_light() { one_editor_key_fills_the_window light; }
case_one_editor_key_fills_the_window_dark() { one_editor_key_fills_the_window dark; }

# BOX_X: the column left of the middle (right of the first 100 pixels,
# where the bands' texts are) that crosses the most caption bands of docked
# windows (the close buttons' glyphs, as e2e_close_buttons finds them), at
# least $1, below the menu bar: one docking area holding them one above the
# other. Their close buttons, top to bottom, in BOX_BUTTONS.
workbench_box_with_bands() {
  local shot="$E2E_HOME/box.png" best
  import -window "$E2E_WINDOW" "$shot" 2>/dev/null || e2e_fail "no picture of the window"
  best=$(convert "$shot" -crop "$((WIDTH / 2))x$HEIGHT+0+0" +repage -depth 8 txt:- 2>/dev/null | awk -F '[ ,:]+' '
    NR > 1 { colour[$1, $2] = $NF; if ($1 + 1 > cols) cols = $1 + 1; if ($2 + 1 > rows) rows = $2 + 1 }
    END {
      # Per column the glyphs between rows of one colour, as e2e_close_buttons
      # finds them.
      for (x = 0; x < cols; ++x) {
        n = 0
        for (y = 0; y < rows; ++y)
          if (n == 0 || colour[x, y] != c[n]) { ++n; s[n] = y; l[n] = 1; c[n] = colour[x, y] } else ++l[n]
        for (i = 1; i <= n; ++i) {
          if (l[i] < 8) continue
          glyph = 0
          for (j = i + 1; j <= n && glyph + l[j] <= 6 && c[j] != c[i]; ++j) glyph += l[j]
          if (glyph >= 1 && j <= n && c[j] == c[i] && l[j] >= 8) {
            yy = int(s[i + 1] + glyph / 2)
            if (yy > 40) { ++count[x]; at[x, count[x]] = yy }
            i = j
          }
        }
        delete s; delete l; delete c
      }
      bestn = 0
      for (x = 100; x < cols; ++x) {
        if (count[x] <= bestn) continue
        bestn = count[x]; best = ""
        for (i = 1; i <= count[x]; ++i) best = best x "," at[x, i] "\n"
      }
      printf "%s", best
    }')
  BOX_BUTTONS=$best
  [[ -n $BOX_BUTTONS ]] && (($(wc -l <<<"$BOX_BUTTONS") >= $1)) || return 1
  BOX_X=${BOX_BUTTONS%%,*}
}

# The editor takes a click at two thirds of the window's width, below its
# lines: the caret goes to the last line, where X is typed.
workbench_editor_takes() {
  e2e_click_at $((WIDTH * 2 / 3)) $((HEIGHT / 4))
  e2e_type "$1"
}

# BAND_Y: the height of the close button of a caption band below the menu
# bar in column $1.
workbench_band_at() {
  e2e_close_buttons "$1"
  BAND_Y=$(awk -F, '$2 > 40 { print $2; exit }' <<<"$E2E_BUTTONS")
  [[ -n $BAND_Y ]]
}

# FLOATING: the program's visible top-level window titled "$1 — …".
workbench_floating_named() {
  local id
  FLOATING=
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1 "* ]] || continue
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
    FLOATING=$id
    return 0
  done
  return 1
}

# workbench_float_outline: the float button of the Outline's band, docked on
# the left (15 pixels left of its close button), pressed; the floating
# Outline's id is left in FLOATING.
workbench_float_outline() {
  e2e_close_buttons 234
  local button
  button=$(awk -F, '$2 > 40' <<<"$E2E_BUTTONS" | head -n 1)
  [[ -n $button ]] || e2e_fail "no caption band of the Outline (bands: $(tr '\n' ' ' <<<"$E2E_BUTTONS"))"
  e2e_click_at $((${button%,*} - 15)) "${button#*,}"
  e2e_poll 10 workbench_floating_named Outline || e2e_fail "the float button showed no Outline window of its own"
}
workbench_not_floating() { ! workbench_floating_named "$1"; }

# FLOAT_X, FLOAT_Y, FLOAT_WIDTH, FLOAT_HEIGHT: where window $1 is on the screen.
workbench_where() {
  local info
  info=$(xwininfo -id "$1")
  FLOAT_X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  FLOAT_Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  FLOAT_WIDTH=$(awk '/Width:/ { print $NF }' <<<"$info")
  FLOAT_HEIGHT=$(awk '/Height:/ { print $NF }' <<<"$info")
}

# The floating window $1 shows more than black in its lower half (a window
# mapped but never painted is black there, or shows what was behind it); the
# dark theme's base is a grey of some 0.14.
workbench_painted() {
  local shot="$E2E_HOME/floating.png"
  import -window root "$shot" 2>/dev/null || return 1
  workbench_where "$1"
  local lit
  lit=$(convert "$shot" -crop "${FLOAT_WIDTH}x$((FLOAT_HEIGHT / 2))+$FLOAT_X+$((FLOAT_Y + FLOAT_HEIGHT / 2))" +repage \
    -colorspace Gray -format '%[fx:mean > 0.05]' info:)
  ((lit == 1))
}

# workbench_shows_content WINDOW NAME: the floating WINDOW is high enough to
# show rows of its content below its caption and tool bar (some 60 pixels).
workbench_shows_content() {
  workbench_where "$1"
  ((FLOAT_HEIGHT >= 150)) ||
    e2e_fail "the floating $2 window is ${FLOAT_WIDTH}x$FLOAT_HEIGHT: its caption and tool bar leave no room for its content"
}

# workbench_quit_asks_in_front_of WINDOW THEME: closing the main window asks
# about the changed documents, and the window manager stacks the question
# above the floating WINDOW (the stacking list runs from the bottom up); No
# ends the program.
workbench_quit_asks_in_front_of() {
  local before question stacking
  before=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null)
  WORKBENCH_WINDOWS=$(wc -l <<<"$before")
  printf 'close\n' >&"$E2E_CONTROL"
  e2e_poll 10 workbench_asks || e2e_fail "closing with a changed document asked nothing"
  question=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -vxF "$before" | head -n 1)
  sleep 1
  (E2E_WINDOW=root && e2e_picture "question-$2")
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | while read -r id; do
    printf '%d\n' "$id"
  done)
  local floating_at question_at
  floating_at=$(grep -nx "$1" <<<"$stacking" | cut -d: -f1)
  question_at=$(grep -nx "$question" <<<"$stacking" | cut -d: -f1)
  [[ -n $floating_at && -n $question_at ]] ||
    e2e_fail "the window manager does not list the floating window ($1) and the question ($question): $(tr '\n' ' ' <<<"$stacking")"
  ((question_at > floating_at)) ||
    e2e_fail "the floating window lies over the question about the changed document: see $E2E_PICTURES/EndToEnd-$E2E_CASE-question-$2.png"
  xdotool key --clearmodifiers alt+n 2>/dev/null || true
  e2e_expect_exit 0 "after No to the question about the changed document"
}

# The places of the column of tool windows left of the editor (250 pixels
# wide, its bands' close buttons at X = 234): COLUMN_BANDS, the heights of
# their bands' close buttons, one a line; TAB_ROWS, the names read on each
# place's tab row, one place a line (a row lies 5 pixels above the band
# below it, the last one above the Errors window's band), and TAB_ROW_Y the
# middle of each row.
workbench_tab_rows() {
  local shot="$E2E_HOME/column.png" errors b y
  e2e_close_buttons 234
  COLUMN_BANDS=$(awk -F, '$2 > 40 { print $2 }' <<<"$E2E_BUTTONS")
  [[ -n $COLUMN_BANDS ]] || return 1
  e2e_close_buttons
  errors=$(awk -F, -v last="$(tail -n 1 <<<"$COLUMN_BANDS")" '$2 > last { print $2; exit }' <<<"$E2E_BUTTONS")
  [[ -n $errors ]] || return 1
  import -window "$E2E_WINDOW" "$shot" 2>/dev/null || e2e_fail "no picture of the window"
  TAB_ROWS=
  TAB_ROW_Y=
  # A band's close button is 12 pixels below its top; a tab row 23 high.
  for b in $(tail -n +2 <<<"$COLUMN_BANDS") "$errors"; do
    y=$((b - 12 - 5 - 23))
    TAB_ROWS+=$(workbench_read_tab_row "$shot" "250x23+0+$y" | tr -s '\n' ' ' | sed 's/ *$//')$'\n'
    TAB_ROW_Y+=$((y + 11))$'\n'
  done
}

# The names on the tab row CROP of PICTURE. The tab in front has a shade of
# its own under the same text: made dark on light and cut at a grey between
# the text's and the tabs', only the text stays dark.
workbench_read_tab_row() {
  local dark steps=(-resize 300% -threshold 65%)
  dark=$(convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean < 0.5]' info:)
  ((dark == 0)) || steps=(-negate -resize 300% -threshold 45%)
  convert "$1" -crop "$2" +repage -colorspace Gray "${steps[@]}" -bordercolor white -border 20 "$E2E_HOME/tabs.png" ||
    e2e_fail "convert could not prepare $1 for reading"
  OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/tabs.png" stdout --psm 7 2>/dev/null
}

# The column shows a tab named $1.
workbench_has_tab() { workbench_tab_rows && grep -qw -- "$1" <<<"$TAB_ROWS"; }

# A click on the tab named $1 brings its window to the front of its place;
# BAND: that place's band's close button ("X,Y").
workbench_bring_tab_forward() {
  e2e_poll 5 workbench_has_tab "$1" || e2e_fail "no tab $1 in the column (read: $(tr '\n' '|' <<<"$TAB_ROWS"))"
  local row tabs i
  row=$(grep -nw -- "$1" <<<"$TAB_ROWS" | head -n 1 | cut -d: -f1)
  read -r -a tabs <<<"$(sed -n "${row}p" <<<"$TAB_ROWS")"
  for i in "${!tabs[@]}"; do [[ ${tabs[i]} == "$1" ]] && break; done
  # The tabs share the row's width evenly.
  e2e_click_at $((250 * (2 * i + 1) / (2 * ${#tabs[@]}))) "$(sed -n "${row}p" <<<"$TAB_ROW_Y")"
  sleep 0.5
  BAND="234,$(sed -n "${row}p" <<<"$COLUMN_BANDS")"
}

# The nine tool windows that View's Ctrl+Alt keys show, with a document
# open, share their docking areas: eight in the column left of the editor,
# Output below the Errors window; the editor keeps the rest of the width.
# Too many for the column to give each a readable height, the eight share
# three places as tabs, each place's band at least 150 pixels below the
# last. A tab brings its window to the front, whose close button closes it.
# The float button of XPath, then of Outline, makes each a window of its own,
# on the screen; it moves by its caption, closes by its close button and
# comes back by its View key where it was, docks back by its dock button,
# and the next start shows it where it was left, painted.
tool_windows_share_their_areas_and_float() {
  e2e_window_manager
  e2e_file a.xml $'<a>\n  <b/>\n</a>\n'
  e2e_start --theme "$1" a.xml
  e2e_window_size
  local k
  for k in f a t e m o x u s; do
    e2e_keys ctrl+alt+$k
    e2e_settle
  done
  sleep 1
  e2e_picture "docked-$1"
  workbench_eight_tabs() {
    workbench_tab_rows && [[ $TAB_ROWS == $'Files Archive Outline\nAttributes Entities Model\nXPath Snippets\n' ]]
  }
  e2e_poll 5 workbench_eight_tabs ||
    e2e_fail "the column's tab rows read $(e2e_show "$TAB_ROWS"), not the eight windows in three places: see $E2E_PICTURES/EndToEnd-$E2E_CASE-docked-$1.png"
  awk 'NR > 1 && $1 - last < 150 { bad = 1 } { last = $1 } END { exit bad }' <<<"$COLUMN_BANDS" ||
    e2e_fail "a place in the column is less than 150 pixels high (bands at $(tr '\n' ' ' <<<"$COLUMN_BANDS"))"
  workbench_editor_takes x
  e2e_expect_text $'<a>\n  <b/>\n</a>\nx' "the editor beside the tool windows"
  # Files' tab brings it forward; its close button closes it.
  workbench_bring_tab_forward Files
  e2e_picture "files-forward-$1"
  e2e_click_at "${BAND%,*}" "${BAND#*,}"
  workbench_files_closed() { workbench_has_tab Archive && ! grep -qw Files <<<"$TAB_ROWS"; }
  e2e_poll 5 workbench_files_closed ||
    e2e_fail "Files' close button left it in the column, or took Archive (tab rows: $(tr '\n' '|' <<<"$TAB_ROWS"))"
  workbench_editor_takes y
  e2e_expect_text $'<a>\n  <b/>\n</a>\nxy' "the editor after closing Files"

  # The float button is 15 pixels left of the close button.
  workbench_bring_tab_forward XPath
  e2e_click_at $((${BAND%,*} - 15)) "${BAND#*,}"
  e2e_poll 10 workbench_floating_named XPath || e2e_fail "XPath's float button showed no window on the screen"
  local xpath_window=$FLOATING
  workbench_bring_tab_forward Outline
  e2e_click_at $((${BAND%,*} - 15)) "${BAND#*,}"
  e2e_poll 10 workbench_floating_named Outline || e2e_fail "Outline's float button showed no window on the screen"
  local outline_window=$FLOATING
  workbench_floating_named XPath || e2e_fail "floating Outline took XPath off the screen"
  sleep 1
  (E2E_WINDOW=root && e2e_picture "floating-$1")
  # Each floated for the first time: the second does not land on the first.
  workbench_where "$xpath_window"
  local first_x=$FLOAT_X first_y=$FLOAT_Y
  workbench_where "$outline_window"
  ((FLOAT_X - first_x > 20 || first_x - FLOAT_X > 20 || FLOAT_Y - first_y > 20 || first_y - FLOAT_Y > 20)) ||
    e2e_fail "Outline floated onto XPath: both at $FLOAT_X,$FLOAT_Y (see $E2E_PICTURES/EndToEnd-$E2E_CASE-floating-$1.png)"
  workbench_painted "$outline_window" || e2e_fail "the floating Outline window is not painted"
  # Each opens large enough to show its content: squeezed among eight in the
  # column, its docked size is little more than its caption band.
  workbench_shows_content "$xpath_window" XPath
  workbench_shows_content "$outline_window" Outline

  # Outline, in front, moves by its caption: it stays a window of its own,
  # 150 pixels right and 100 down.
  workbench_where "$outline_window"
  local x0=$FLOAT_X y0=$FLOAT_Y i
  xdotool mousemove --window "$outline_window" 60 12 mousedown 1
  for ((i = 1; i <= 8; ++i)); do
    xdotool mousemove $((x0 + 60 + 150 * i / 8)) $((y0 + 12 + 100 * i / 8))
    sleep 0.05
  done
  xdotool mouseup 1
  E2E_LAST_CLICK=$(e2e_now_us)
  sleep 1
  e2e_poll 5 workbench_floating_named Outline || e2e_fail "Outline did not stay on the screen after a drag by its caption"
  outline_window=$FLOATING
  workbench_where "$outline_window"
  local moved_x=$FLOAT_X moved_y=$FLOAT_Y
  ((moved_x > x0 + 100 && moved_y > y0 + 50)) ||
    e2e_fail "Outline did not move with its caption: from $x0,$y0 to $moved_x,$moved_y"
  # XPath's close button (20 pixels from its right edge) takes it away, its
  # View key brings it back where it was.
  workbench_where "$xpath_window"
  local xpath_x=$FLOAT_X xpath_y=$FLOAT_Y
  xdotool mousemove --window "$xpath_window" $((FLOAT_WIDTH - 20)) 17 click 1
  E2E_LAST_CLICK=$(e2e_now_us)
  e2e_poll 5 workbench_not_floating XPath || e2e_fail "XPath's close button left it on the screen"
  e2e_focus
  e2e_keys ctrl+alt+x
  e2e_poll 5 workbench_floating_named XPath || e2e_fail "View › XPath did not bring the floating XPath window back"
  xpath_window=$FLOATING
  workbench_where "$xpath_window"
  ((FLOAT_X == xpath_x && FLOAT_Y == xpath_y)) ||
    e2e_fail "XPath came back at $FLOAT_X,$FLOAT_Y, not where it was ($xpath_x,$xpath_y)"
  # Its dock button (36 pixels from its right edge) docks it back.
  xdotool mousemove --window "$xpath_window" $((FLOAT_WIDTH - 36)) 17 click 1
  E2E_LAST_CLICK=$(e2e_now_us)
  e2e_poll 5 workbench_not_floating XPath || e2e_fail "XPath's dock button left it floating"
  sleep 1
  e2e_poll 5 workbench_has_tab XPath || e2e_fail "XPath did not dock back into the column"

  # The question about the changed document comes in front of the floating
  # Outline; the next start: Outline floats where it was left, painted;
  # XPath is docked.
  workbench_quit_asks_in_front_of "$outline_window" "$1"
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  # Named as a URL, the document opens without a click into the editor: the
  # keys go where the program puts them.
  E2E_START_MAY_ASK=1 E2E_START_NO_FOCUS=1 e2e_start --theme "$1" "file://$E2E_HOME/work/a.xml"
  e2e_poll 10 workbench_floating_named Outline || e2e_fail "the next start did not show the floating Outline window"
  workbench_where "$FLOATING"
  ((FLOAT_X == moved_x && FLOAT_Y == moved_y)) ||
    e2e_fail "the next start showed Outline at $FLOAT_X,$FLOAT_Y, not where it was left ($moved_x,$moved_y)"
  sleep 1
  (E2E_WINDOW=root && e2e_picture "restarted-$1")
  # The first keys of the run go into the editor, not into the floated window.
  [[ $(xdotool getwindowfocus 2>/dev/null) == "$E2E_WINDOW" ]] ||
    e2e_fail "the next start gave the focus to $(xdotool getwindowfocus getwindowname 2>/dev/null), not to the main window"
  e2e_keys z
  e2e_expect_text $'z<a>\n  <b/>\n</a>\n' "the editor after the first key of the next start"
  workbench_painted "$FLOATING" || e2e_fail "the floating Outline window is not painted after the next start"
  workbench_shows_content "$FLOATING" "Outline after the next start"
  ! workbench_floating_named XPath || e2e_fail "XPath floats after the next start; it was docked back"
  e2e_quit
}
case_tool_windows_share_their_areas_and_float_light() { tool_windows_share_their_areas_and_float light; }
case_tool_windows_share_their_areas_and_float_dark() { tool_windows_share_their_areas_and_float dark; }

# The Outline, floated by its float button, goes by a drag on its caption to
# the bottom right corner of the screen, where most of it would hang off the
# screen: let go, it lies wholly on the screen, at that corner. A double
# click on its caption docks it back into the column left of the editor.
floating_tool_windows_stay_on_the_screen_and_dock_back_by_a_double_click() {
  e2e_window_manager
  e2e_file a.xml $'<a>\n  <b/>\n</a>\n'
  e2e_start --theme "$1" a.xml
  e2e_window_size
  e2e_keys ctrl+alt+o
  e2e_settle
  workbench_float_outline
  local outline=$FLOATING screen_width screen_height
  read -r screen_width screen_height < <(xdotool getdisplaygeometry)
  workbench_where "$outline"
  local x0=$FLOAT_X y0=$FLOAT_Y i
  # The caption, 60 pixels in and 12 down, goes to 4 pixels from the corner.
  xdotool mousemove --window "$outline" 60 12 mousedown 1
  for ((i = 1; i <= 10; ++i)); do
    xdotool mousemove $((x0 + 60 + (screen_width - 4 - x0 - 60) * i / 10)) \
      $((y0 + 12 + (screen_height - 4 - y0 - 12) * i / 10))
    sleep 0.05
  done
  xdotool mouseup 1
  E2E_LAST_CLICK=$(e2e_now_us)
  sleep 1
  e2e_poll 5 workbench_floating_named Outline || e2e_fail "the Outline let go at the corner is not on the screen"
  outline=$FLOATING
  (E2E_WINDOW=root && e2e_picture "corner-$1")
  workbench_where "$outline"
  ((FLOAT_X >= 0 && FLOAT_Y >= 0 && FLOAT_X + FLOAT_WIDTH <= screen_width && FLOAT_Y + FLOAT_HEIGHT <= screen_height)) ||
    e2e_fail "the Outline let go at the corner lies at $FLOAT_X,$FLOAT_Y, ${FLOAT_WIDTH}x$FLOAT_HEIGHT, off the ${screen_width}x$screen_height screen: see $E2E_PICTURES/EndToEnd-$E2E_CASE-corner-$1.png"
  ((FLOAT_X + FLOAT_WIDTH > screen_width - 40 && FLOAT_Y + FLOAT_HEIGHT > screen_height - 40)) ||
    e2e_fail "the Outline did not stay at the corner it was let go at: $FLOAT_X,$FLOAT_Y, ${FLOAT_WIDTH}x$FLOAT_HEIGHT"
  workbench_painted "$outline" || e2e_fail "the Outline at the corner is not painted"
  # A double click on its caption docks it where it was.
  xdotool mousemove --window "$outline" 60 12 click --repeat 2 --delay 80 1
  E2E_LAST_CLICK=$(e2e_now_us)
  e2e_poll 5 workbench_not_floating Outline || e2e_fail "a double click on the floating Outline's caption left it floating"
  sleep 1
  e2e_picture "docked-back-$1"
  workbench_band_at 234 || e2e_fail "the Outline did not dock back left of the editor: see $E2E_PICTURES/EndToEnd-$E2E_CASE-docked-back-$1.png"
  e2e_quit
}
case_floating_tool_windows_stay_on_the_screen_and_dock_back_by_a_double_click_light() {
  floating_tool_windows_stay_on_the_screen_and_dock_back_by_a_double_click light
}
case_floating_tool_windows_stay_on_the_screen_and_dock_back_by_a_double_click_dark() {
  floating_tool_windows_stay_on_the_screen_and_dock_back_by_a_double_click dark
}

# The Outline and the XPath window share the column left of the editor
# evenly; the splitter between them, dragged 80 pixels up, gives the XPath
# window those pixels, and the next start shows them as they were left.
resized_tool_windows_keep_their_heights() {
  e2e_window_manager
  e2e_file a.xml $'<a>\n  <b/>\n</a>\n'
  e2e_start --theme "$1" a.xml
  e2e_keys ctrl+alt+o
  e2e_settle
  e2e_keys ctrl+alt+x
  sleep 1
  e2e_close_buttons 234
  local bands
  bands=$(awk -F, '$2 > 40 { print $2 }' <<<"$E2E_BUTTONS")
  (($(wc -l <<<"$bands") == 2)) || e2e_fail "the column shows $(wc -l <<<"$bands") bands, not the Outline's and the XPath window's"
  local top second i
  top=$(head -n 1 <<<"$bands")
  second=$(tail -n 1 <<<"$bands")
  # The gap is the 5 pixels above the second band, whose close button is
  # 12 pixels below its top.
  local gap=$((second - 12 - 3))
  xdotool mousemove --window "$E2E_WINDOW" 120 "$gap" mousedown 1
  for ((i = 1; i <= 8; ++i)); do
    xdotool mousemove --window "$E2E_WINDOW" 120 $((gap - 80 * i / 8))
    sleep 0.05
  done
  xdotool mouseup 1
  E2E_LAST_CLICK=$(e2e_now_us)
  sleep 1
  e2e_picture "resized-$1"
  e2e_close_buttons 234
  local moved
  moved=$(awk -F, '$2 > 40 { print $2 }' <<<"$E2E_BUTTONS" | tail -n 1)
  ((moved <= second - 76 && moved >= second - 84)) ||
    e2e_fail "the XPath window's band went from $second to $moved, not 80 pixels up: see $E2E_PICTURES/EndToEnd-$E2E_CASE-resized-$1.png"
  e2e_quit
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start --theme "$1" a.xml
  sleep 1
  e2e_picture "restarted-$1"
  e2e_close_buttons 234
  bands=$(awk -F, '$2 > 40 { print $2 }' <<<"$E2E_BUTTONS")
  [[ $(head -n 1 <<<"$bands") == "$top" && $(tail -n 1 <<<"$bands") == "$moved" ]] ||
    e2e_fail "the next start shows the bands at $(tr '\n' ' ' <<<"$bands"), not at $top and $moved: see $E2E_PICTURES/EndToEnd-$E2E_CASE-restarted-$1.png"
  e2e_quit
}
case_resized_tool_windows_keep_their_heights_light() { resized_tool_windows_keep_their_heights light; }
case_resized_tool_windows_keep_their_heights_dark() { resized_tool_windows_keep_their_heights dark; }

# A layout that gives each tool window a box of its own beside the editor
# (one an earlier version wrote, where each went into the editor's row and
# got a box made on the spot): the float button of XPath, then of Outline,
# makes each a window on the screen, and the next start shows both.
case_windows_floated_out_of_boxes_of_their_own_stay_on_the_screen() {
  e2e_window_manager
  e2e_file a.xml $'<a>\n  <b/>\n</a>\n'
  e2e_start a.xml
  e2e_quit
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  local layout
  layout=$(find "$E2E_HOME/data" -name Windows.xml | head -n 1)
  [[ -n $layout ]] || e2e_fail "no Windows.xml written"
  # The tool windows' column goes; they name the editor's box instead.
  sed -i -e '/ window_id="{F21D5807-85CF-4329-9BFC-5B0719210C0C}"/,/<\/window>/d' \
    -e 's/parent_window_id="{F21D5807-85CF-4329-9BFC-5B0719210C0C}"/parent_window_id="{75096452-27B2-47EF-B523-9D92E70EAD3E}"/' \
    "$layout"
  e2e_start a.xml
  e2e_window_size
  e2e_keys ctrl+alt+o
  e2e_settle
  e2e_keys ctrl+alt+x
  sleep 1
  e2e_picture "own-boxes"
  # XPath, opened last, is the leftmost box, Outline the next, each as wide
  # as a tool window asks (250 pixels and a splitter): a band's close button
  # 16 pixels left of its right edge, its float button 15 left of that.
  workbench_band_at 234 || e2e_fail "XPath has no box of its own at the left: see $E2E_PICTURES/EndToEnd-$E2E_CASE-own-boxes.png"
  e2e_click_at $((234 - 15)) "$BAND_Y"
  e2e_poll 10 workbench_floating_named XPath || e2e_fail "XPath floated out of its own box is not on the screen"
  sleep 1
  # Outline's box moved to the left edge.
  workbench_band_at 234 || e2e_fail "Outline has no box of its own at the left"
  e2e_click_at $((234 - 15)) "$BAND_Y"
  e2e_poll 10 workbench_floating_named Outline || e2e_fail "Outline floated out of its own box is not on the screen"
  workbench_floating_named XPath || e2e_fail "floating Outline took XPath off the screen"
  sleep 1
  (E2E_WINDOW=root && e2e_picture "floating")
  e2e_quit
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  # Started without a document: the floating windows lie over the middle,
  # where a start with one clicks to read it.
  E2E_START_MAY_ASK=1 e2e_start
  e2e_poll 10 workbench_floating_named XPath || e2e_fail "the next start did not show the floating XPath window"
  e2e_poll 10 workbench_floating_named Outline || e2e_fail "the next start did not show the floating Outline window"
  sleep 1
  (E2E_WINDOW=root && e2e_picture "restarted")
  workbench_painted "$FLOATING" || e2e_fail "the floating Outline window is not painted after the next start"
  e2e_quit
}

# The main window's keys work while a floated tool window has the focus:
# Ctrl+S typed in the floated Outline saves the document.
case_main_window_keys_work_from_a_floated_tool_window() {
  e2e_window_manager
  e2e_file a.xml $'<a/>\n'
  e2e_start a.xml
  e2e_keys End
  e2e_type x
  e2e_keys ctrl+alt+o
  e2e_settle
  # The Outline's band, docked on the left, 250 pixels wide, below the
  # menu bar.
  e2e_close_buttons 234
  local button
  button=$(awk -F, '$2 > 40 && $2 < 200' <<<"$E2E_BUTTONS" | head -n 1)
  [[ -n $button ]] || e2e_fail "no caption band of the Outline (bands: $(tr '\n' ' ' <<<"$E2E_BUTTONS"))"
  # The float button is 15 pixels left of the close button.
  e2e_click_at $((${button%,*} - 15)) "${button#*,}"
  local float='' w
  workbench_outline_floated() {
    for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
      [[ $(xdotool getwindowname "$w" 2>/dev/null) == Outline* ]] && float=$w && return 0
    done
    return 1
  }
  e2e_poll 10 workbench_outline_floated || e2e_fail "the float button showed no Outline window of its own"
  xdotool mousemove --window "$float" 120 200 click 1
  e2e_poll 5 eval '[[ $(xdotool getwindowfocus -f) == "$float" ]]' || e2e_fail "a click did not give the floated Outline the focus"
  xdotool key --clearmodifiers ctrl+s
  e2e_poll 5 grep -q 'x' "$E2E_HOME/work/a.xml" ||
    e2e_fail "Ctrl+S in the floated Outline did not save: $(e2e_show "$(cat "$E2E_HOME/work/a.xml")")"
  e2e_quit
}
