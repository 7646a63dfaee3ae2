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
