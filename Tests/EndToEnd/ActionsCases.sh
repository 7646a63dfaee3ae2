# The main window's commands as a person gives them from the keyboard: Save,
# Save As under a new name, and closing with a modified document that is not
# to be saved. Pictures of the dropped File menu and of two editor groups in
# each theme.

# The bytes of a work file, as hexadecimal.
actions_bytes() { od -An -tx1 -v "$E2E_HOME/work/$1" | tr -d ' \n'; }
actions_bytes_are() { [[ $(actions_bytes "$1") == "$2" ]]; }
actions_exists() { [[ -f $E2E_HOME/work/$1 ]]; }

case_actions_save_save_as_and_exit() {
  # Latin-1 with an "é" and CR LF line ends: saving keeps both.
  e2e_file a.xml $'<?xml version="1.0" encoding="ISO-8859-1"?>\r\n<a>\xe9</a>\r\n'
  e2e_file b.xml $'<b/>\n'
  local b_before
  b_before=$(actions_bytes b.xml)
  # b.xml, named last, comes in front; Ctrl+Tab steps to a.xml.
  e2e_start a.xml b.xml
  e2e_keys ctrl+Tab
  e2e_settle
  e2e_keys ctrl+Home Down End
  e2e_type 'x'
  e2e_keys ctrl+s
  local expected
  expected=$(printf '<?xml version="1.0" encoding="ISO-8859-1"?>\r\n<a>\xe9</a>x\r\n' | od -An -tx1 -v | tr -d ' \n')
  e2e_poll 5 actions_bytes_are a.xml "$expected" ||
    e2e_fail "a.xml after Ctrl+S holds $(actions_bytes a.xml), expected $expected"

  # Save As: the dialog takes the new name (its full path) and Return.
  e2e_keys ctrl+shift+s
  sleep 1
  e2e_keys ctrl+a
  e2e_type "$E2E_HOME/work/c.xml"
  e2e_keys Return
  e2e_poll 5 actions_exists c.xml || e2e_fail "Save As wrote no c.xml"
  e2e_poll 5 actions_bytes_are c.xml "$expected" ||
    e2e_fail "c.xml holds $(actions_bytes c.xml), expected $expected"

  # The other document changed, then Alt+F4 and No: nothing is written.
  e2e_focus
  e2e_keys ctrl+Tab
  e2e_settle
  e2e_type 'y'
  e2e_keys alt+F4
  sleep 1
  xdotool key --clearmodifiers alt+n 2>/dev/null || true
  e2e_expect_exit 0 "after Alt+F4 and No"
  e2e_expect_equal "$b_before" "$(actions_bytes b.xml)" "the bytes of b.xml after closing without saving"
}

# A picture of the screen below the File entry, left of the editor's text
# (where no caret blinks): a dropped File menu covers it.
actions_shoot_menu_corner() {
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y)=')"
  import -window root -crop "200x240+$X+$((Y + 24))" "$E2E_HOME/menu-corner-$1.png" 2>/dev/null
}

actions_menu_dropped() {
  actions_shoot_menu_corner after || return 1
  # compare prints the number of pixels that differ (and exits 1 when any do).
  local changed
  changed=$(compare -metric AE -fuzz 5% "$E2E_HOME/menu-corner-before.png" \
    "$E2E_HOME/menu-corner-after.png" null: 2>&1) || true
  ((${changed%%.*} > 2000))
}

actions_pictures() {
  e2e_file a.xml $'<a>\n  <b/>\n</a>\n'
  e2e_file b.xml $'<b/>\n'
  e2e_start --theme "$1" a.xml b.xml
  actions_shoot_menu_corner before
  e2e_keys alt+f
  e2e_poll 5 actions_menu_dropped ||
    e2e_fail "Alt+F dropped no menu: the screen below the File entry did not change"
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "file-menu-$1")
  e2e_keys Escape Escape
  e2e_settle
  e2e_keys shift+alt+2
  e2e_settle
  e2e_picture "two-editor-groups-$1"
  e2e_quit
}
case_actions_pictures_light() { actions_pictures light; }
case_actions_pictures_dark() { actions_pictures dark; }

# actions_label_ink PICTURE CROP: how far the darkest (light theme) or the
# lightest (dark theme) pixel of a menu label lies from the menu's own
# colour, from 0 to 100: its text's contrast.
actions_label_ink() {
  convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:int(100 * (maxima - minima) + 0.5)]' info:
}

# The View menu's entries for tool windows the program does not have yet
# are greyed, as every other command that is not there yet, rather than
# taken and doing nothing; Errors, which is there, is not.
view_entries_without_a_window_are_greyed() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  # The View menu opened with the mouse, so that no entry is highlighted.
  e2e_click_at 141 9
  sleep 1
  # The menu is a window of its own, on the screen's picture.
  E2E_WINDOW=root e2e_picture view-menu
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-view-menu.png" files errors X Y
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y)=')"
  # The labels' rows: Files first, Errors seventh below two separators.
  files=$(actions_label_ink "$shot" "50x14+$((X + 146))+$((Y + 26))")
  errors=$(actions_label_ink "$shot" "50x14+$((X + 146))+$((Y + 182))")
  echo "contrast of Files $files, of Errors $errors"
  ((errors >= 50)) || e2e_fail "the Errors entry of the View menu is not where it is looked for (contrast $errors)"
  ((files * 3 <= errors * 2)) ||
    e2e_fail "View › Files, which has no window yet, is shown as available (contrast $files against $errors for Errors): see $shot"
  e2e_keys Escape
  e2e_quit
}
case_view_entries_without_a_window_are_greyed_light() { view_entries_without_a_window_are_greyed light; }
case_view_entries_without_a_window_are_greyed_dark() { view_entries_without_a_window_are_greyed dark; }
