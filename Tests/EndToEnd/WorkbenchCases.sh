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
