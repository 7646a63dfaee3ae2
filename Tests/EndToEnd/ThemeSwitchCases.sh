# The theme switched while the program runs, through Preferences › Themes as
# a person does, with documents open, the Outline floated and the Errors
# window docked: every question asked afterwards opens in the new theme,
# asked at once after the menu closes, from the floated Outline, from the
# docked Errors window, and by File › Exit for several documents in the
# dialog first made before the switch.

# theme_switch_choose NAME: Preferences › Themes › the scheme NAME. The
# menu shares its mnemonic with Schema, so it is reached from Help; the
# schemes are listed by name, Dark above Light.
theme_switch_choose() {
  e2e_keys alt+h
  sleep 0.5
  e2e_keys Left
  sleep 0.5
  e2e_keys t
  sleep 0.5
  if [[ $1 == Dark ]]; then e2e_keys Home; else e2e_keys Home Down; fi
  sleep 0.3
  (E2E_WINDOW=root && e2e_picture "themes-menu")
  e2e_keys Return
}

# A click in the editor's text, left of where the floated Outline stands.
theme_switch_click_editor() {
  e2e_window_size
  e2e_click_at $((WIDTH / 5)) $((HEIGHT / 3))
}

# The windows of the program before a question, and the new one once it is
# up (in E2E_BOX).
theme_switch_before() { THEME_BEFORE=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); }
theme_switch_box_up() {
  E2E_BOX=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -vxF "$THEME_BEFORE" | head -n 1)
  [[ -n $E2E_BOX ]]
}

# theme_switch_expect_box NAME THEME WHAT: the question E2E_BOX, in a picture
# NAME, asks about WHAT and shows THEME's table: its face in the corner, its
# mean grey on that side, and its lowest rows too (there is no window
# manager, so they are the box's own).
theme_switch_expect_box() {
  e2e_poll 10 theme_switch_box_up || e2e_fail "no question came up ($1)"
  sleep 1
  e2e_read_box "$1"
  [[ ${E2E_BOX_TEXT,,} == *"$3"* ]] || e2e_fail "the box $1 does not ask about $3: $(e2e_show "$E2E_BOX_TEXT")"
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" corner grey foot face
  corner=$(convert "$shot" -crop "$(e2e_window_box "$E2E_BOX")" +repage -format '%[hex:u.p{3,3}]' info:)
  grey=$(convert "$shot" -crop "$(e2e_window_box "$E2E_BOX")" +repage -colorspace Gray -format '%[fx:int(100 * mean)]' info:)
  foot=$(convert "$shot" -crop "$(e2e_window_box "$E2E_BOX" 4)" +repage -colorspace Gray \
    -format "%[fx:int(100 * $([[ $2 == dark ]] && echo maxima || echo minima))]" info:)
  echo "$1: corner #$corner, mean grey $grey, foot $foot"
  if [[ $2 == dark ]]; then
    face=383838
    ((grey < 40)) || e2e_fail "the box $1 is light (mean grey $grey): see $shot"
    ((foot < 50)) || e2e_fail "the lowest rows of the box $1 are light (lightest grey $foot): see $shot"
  else
    face=F8F8F8
    ((grey > 60)) || e2e_fail "the box $1 is dark (mean grey $grey): see $shot"
    ((foot > 50)) || e2e_fail "the lowest rows of the box $1 are dark (darkest grey $foot): see $shot"
  fi
  [[ $corner == "$face" ]] || e2e_fail "the box $1 shows #$corner, not the table's face #$face: see $shot"
}

# theme_switch_no: No by its letter, and the box goes.
theme_switch_no() {
  xdotool key --clearmodifiers alt+n 2>/dev/null || true
  theme_switch_box_gone() { ! xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$E2E_BOX"; }
  e2e_poll 5 theme_switch_box_gone || e2e_fail "No left the question $1 on the screen"
  e2e_is_running || e2e_fail "the program ended after No to $1"
}

# theme_switch_questions FROM TO: starts in FROM (light from factory
# settings), switches to TO while running and asks.
theme_switch_questions() {
  local name x y w h
  for name in a b c d e; do e2e_file "$name.xml" "<$name>
  <in>$name</in>
</$name>
"; done
  if [[ $1 == light ]]; then
    E2E_FRESH_HOME=1 e2e_start a.xml b.xml c.xml d.xml e.xml
  else
    e2e_start --theme "$1" a.xml b.xml c.xml d.xml e.xml
  fi
  # The Outline shown and floated; the Errors window stays docked.
  e2e_keys ctrl+alt+o
  e2e_settle
  e2e_focus
  workbench_float_outline
  # Every document changed, one after the other from the front.
  local i
  for ((i = 0; i < 5; ++i)); do
    e2e_focus
    theme_switch_click_editor
    e2e_type x
    e2e_keys ctrl+Tab
    e2e_settle
  done
  # File › Exit asks for the five in its dialog, made now; Cancel keeps
  # them.
  e2e_focus
  theme_switch_before
  e2e_keys alt+f
  sleep 0.5
  e2e_keys x
  theme_switch_expect_box exit-before "$1" "save changes"
  e2e_keys Escape
  e2e_poll 5 eval '! theme_switch_box_up' || e2e_fail "Escape left the several documents' question on the screen"
  e2e_is_running || e2e_fail "the program ended after Cancel to File › Exit"

  e2e_focus
  theme_switch_click_editor
  theme_switch_choose "${2^}"
  # 1: Ctrl+W as soon as the menu has closed.
  theme_switch_before
  sleep 0.1
  e2e_keys ctrl+w
  theme_switch_expect_box at-once "$2" "save changes"
  theme_switch_no "the question asked at once"
  e2e_picture "switched-$2"
  # 2: Ctrl+W in the floated Outline.
  theme_switch_before
  xdotool mousemove --window "$FLOATING" 120 200 click 1
  e2e_poll 5 eval '[[ $(xdotool getwindowfocus -f) == "$FLOATING" ]]' || e2e_fail "a click did not give the floated Outline the focus"
  xdotool key --clearmodifiers ctrl+w
  theme_switch_expect_box from-floated "$2" "save changes"
  theme_switch_no "the question asked from the floated Outline"
  # 3: Ctrl+W in the docked Errors window, its list clicked.
  e2e_focus
  theme_switch_before
  e2e_window_size
  e2e_click_at $((WIDTH / 5)) $((HEIGHT - 60))
  e2e_keys ctrl+w
  theme_switch_expect_box from-errors "$2" "save changes"
  theme_switch_no "the question asked from the Errors window"
  # 4: File › Exit for the two left, in the dialog made before the switch;
  # No to all ends the program and writes nothing.
  e2e_focus
  theme_switch_before
  e2e_keys alt+f
  sleep 0.5
  e2e_keys x
  theme_switch_expect_box exit-after "$2" "save changes"
  # In dark its list's header is the table's face too, not the lighter
  # shade the platform style gives headers: right of the word Name.
  if [[ $2 == dark ]]; then
    local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-exit-after.png" word header
    word=$(e2e_words "$shot" "$(e2e_window_box "$E2E_BOX")" | awk '$5 == "Name" { print; exit }')
    [[ -n $word ]] || e2e_fail "no header Name read in the several documents' question"
    read -r x y w h _ <<<"$word"
    header=$(convert "$shot" -format "%[hex:u.p{$((x + w + 10)),$((y + h / 2))}]" info:)
    echo "the list's header right of Name: #$header"
    [[ $header == 383838 ]] || e2e_fail "the list's header is #$header, not the table's #383838"
  fi
  xdotool key --clearmodifiers alt+n 2>/dev/null || true
  e2e_expect_exit 0 "after No to File › Exit"
  for name in a b c d e; do
    [[ $(cat "$E2E_HOME/work/$name.xml") == "<$name>"* ]] || e2e_fail "$name.xml was written after No"
  done
}
case_theme_switched_to_dark_while_running_asks_dark() { theme_switch_questions light dark; }
case_theme_switched_to_light_while_running_asks_light() { theme_switch_questions dark light; }
