# The editor's popup menu and the Refactor menu as a person uses them: the
# popup opened by a right click, Shift+F10 and the Menu key, where it opens
# and what its entries do; each Refactor entry from the menu and from its
# shortcut, its dialog, its one undo step, and the menu enabled afterwards.

# The popup menu: a window of the program besides the main one, its id left
# in E2E_BOX and its top-left corner in MENU_X, MENU_Y (screen).
menus_popup_up() {
  e2e_box_up || return 1
  local info
  info=$(xwininfo -id "$E2E_BOX" 2>/dev/null) || return 1
  MENU_X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  MENU_Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
}
menus_popup_gone() { ! e2e_box_up; }

# The main window's top-left corner on the screen, in WINDOW_X, WINDOW_Y.
menus_window_origin() {
  local info
  info=$(xwininfo -id "$E2E_WINDOW")
  WINDOW_X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  WINDOW_Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
}

# menus_expect_popup_near X Y HOW: the popup opened with its corner within a
# few pixels right of and below the screen point X, Y.
menus_expect_popup_near() {
  e2e_poll 10 menus_popup_up || e2e_fail "$3 showed no popup menu"
  ((MENU_X >= $1 - 2 && MENU_X <= $1 + 24 && MENU_Y >= $2 - 2 && MENU_Y <= $2 + 30)) ||
    e2e_fail "$3 opened the popup menu at $MENU_X,$MENU_Y, not at $1,$2"
}

menus_editor_popup() {
  e2e_file popup.xml $'<r>\n  <a>one</a>\n  <b>two</b>\n</r>\n'
  e2e_start --theme "$1" popup.xml
  menus_window_origin
  local WIDTH HEIGHT
  e2e_window_size
  # "one" of line 2 found on the screen, clicked and then right-clicked
  # (a right click leaves the caret where it is).
  e2e_keys ctrl+Home
  local words line2_x line2_y
  e2e_picture text
  words=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-text.png" "$((WIDTH / 2))x$((HEIGHT / 3))+0+0")
  read -r line2_x line2_y _ <<<"$(awk '$5 ~ /one/ { print $1 + 4, $2 + int($4 / 2); exit }' <<<"$words")"
  [[ -n $line2_x ]] || e2e_fail "the word \"one\" was not read on the screen: $(e2e_show "$words")"
  e2e_click_at "$line2_x" "$line2_y"
  e2e_set_clipboard "e2e sentinel $RANDOM"
  xdotool mousemove --window "$E2E_WINDOW" "$line2_x" "$line2_y" click 3 || e2e_fail "xdotool could not right-click"
  menus_expect_popup_near $((WINDOW_X + line2_x)) $((WINDOW_Y + line2_y)) "a right click in the text"
  E2E_WINDOW=root e2e_picture "popup-$1"
  # Copy XPath, by its letter: the element under the click.
  e2e_keys x
  e2e_poll 10 menus_popup_gone || e2e_fail "the popup menu stayed after its entry"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "/r/a" ||
    e2e_fail "Copy XPath of the popup put $(e2e_show "$(e2e_clipboard)") on the clipboard, not /r/a"

  # Shift+F10 with the caret in "two" of line 3: the popup below the caret,
  # at the left of the text.
  e2e_keys ctrl+Home Down Down End Left Left Left Left Left
  e2e_set_clipboard "e2e sentinel $RANDOM"
  e2e_keys shift+F10
  e2e_poll 10 menus_popup_up || e2e_fail "Shift+F10 showed no popup menu"
  ((MENU_X > WINDOW_X + line2_x && MENU_X < WINDOW_X + WIDTH / 2 && MENU_Y > WINDOW_Y + line2_y &&
    MENU_Y < WINDOW_Y + line2_y + 60)) ||
    e2e_fail "Shift+F10 opened the popup menu at $MENU_X,$MENU_Y, not below the caret on line 3"
  e2e_keys x
  e2e_poll 10 menus_popup_gone || e2e_fail "the popup menu stayed after its entry"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "/r/b" ||
    e2e_fail "Copy XPath after Shift+F10 put $(e2e_show "$(e2e_clipboard)") on the clipboard, not /r/b"

  # The Menu key, then Escape: nothing changes; then again, Remove Element
  # Tags, which keeps the indentation before the element.
  e2e_keys Menu
  e2e_poll 10 menus_popup_up || e2e_fail "the Menu key showed no popup menu"
  e2e_keys Escape
  e2e_poll 10 menus_popup_gone || e2e_fail "Escape left the popup menu open"
  e2e_keys Menu
  e2e_poll 10 menus_popup_up || e2e_fail "the Menu key showed no popup menu the second time"
  e2e_keys m
  e2e_poll 10 menus_popup_gone || e2e_fail "the popup menu stayed after Remove Element Tags"
  e2e_expect_text $'<r>\n  <a>one</a>\n  two\n</r>\n' "the text after Remove Element Tags from the popup menu"
  e2e_quit
}
case_editor_popup_menu_by_mouse_and_keys_light() { menus_editor_popup light; }
case_editor_popup_menu_by_mouse_and_keys_dark() { menus_editor_popup dark; }

# --- The Refactor menu --------------------------------------------------------

menus_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
menus_dialog_up() { (($(menus_windows) > 1)); }
menus_dialog_gone() { (($(menus_windows) == 1)); }
# The clipboard's text, but for the line end that may close it.
menus_clipboard_text_is() {
  local text
  text=$(e2e_clipboard) || return 1
  [[ ${text%$'\r'} == "$1" ]]
}

# menus_refactor WHAT BASE PLACE HOW EXPECTED [DIALOG...]: BASE pasted over
# the text, the caret and selection placed by the PLACE keys, the entry run
# by HOW ("menu:LETTER", the Refactor menu's entry of that letter, or the
# shortcut's keys); DIALOG, when given, is what is typed into the entry's
# dialog, one field each, Return ending it (a report after it is answered
# with Return too). The text is then EXPECTED, and one Ctrl+Z brings BASE
# back.
menus_refactor() {
  local what=$1 base=$2 place=$3 how=$4 expected=$5
  shift 5
  e2e_set_clipboard "$base"
  e2e_keys ctrl+a
  e2e_paste
  # shellcheck disable=SC2086 # the key list splits at blanks
  e2e_keys ctrl+Home $place
  if [[ $how == menu:* ]]; then
    e2e_keys alt+r
    sleep 0.5
    e2e_keys "${how#menu:}"
  else
    e2e_keys "$how"
  fi
  if (($#)); then
    e2e_poll 10 menus_dialog_up || e2e_fail "$what showed no dialog"
    sleep 0.5
    local field first=1
    for field in "$@"; do
      ((first)) || e2e_keys Tab
      first=0
      e2e_type "$field"
    done
    e2e_keys Return
    sleep 1
    # A renaming reports what it changed.
    if menus_dialog_up; then
      e2e_keys Return
      e2e_poll 10 menus_dialog_gone || e2e_fail "$what left a window open"
    fi
    e2e_focus
  fi
  e2e_expect_text "$expected" "the text after $what"
  e2e_keys ctrl+z
  e2e_expect_text "$base" "the text after one Ctrl+Z undid $what"
}

R3=$(e2e_times 3 Right)
R4=$(e2e_times 4 Right)
R7=$(e2e_times 7 Right)
S1='shift+Right'
S4=$(e2e_times 4 shift+Right)

# The entries that ask for names, each followed by one that does not, run
# from the menu: the menu is enabled again after a dialog.
case_refactor_entries_with_dialogs_and_comments() {
  e2e_file refactor.xml '<r/>'
  e2e_start refactor.xml
  menus_refactor "Rename All Elements" '<r><a/><a>x</a><b/></r>' '' menu:r '<r><item/><item>x</item><b/></r>' a item
  menus_refactor "Comment Selection from the menu" '<r><a/><b/></r>' "$R3 $S4" menu:o '<r><!--<a/>--><b/></r>'
  menus_refactor "Rename Namespace Prefix" '<p:r xmlns:p="u"><p:x/></p:r>' '' menu:e '<q:r xmlns:q="u"><q:x/></q:r>' p q
  menus_refactor "Comment Selection by its keys" '<r><a/><b/></r>' "$R7 $S4" shift+alt+c '<r><a/><!--<b/>--></r>'
  menus_refactor "Surround with Element Tags from the menu" '<r>x</r>' "$R3 $S1" menu:s '<r><b>x</b></r>' b
  menus_refactor "Uncomment Selection from the menu" '<r><!--a--></r>' "$R3 $(e2e_times 8 shift+Right)" menu:c '<r>a</r>'
  menus_refactor "Surround with Element Tags by its keys" '<r>y</r>' "$R3 $S1" shift+alt+e '<r><c>y</c></r>' c
  menus_refactor "Uncomment Selection by its keys" '<r><!--b--></r>' "$R3 $(e2e_times 8 shift+Right)" shift+alt+u '<r>b</r>'
  # The indentation before the element lies outside it and stays.
  menus_refactor "Remove Element Tags from the menu" $'<book>\n  <author>Ann</author>\n</book>' \
    "Down End $(e2e_times 10 Left)" menu:m $'<book>\n  Ann\n</book>'
  menus_refactor "Remove Element Tags by its keys" $'<r>\n\t<a k="v">x</a>\n</r>' "Down Home $R3" shift+alt+x \
    $'<r>\n\tx\n</r>'
  e2e_quit
}

case_refactor_entries_on_attributes_elements_and_text() {
  e2e_file refactor.xml '<r/>'
  e2e_start refactor.xml
  menus_refactor "Remove Attributes" '<r><a x="1" y="2"/></r>' "$(e2e_times 5 Right)" menu:a '<r><a/></r>'
  menus_refactor "Remove Attribute from the menu" '<r><a x="1" y="2"/></r>' "$(e2e_times 13 Right)" menu:v \
    '<r><a x="1"/></r>'
  menus_refactor "Remove Attribute by its keys" '<r><a x="1" y="2" z="3"/></r>' "$(e2e_times 13 Right)" shift+alt+a \
    '<r><a x="1" z="3"/></r>'
  menus_refactor "Join Elements from the menu" '<r><a>one</a><a>two</a></r>' "$R7 $(e2e_times 10 shift+Right)" menu:j \
    '<r><a>onetwo</a></r>'
  menus_refactor "Join Elements by its keys" '<r><b>one</b><b>two</b></r>' "$R7 $(e2e_times 10 shift+Right)" \
    shift+alt+j '<r><b>onetwo</b></r>'
  menus_refactor "Split Element from the menu" '<r><a>onetwo</a></r>' "$(e2e_times 9 Right)" menu:p \
    '<r><a>one</a><a>two</a></r>'
  menus_refactor "Split Element by its keys" '<r><b>xy</b></r>' "$R7" shift+alt+s '<r><b>x</b><b>y</b></r>'
  menus_refactor "Delete Text in Selection" '<r><a>x</a><b>y</b></r>' "$R3 shift+End $S4" menu:d \
    '<r><a></a><b></b></r>'
  menus_refactor "Lowercase Text in Selection from the menu" '<r>ABCD</r>' "$R4 shift+Right shift+Right" menu:l \
    '<r>AbcD</r>'
  menus_refactor "Lowercase Text in Selection by its keys" '<r>XY</r>' "$R3 shift+Right shift+Right" shift+alt+l \
    '<r>xy</r>'
  menus_refactor "Uppercase Text in Selection from the menu" '<r>abcd</r>' "$R4 shift+Right shift+Right" menu:u \
    '<r>aBCd</r>'
  menus_refactor "Uppercase Text in Selection by its keys" '<r>xy</r>' "$R3 shift+Right shift+Right" shift+alt+u \
    '<r>XY</r>'
  # Copy Text in Selection changes nothing: the clipboard gets the text.
  e2e_set_clipboard '<r><a>x</a><b>y</b></r>'
  e2e_keys ctrl+a
  e2e_paste
  e2e_keys ctrl+Home $R3 shift+End $S4
  e2e_set_clipboard "e2e sentinel $RANDOM"
  e2e_keys alt+r
  sleep 0.5
  e2e_keys y
  e2e_poll "$E2E_WAIT" menus_clipboard_text_is xy ||
    e2e_fail "Copy Text in Selection put $(e2e_show "$(e2e_clipboard)") on the clipboard, not xy"
  e2e_expect_text '<r><a>x</a><b>y</b></r>' "the text after Copy Text in Selection"
  e2e_quit
}
