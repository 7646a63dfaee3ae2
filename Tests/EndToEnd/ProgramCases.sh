# The program's own shortcuts while the editor has the focus.

case_ctrl_q_in_the_editor_ends_the_program() {
  e2e_file a.txt $'text\n'
  e2e_start a.txt
  e2e_keys ctrl+q
  e2e_expect_exit 0 "after Ctrl+Q in the editor"
}
