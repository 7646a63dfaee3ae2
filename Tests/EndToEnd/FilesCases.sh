# The Files window as a person meets it: hidden at a start that names no
# folder; a folder named to the program is shown in it; keys walk its tree (folders first, then files by name, case
# ignored) and Enter opens the file in a tab. The next run's View > Files
# (Ctrl+Alt+F) shows the same folder again. A picture in each theme.

files_window_walk() {
  mkdir -p "$E2E_HOME/work/tree/sub"
  e2e_file tree/b.xml $'<b>bee</b>\n'
  e2e_file tree/A.xml $'<a/>\n'
  e2e_file tree/sub/c.xml $'<c/>\n'
  E2E_START_FOLDER=tree e2e_start --theme "$1"
  e2e_settle
  e2e_picture files
  # Down from nothing selected reaches the root, then the folder sub, then
  # A.xml and b.xml.
  e2e_keys Down Down Down Down
  e2e_settle
  e2e_picture files-walked
  e2e_keys Return
  e2e_expect_text $'<b>bee</b>\n.' "the text of b.xml opened from the Files window" strip
  e2e_picture opened
  e2e_quit

  # The next run shows the Files window as the last one left it, with the
  # folder it showed; View > Files brings it forward.
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start --theme "$1"
  e2e_keys ctrl+alt+f
  e2e_settle
  e2e_picture files-again
  # The tree's rows below the servers box, as the first run showed them before
  # the walk selected one: the same names in the same places.
  local changed
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-files.png" -crop 240x70+0+140 +repage "$E2E_HOME/rows-1.png"
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-files-again.png" -crop 240x70+0+140 +repage "$E2E_HOME/rows-2.png"
  changed=$(compare -metric AE -fuzz 10% "$E2E_HOME/rows-1.png" "$E2E_HOME/rows-2.png" null: 2>&1) || true
  ((${changed%%.*} < 300)) ||
    e2e_fail "the restored Files window does not show the folder as the first run did ($changed pixels differ)"
  e2e_quit
}
case_files_window_walk_light() { files_window_walk light; }
case_files_window_walk_dark() { files_window_walk dark; }

# Renaming in the Files window, from its popup menu and the label editor:
# the Return that ends the edit renames and opens nothing. A name the file
# system refuses (a leading space) gets a warning that Return closes, with
# the program running and the file as it was; a valid name renames the file
# on disk, and Return on its row then opens it under the new name.
files_rename_title_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }
files_rename_box_gone() { ! e2e_box_up; }

# files_rename_to NAME: Rename File from the popup menu of the selected row,
# NAME typed over the old one in the label editor, and Return.
files_rename_to() {
  e2e_keys Menu
  e2e_poll 10 e2e_box_up || e2e_fail "the Menu key showed no popup menu on the Files window"
  # Delete File, then Rename File.
  e2e_keys Down Down Return
  e2e_poll 10 files_rename_box_gone || e2e_fail "the popup menu stayed after Rename File"
  e2e_type "$1"
  e2e_settle
  e2e_picture "rename-typed-${2:-name}"
  e2e_keys Return
}

files_rename() {
  mkdir -p "$E2E_HOME/work/tree"
  e2e_file tree/A.xml $'<a/>\n'
  e2e_file tree/b.xml $'<b>bee</b>\n'
  E2E_START_FOLDER=tree e2e_start --theme "$1"
  local title
  title=$(xdotool getwindowname "$E2E_WINDOW")
  # The root, A.xml, b.xml.
  e2e_keys Down Down Down

  files_rename_to " lead.xml" refused
  e2e_poll 10 e2e_box_up || e2e_fail "no warning about the name with a leading space"
  e2e_read_box rename-refused
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || e2e_fail "the warning took no focus"
  e2e_keys Return
  e2e_poll 10 files_rename_box_gone || e2e_fail "Return left the warning up"
  sleep 1
  e2e_is_running || e2e_fail "the program ended after Return on the warning about the refused name"
  files_rename_title_is "$title" ||
    e2e_fail "the refused rename opened a document: the window reads $(xdotool getwindowname "$E2E_WINDOW")"
  [[ -f $E2E_HOME/work/tree/b.xml && ! -e "$E2E_HOME/work/tree/ lead.xml" ]] ||
    e2e_fail "the refused rename changed the folder: $(ls -A "$E2E_HOME/work/tree" | tr '\n' ' ')"
  # The keys back to the tree, as View > Files gives them (without a window
  # manager the main window takes the input focus back from the test).
  e2e_focus
  e2e_keys ctrl+alt+f

  files_rename_to c.xml valid
  e2e_poll 10 test -f "$E2E_HOME/work/tree/c.xml" || e2e_fail "Return in the label editor did not rename b.xml to c.xml"
  [[ ! -e $E2E_HOME/work/tree/b.xml ]] || e2e_fail "b.xml is still there after the rename"
  sleep 1
  ! e2e_box_up || e2e_fail "the rename to c.xml showed a box (see the failure picture)"
  files_rename_title_is "$title" ||
    e2e_fail "the Return that ended the rename opened a document: the window reads $(xdotool getwindowname "$E2E_WINDOW")"
  e2e_settle
  e2e_picture renamed
  # The folder is read again and its rows selected anew: from the root,
  # A.xml and c.xml, where Return opens the file by its new name.
  e2e_keys Home Down Down Return
  e2e_expect_text $'<b>bee</b>\n.' "the text of c.xml opened from the Files window after the rename" strip
  [[ $(xdotool getwindowname "$E2E_WINDOW") == *c.xml* ]] ||
    e2e_fail "the renamed file opened as $(xdotool getwindowname "$E2E_WINDOW"), not as c.xml"
  e2e_picture renamed-opened
  e2e_quit
}
case_files_window_rename_light() { files_rename light; }
case_files_window_rename_dark() { files_rename dark; }

# files_rows_read NAME: true once the Files window's rows, read off the
# screen, hold NAME (the reader puts a blank after a dot now and then).
files_rows_read() {
  e2e_picture rows
  local read
  read=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-rows.png" 240x120+0+140)
  [[ ${read// /} == *"$1"* ]]
}

# A file that another program writes into the folder shown appears in the
# Files window by itself, without F5, and opens from there; one it deletes
# goes.
files_window_sees_other_programs() {
  mkdir -p "$E2E_HOME/work/tree/sub"
  e2e_file tree/b.xml $'<b/>\n'
  e2e_file tree/A.xml $'<a/>\n'
  E2E_START_FOLDER=tree e2e_start --theme "$1"
  e2e_settle
  # Written by another process while the program runs.
  sh -c 'printf "<new>written outside</new>\n" >"$1/work/tree/new.xml"; rm "$1/work/tree/b.xml"' sh "$E2E_HOME"
  e2e_poll 30 files_rows_read new.xml ||
    e2e_fail "the Files window did not show new.xml written by another program: see $E2E_PICTURES/EndToEnd-$E2E_CASE-rows.png"
  e2e_poll 30 eval '! files_rows_read b.xml' || e2e_fail "the Files window still shows b.xml, which another program deleted"
  e2e_picture seen
  # The root, sub, A.xml, new.xml.
  e2e_keys Down Down Down Down Return
  e2e_expect_text $'<new>written outside</new>\n.' "the text of new.xml opened from the Files window" strip
  e2e_quit
}
case_files_window_sees_other_programs_light() { files_window_sees_other_programs light; }
case_files_window_sees_other_programs_dark() { files_window_sees_other_programs dark; }

# The first run in a fresh home: View > Files (Ctrl+Alt+F) shows the home
# folder, whose file opens from it.
files_window_starts_at_home() {
  printf '<home/>\n' >"$E2E_HOME/home/home.xml"
  e2e_start --theme "$1"
  e2e_keys ctrl+alt+f
  e2e_settle
  e2e_poll 10 files_rows_read home.xml ||
    e2e_fail "the Files window of a first run does not show the home folder: see $E2E_PICTURES/EndToEnd-$E2E_CASE-rows.png"
  e2e_picture home
  e2e_keys Down Down Return
  e2e_expect_text $'<home/>\n.' "the text of home.xml opened from the Files window" strip
  e2e_quit
}
case_files_window_starts_at_home_light() { files_window_starts_at_home light; }
case_files_window_starts_at_home_dark() { files_window_starts_at_home dark; }
