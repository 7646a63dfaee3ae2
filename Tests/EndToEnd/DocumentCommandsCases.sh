# The XML commands of a document as a person uses them: formatting by its
# keys and undoing it, and a refactoring from the Refactor menu with its
# dialog and report.

doccmds_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
doccmds_dialog_up() { (($(doccmds_windows) > 1)); }

case_format_document_by_its_keys_and_one_undo() {
  local one='<?xml version="1.0"?><r><a k="1">x</a><b/><c><d/></c></r>'
  e2e_file one.xml "$one"
  e2e_start one.xml
  e2e_keys ctrl+m
  e2e_settle
  e2e_text
  local formatted=$E2E_TEXT
  [[ $formatted == *$'\n'*'<a k="1">x</a>'*$'\n'*'<d/>'* ]] ||
    e2e_fail "Ctrl+M did not lay the document out on lines: $(e2e_show "$formatted")"
  [[ $(grep -c . <<<"$formatted") -ge 7 ]] || e2e_fail "the formatted document has too few lines: $(e2e_show "$formatted")"
  grep -q $'^[ \t]\+<d/>' <<<"$formatted" || e2e_fail "the nested element is not indented: $(e2e_show "$formatted")"
  e2e_keys ctrl+z
  e2e_expect_text "$one" "one Ctrl+Z after formatting"
  e2e_quit
}

doccmds_rename_all_elements() {
  e2e_file names.xml '<r><a/><a>x</a><b/></r>'
  e2e_start --theme "$1" names.xml
  # Refactor menu, "Rename All Elements...".
  e2e_keys alt+r
  sleep 0.5
  e2e_keys r
  e2e_poll 10 doccmds_dialog_up || e2e_fail "Rename All Elements showed no dialog"
  sleep 0.5
  e2e_type a
  e2e_keys Tab
  e2e_type item
  e2e_settle
  (E2E_WINDOW=root && e2e_picture dialog)
  e2e_keys Return
  # The report, answered with Enter.
  sleep 1
  (E2E_WINDOW=root && e2e_picture report)
  e2e_poll 10 doccmds_dialog_up || e2e_fail "the renaming reported nothing"
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "the report stayed"
  e2e_focus
  e2e_expect_text '<r><item/><item>x</item><b/></r>' "the text after renaming a to item"
  e2e_quit
}
case_rename_all_elements_from_the_refactor_menu_light() { doccmds_rename_all_elements light; }
case_rename_all_elements_from_the_refactor_menu_dark() { doccmds_rename_all_elements dark; }
