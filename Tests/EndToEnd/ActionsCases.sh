# The main window's commands as a person gives them from the keyboard: Save,
# Save As under a new name, and closing with a modified document that is not
# to be saved. Pictures of the dropped File menu and of two editor groups in
# each theme.

# The bytes of a work file, as hexadecimal.
actions_bytes() { od -An -tx1 -v "$E2E_HOME/work/$1" | tr -d ' \n'; }
actions_bytes_are() { [[ $(actions_bytes "$1") == "$2" ]]; }
actions_exists() { [[ -f $E2E_HOME/work/$1 ]]; }

actions_dialog_up() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }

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
  # Its window first: under load it comes later than any fixed wait.
  e2e_poll 20 actions_dialog_up || e2e_fail "Ctrl+Shift+S showed no dialog"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$E2E_HOME/work/c.xml"
  e2e_keys Return
  e2e_poll 5 actions_exists c.xml || e2e_fail "Save As wrote no c.xml"
  e2e_poll 5 actions_bytes_are c.xml "$expected" ||
    e2e_fail "c.xml holds $(actions_bytes c.xml), expected $expected"

  # The other document changed, then Alt+F4 and No by its underlined letter
  # alone, as a person used to message boxes answers: nothing is written.
  e2e_focus
  e2e_keys ctrl+Tab
  e2e_settle
  e2e_type 'y'
  e2e_keys alt+F4
  sleep 1
  xdotool key --clearmodifiers n 2>/dev/null || true
  e2e_expect_exit 0 "after Alt+F4 and No"
  e2e_expect_equal "$b_before" "$(actions_bytes b.xml)" "the bytes of b.xml after closing without saving"
}

# The save question on closing with an edit pending, in each theme: N alone
# answers No, the program ends and the file keeps its bytes.
save_question_answered_by_its_letter() {
  e2e_file q.xml $'<q/>\n'
  e2e_start --theme "$1" q.xml
  e2e_keys End
  e2e_type 'z'
  e2e_keys alt+F4
  sleep 1
  e2e_is_running || e2e_fail "the program ended without asking about the edit"
  E2E_WINDOW= e2e_picture "$1"
  xdotool key --clearmodifiers n 2>/dev/null || true
  e2e_expect_exit 0 "after N in the save question"
  e2e_expect_equal $'<q/>' "$(cat "$E2E_HOME/work/q.xml")" "the bytes of q.xml after No"
}
case_save_question_answered_by_its_letter_light() { save_question_answered_by_its_letter light; }
case_save_question_answered_by_its_letter_dark() { save_question_answered_by_its_letter dark; }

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

# The View menu's entries for the tool windows are available, none greyed:
# Files, Archive, Model, Errors and Snippets each show their window.
view_entries_of_the_tool_windows_are_available() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  # The View menu opened with the mouse, so that no entry is highlighted.
  e2e_click_at 141 9
  sleep 1
  # The menu is a window of its own, on the screen's picture.
  E2E_WINDOW=root e2e_picture view-menu
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-view-menu.png" files archive model errors snippets X Y
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y)=')"
  # The labels' rows: Files first, Archive second, Model fifth below a
  # separator, Errors eighth below two separators, Snippets tenth below
  # three.
  files=$(actions_label_ink "$shot" "50x14+$((X + 146))+$((Y + 26))")
  archive=$(actions_label_ink "$shot" "50x14+$((X + 146))+$((Y + 46))")
  model=$(actions_label_ink "$shot" "50x14+$((X + 146))+$((Y + 114))")
  errors=$(actions_label_ink "$shot" "50x14+$((X + 146))+$((Y + 182))")
  snippets=$(actions_label_ink "$shot" "50x14+$((X + 146))+$((Y + 230))")
  echo "contrast of Files $files, of Archive $archive, of Model $model, of Errors $errors, of Snippets $snippets"
  ((errors >= 50)) || e2e_fail "the Errors entry of the View menu is not where it is looked for (contrast $errors)"
  ((files * 3 > errors * 2)) || e2e_fail "View › Files is greyed (contrast $files against $errors for Errors): see $shot"
  ((archive * 3 > errors * 2)) || e2e_fail "View › Archive is greyed (contrast $archive against $errors for Errors): see $shot"
  ((model * 3 > errors * 2)) || e2e_fail "View › Model is greyed (contrast $model against $errors for Errors): see $shot"
  ((snippets * 3 > errors * 2)) ||
    e2e_fail "View › Snippets is greyed (contrast $snippets against $errors for Errors): see $shot"
  e2e_keys Escape
  e2e_quit
}
case_view_entries_of_the_tool_windows_are_available_light() { view_entries_of_the_tool_windows_are_available light; }
case_view_entries_of_the_tool_windows_are_available_dark() { view_entries_of_the_tool_windows_are_available dark; }

# The menu bar, its menus and the editor's scroll bars take the colour
# scheme's colours: dark on dark, light on light, never the platform's own.
menus_follow_the_scheme() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  e2e_click_at 12 9
  sleep 1
  E2E_WINDOW=root e2e_picture file-menu
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-file-menu.png" X Y WIDTH bar menu scroll
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y|WIDTH)=')"
  # The bar's empty end, and the menu's margin left of its entries' texts.
  bar=$(convert "$shot" -crop "8x8+$((X + WIDTH - 12))+$((Y + 6))" +repage -colorspace Gray -format '%[fx:int(100 * mean)]' info:)
  menu=$(convert "$shot" -crop "4x60+$((X + 6))+$((Y + 40))" +repage -colorspace Gray -format '%[fx:int(100 * mean)]' info:)
  # The editor's vertical scroll bar, below its arrow button.
  scroll=$(convert "$shot" -crop "6x60+$((X + WIDTH - 10))+$((Y + 200))" +repage -colorspace Gray -format '%[fx:int(100 * mean)]' info:)
  echo "lightness of the bar $bar, of the menu $menu, of the scroll bar $scroll"
  if [[ $1 == dark ]]; then
    ((bar < 40 && menu < 40 && scroll < 40)) ||
      e2e_fail "the menu bar ($bar), the menu ($menu) or the scroll bar ($scroll) is light in the dark scheme: see $shot"
  else
    ((bar > 80 && menu > 80 && scroll > 70)) ||
      e2e_fail "the menu bar ($bar), the menu ($menu) or the scroll bar ($scroll) is dark in the light scheme: see $shot"
  fi
  e2e_keys Escape
  e2e_quit
}
case_menus_follow_the_scheme_light() { menus_follow_the_scheme light; }
case_menus_follow_the_scheme_dark() { menus_follow_the_scheme dark; }

# The save-changes list: the program's window titled with its name alone.
actions_list_is_up() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $id != "$E2E_WINDOW" && $(xdotool getwindowname "$id" 2>/dev/null) == Tarnwick ]] || continue
    ACTIONS_LIST=$id
    return 0
  done
  return 1
}

# actions_row_ink PICTURE: the light pixels (the check box and its tick in
# the selection's text colour) in the highlighted row of the list's left
# strip, where each row shows its check box; empty when no row there is
# highlighted in the focused selection's blue.
actions_row_ink() {
  local info x y h
  info=$(xwininfo -id "$ACTIONS_LIST")
  x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  h=$(awk '/Height:/ { print $NF }' <<<"$info")
  convert "$1" -crop "36x${h}+$((x + 6))+${y}" +repage -depth 8 txt:- | awk -F '[ ,:()]+' '
    NR > 1 {
      if ($5 > 150 && $3 < 90 && $5 - $3 > 90) ++blue[$2]
      if ($3 > 200 && $4 > 200 && $5 > 200) ++light[$2]
    }
    END {
      for (row in blue) if (blue[row] > 12) { ink += light[row]; ++rows }
      if (rows) print ink + 0
    }'
}

# Two changed documents and Ctrl+Q: the save-changes list shows both rows
# checked; Down and Space uncheck the second, Enter saves the first alone.
actions_save_changes_list() {
  e2e_file a.xml $'<a/>\n'
  e2e_file b.xml $'<b/>\n'
  local b_before
  b_before=$(actions_bytes b.xml)
  e2e_start --theme "$1" a.xml b.xml
  e2e_keys ctrl+End
  e2e_type 'y'
  e2e_keys ctrl+Tab
  e2e_settle
  e2e_keys ctrl+End
  e2e_type 'x'
  e2e_keys ctrl+q
  e2e_poll 10 actions_list_is_up || e2e_fail "Ctrl+Q with two changed documents showed no save-changes list"
  sleep 0.5
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE"
  (E2E_WINDOW=root && e2e_picture "list")
  e2e_keys Down
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "second-row")
  e2e_keys space
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "second-unchecked")
  local first second unchecked
  first=$(actions_row_ink "$shot-list.png")
  second=$(actions_row_ink "$shot-second-row.png")
  unchecked=$(actions_row_ink "$shot-second-unchecked.png")
  echo "ink of the first row $first, of the second $second, of the second unchecked $unchecked"
  [[ -n $first && -n $second && -n $unchecked ]] ||
    e2e_fail "the list shows no focused row highlighted (see $shot-list.png)"
  ((second >= first - 4 && second <= first + 4)) ||
    e2e_fail "the two rows are not both checked when the list comes up (ink $first and $second; see $shot-list.png)"
  ((unchecked < second - 6)) ||
    e2e_fail "Space did not uncheck the second row (ink $second, then $unchecked; see $shot-second-unchecked.png)"
  e2e_keys Return
  e2e_expect_exit 0 "after Enter in the save-changes list"
  e2e_expect_equal "$(printf '<a/>\nx' | od -An -tx1 -v | tr -d ' \n')" "$(actions_bytes a.xml)" \
    "the bytes of a.xml, the first row, saved"
  e2e_expect_equal "$b_before" "$(actions_bytes b.xml)" "the bytes of b.xml, the unchecked row"
}
case_actions_save_changes_list_light() { actions_save_changes_list light; }
case_actions_save_changes_list_dark() { actions_save_changes_list dark; }
