# The program's own shortcuts while the editor has the focus.

case_ctrl_q_in_the_editor_ends_the_program() {
  e2e_file a.txt $'text\n'
  e2e_start a.txt
  e2e_keys ctrl+q
  e2e_expect_exit 0 "after Ctrl+Q in the editor"
}

# Three documents named on the command line open as three tabs of the first
# editor group, the last one active; the caption names it. A picture in each
# theme.
three_documents_open_as_tabs() {
  local f
  for f in a.xml b.xml c.xml; do e2e_file "$f" $'<same/>\n'; done
  e2e_start --theme "$1" a.xml b.xml c.xml
  e2e_expect_equal "c.xml - Tarnwick" "$(xdotool getwindowname "$E2E_WINDOW")" "the caption"
  e2e_settle
  e2e_picture "$1"
  e2e_quit
}
case_three_documents_open_as_tabs_light() { three_documents_open_as_tabs light; }
case_three_documents_open_as_tabs_dark() { three_documents_open_as_tabs dark; }
