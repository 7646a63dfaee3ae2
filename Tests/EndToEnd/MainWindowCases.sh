# The main window keeps the documents of each editor group from one run to
# the next: closing records them in "Workspace.xml", the next start opens
# them again, the last active one in front. A picture in each theme.

# The URL texts of editor group 1 in the per-user "Workspace.xml", one a line.
main_window_group_1() {
  xmllint --xpath '//*[local-name()="editor_group_1"]/*[local-name()="file"]/*[local-name()="url"]/text()' \
    "$E2E_HOME/data/Tarnwick 22/Settings/Workspace.xml" 2>/dev/null | sed 's|^.*/||'
}

last_documents_reopen() {
  e2e_file a.xml $'<a/>\n'
  e2e_file b.xml $'<b>second</b>\n'
  e2e_start --theme "$1" a.xml b.xml
  e2e_quit
  e2e_expect_equal $'a.xml\nb.xml' "$(main_window_group_1)" "the documents of group 1 in Workspace.xml"

  # The second run names no document.
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start --theme "$1"
  e2e_expect_equal "b.xml - Tarnwick" "$(xdotool getwindowname "$E2E_WINDOW")" "the caption after reopening"
  e2e_click
  e2e_expect_text $'<b>second</b>\n.' "the text of the last active document" strip
  e2e_settle
  e2e_picture "$1"
  e2e_quit
  e2e_expect_equal $'a.xml\nb.xml' "$(main_window_group_1)" "the documents of group 1 after the second run"
}
case_last_documents_reopen_light() { last_documents_reopen light; }
case_last_documents_reopen_dark() { last_documents_reopen dark; }
