# The small dialogs, reached from the menus by their keys as a person does:
# About, Shortcuts, the schema viewer, and the question that closing the
# program with two modified documents asks.

# smalldlg_expect_read NAME TEXT: what e2e_read_box NAME read holds TEXT.
smalldlg_expect_read() {
  grep -q -- "$2" "$E2E_CASE_DIR/$1.txt" ||
    e2e_fail "the dialog shows no $(e2e_show "$2") (read: $(cat "$E2E_CASE_DIR/$1.txt"))"
}

# Help › About Tarnwick: the logo with the name and the version; Return
# closes it.
smalldlg_about() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  e2e_keys alt+h
  sleep 0.5
  e2e_keys a
  e2e_poll 10 e2e_box_up || e2e_fail "Help › About showed no dialog"
  sleep 0.5
  e2e_read_box about
  smalldlg_expect_read about Tarnwick
  # The version: the major one and the build's date, "Version 22.20261231".
  smalldlg_expect_read about 'Version [0-9][0-9]*\.[0-9]\{8\}'
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "Return did not close the About dialog"
  e2e_quit
}
case_about_from_the_help_menu_light() { smalldlg_about light; }
case_about_from_the_help_menu_dark() { smalldlg_about dark; }

# Preferences › Shortcuts: every command's keys with what it does; Escape
# closes it.
smalldlg_shortcuts() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  e2e_keys alt+n
  sleep 0.5
  e2e_keys o
  e2e_poll 10 e2e_box_up || e2e_fail "Preferences › Shortcuts showed no dialog"
  sleep 0.5
  e2e_read_box shortcuts
  smalldlg_expect_read shortcuts Description
  smalldlg_expect_read shortcuts 'Ctrl+'
  e2e_keys Escape
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "Escape did not close the Shortcuts dialog"
  e2e_quit
}
case_shortcuts_from_the_preferences_menu_light() { smalldlg_shortcuts light; }
case_shortcuts_from_the_preferences_menu_dark() { smalldlg_shortcuts dark; }

# Schema › Schema Viewer on an XML Schema whose grammar is built: its global
# element and the annotation written for it.
smalldlg_schema_viewer() {
  e2e_file order.xsd '<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="purchase">
    <xs:annotation><xs:documentation>One purchase order</xs:documentation></xs:annotation>
    <xs:complexType>
      <xs:sequence>
        <xs:element name="item" type="xs:string" maxOccurs="unbounded"/>
      </xs:sequence>
      <xs:attribute name="id" type="xs:string" use="required"/>
    </xs:complexType>
  </xs:element>
</xs:schema>'
  e2e_start --theme "$1" order.xsd
  # The grammar is built by the background check; the command waits for it.
  local tries
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    e2e_keys alt+c
    sleep 0.5
    e2e_keys v
    if e2e_poll 2 e2e_box_up; then break; fi
    e2e_keys Escape
    sleep 1
  done
  e2e_box_up || e2e_fail "Schema › Schema Viewer showed no viewer"
  sleep 1
  e2e_read_box viewer
  smalldlg_expect_read viewer purchase
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "Return did not close the schema viewer"
  e2e_quit
}
case_schema_viewer_on_an_xml_schema_light() { smalldlg_schema_viewer light; }
case_schema_viewer_on_an_xml_schema_dark() { smalldlg_schema_viewer dark; }

# Closing the program with two modified documents asks once for both; Yes
# saves the checked ones.
smalldlg_save_all() {
  e2e_file a.xml $'<a/>\n'
  e2e_file b.xml $'<b/>\n'
  e2e_start --theme "$1" a.xml b.xml
  e2e_keys ctrl+End
  e2e_type $'\n<!-- b -->'
  e2e_keys ctrl+Tab
  sleep 0.5
  e2e_keys ctrl+End
  e2e_type $'\n<!-- a -->'
  sleep 0.3
  printf 'close\n' >&"$E2E_CONTROL"
  e2e_poll 10 e2e_box_up || e2e_fail "closing with two modified documents asked nothing"
  sleep 0.5
  e2e_read_box save-all
  # The current row's white on blue reads poorly: the other row and the
  # question are read, the current one's file is checked below.
  smalldlg_expect_read save-all 'save changes'
  smalldlg_expect_read save-all 'b.xml'
  e2e_keys alt+y
  e2e_expect_exit 0 "after Yes to saving both documents"
  grep -q -- '<!-- a -->' "$E2E_HOME/work/a.xml" || e2e_fail "a.xml was not saved: $(cat "$E2E_HOME/work/a.xml")"
  grep -q -- '<!-- b -->' "$E2E_HOME/work/b.xml" || e2e_fail "b.xml was not saved: $(cat "$E2E_HOME/work/b.xml")"
}
case_save_all_question_on_closing_light() { smalldlg_save_all light; }
case_save_all_question_on_closing_dark() { smalldlg_save_all dark; }

# File › Print (Ctrl+P) to a PDF file: the system's print dialog, then the
# progress window over the document while the program stays responsive;
# the document cannot be closed until the job ends, and the file is written.
smalldlg_print() {
  local i text=''
  for ((i = 1; i <= 6000; ++i)); do text+="<line n=\"$i\">text of line $i</line>"$'\n'; done
  e2e_file long.xml "<lines>"$'\n'"$text</lines>"$'\n'
  e2e_start --theme "$1" long.xml
  e2e_keys ctrl+p
  e2e_poll 10 e2e_box_up || e2e_fail "Ctrl+P showed no print dialog"
  sleep 1
  e2e_read_box print-dialog
  e2e_keys Return
  e2e_poll 10 eval '! xdotool search --onlyvisible --name "^Print$" >/dev/null 2>&1' ||
    e2e_fail "the print dialog stayed"
  e2e_poll 10 eval 'xdotool search --onlyvisible --name "^Printing$" >/dev/null 2>&1' ||
    e2e_fail "no progress window showed"
  E2E_BOX=$(xdotool search --onlyvisible --name "^Printing$" | head -1)
  # The window may show before the screen under it is painted anew: read it
  # again until it shows its progress or its outcome.
  local tries
  for tries in 1 2 3 4 5; do
    sleep 0.2
    e2e_read_box progress
    ! grep -q 'Page\|Ready' "$E2E_CASE_DIR/progress.txt" || break
  done
  smalldlg_expect_read progress 'Page\|Ready'
  # Closing the document now is refused: it stays open.
  e2e_keys ctrl+F4
  e2e_poll 60 eval '! xdotool search --onlyvisible --name "^Printing$" >/dev/null 2>&1' ||
    e2e_fail "the progress window did not go away after the job"
  local pdf
  pdf=$(find "$E2E_HOME" -name '*.pdf' -size +1k 2>/dev/null | head -1)
  [[ -n $pdf ]] || e2e_fail "no PDF was written (files: $(find "$E2E_HOME" -name '*.pdf'))"
  # The job is named after the document, and the PDF keeps that as its title.
  local title
  title=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Title: *//p')
  e2e_expect_equal "Tarnwick: long.xml" "$title" "the printed PDF's title"
  e2e_focus
  e2e_expect_text "$(cat "$E2E_HOME/work/long.xml"; printf .)" "the document after printing" strip
  e2e_quit
}
case_print_to_pdf_with_progress_light() { smalldlg_print light; }
case_print_to_pdf_with_progress_dark() { smalldlg_print dark; }

# Cancel in the progress window, pressed as a person does (its default
# button, Return): the job stops and leaves no half-written PDF.
case_print_cancelled_leaves_no_pdf() {
  local i text=''
  for ((i = 1; i <= 40000; ++i)); do text+="<line n=\"$i\">text of line $i</line>"$'\n'; done
  e2e_file long.xml "<lines>"$'\n'"$text</lines>"$'\n'
  e2e_start long.xml
  e2e_keys ctrl+p
  e2e_poll 10 e2e_box_up || e2e_fail "Ctrl+P showed no print dialog"
  sleep 1
  e2e_keys Return
  e2e_poll 10 eval 'xdotool search --onlyvisible --name "^Printing$" >/dev/null 2>&1' ||
    e2e_fail "no progress window showed"
  E2E_BOX=$(xdotool search --onlyvisible --name "^Printing$" | head -1)
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" || e2e_fail "the progress window did not take the focus"
  e2e_keys Return
  sleep 0.5
  e2e_read_box cancelled
  smalldlg_expect_read cancelled 'Aborted'
  e2e_poll 20 eval '! xdotool search --onlyvisible --name "^Printing$" >/dev/null 2>&1' ||
    e2e_fail "the progress window did not go away after the cancel"
  [[ -z $(find "$E2E_HOME" -name '*.pdf' 2>/dev/null) ]] || e2e_fail "the cancelled job left $(find "$E2E_HOME" -name '*.pdf')"
  e2e_quit
}
