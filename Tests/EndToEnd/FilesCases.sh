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
