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
