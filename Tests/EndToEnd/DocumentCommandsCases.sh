# The XML commands of a document as a person uses them: formatting by its
# keys and undoing it, a refactoring from the Refactor menu with its dialog
# and report, associating a schema and learning a document's structure from
# the Schema menu.

doccmds_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
doccmds_dialog_up() { (($(doccmds_windows) > 1)); }
doccmds_rename_dialog_up() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "Rename All Elements"* ]] && return 0
  done
  return 1
}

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
  # The Outline beside the text, which follows the renaming; the editor
  # takes the keys again.
  local WIDTH HEIGHT WORD_X WORD_Y
  e2e_window_size
  E2E_INSPECTORS_LEFT=$((WIDTH / 5))
  e2e_keys ctrl+alt+o
  e2e_settle
  sleep 1
  e2e_click
  # Refactor menu, "Rename All Elements...".
  e2e_keys alt+r
  sleep 0.5
  e2e_keys r
  e2e_poll 10 doccmds_dialog_up || e2e_fail "Rename All Elements showed no dialog"
  sleep 0.5
  e2e_type a
  e2e_keys Tab
  # A new name that is no name first: refused, and the dialog comes back
  # holding both names, where Tab selects the new one to be typed over.
  e2e_type 'it em'
  e2e_keys Return
  sleep 1
  (E2E_WINDOW=root && e2e_picture refused)
  e2e_keys Return
  sleep 1
  e2e_poll 10 doccmds_dialog_up || e2e_fail "the dialog did not come back after the refused name"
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
  # The reader cannot tell the dark theme's names from their ground: that
  # picture is for a person to look at.
  if [[ $1 == light ]]; then
    e2e_poll 15 e2e_inspectors_shows "outline-after-$1" item ||
      e2e_fail "the Outline did not show the renamed elements (read: $(e2e_inspectors_words "outline-after-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  else
    sleep 2
    e2e_picture "outline-after-$1"
  fi
  e2e_quit
}
# The menus walked with the keyboard alone: Alt let go, the arrows to
# Refactor, Down into it. The bar holds the focus meanwhile; the refactorings
# still act on the editor, so its first entry is there to be run.
doccmds_refactor_menu_walked() {
  e2e_file walk.xml '<r><a/><b/></r>'
  e2e_start --theme "$1" walk.xml
  e2e_click
  e2e_keys alt
  sleep 0.5
  e2e_keys Right Right Right Right Right
  sleep 0.3
  e2e_keys Down
  sleep 1
  (E2E_WINDOW=root && e2e_picture "menu-$1")
  e2e_keys Return
  e2e_poll 10 doccmds_rename_dialog_up ||
    e2e_fail "Return on the Refactor menu reached with Alt and the arrows did not open Rename All Elements"
  e2e_keys Escape
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "Escape left the dialog open"
  e2e_focus
  e2e_expect_text '<r><a/><b/></r>' "the text after the cancelled dialog"
  e2e_quit
}
case_refactor_menu_walked_with_alt_and_the_arrows_runs_its_first_entry_light() { doccmds_refactor_menu_walked light; }
case_refactor_menu_walked_with_alt_and_the_arrows_runs_its_first_entry_dark() { doccmds_refactor_menu_walked dark; }

case_rename_all_elements_from_the_refactor_menu_light() { doccmds_rename_all_elements light; }
case_rename_all_elements_from_the_refactor_menu_dark() { doccmds_rename_all_elements dark; }

# doccmds_associate_by_menu PATH PICTURE: Schema menu, "Associate DTD or
# Schema...", PATH typed over what the edit holds, a picture of the dialog,
# Enter.
doccmds_associate_by_menu() {
  e2e_keys alt+c
  sleep 0.5
  e2e_keys a
  e2e_poll 10 doccmds_dialog_up || e2e_fail "Associate DTD or Schema showed no dialog ($2)"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$1"
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "$2")
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "the dialog stayed after Enter ($2)"
  e2e_focus
}

doccmds_associate_schema() {
  e2e_file note.xsd '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="note" type="xs:string"/></xs:schema>'
  e2e_file note.xml '<note>hi</note>'
  e2e_start --theme "$1" note.xml
  doccmds_associate_by_menu "$E2E_HOME/work/note.xsd" dialog
  e2e_text
  [[ $E2E_TEXT == *'xsi:noNamespaceSchemaLocation="note.xsd"'* ]] ||
    e2e_fail "the document names no schema: $(e2e_show "$E2E_TEXT")"
  e2e_keys ctrl+s
  sleep 1
  local verdict
  verdict=$(xmllint --noout --schema "$E2E_HOME/work/note.xsd" "$E2E_HOME/work/note.xml" 2>&1) ||
    e2e_fail "the saved document does not validate: $verdict"
  e2e_quit
}
case_associate_schema_from_the_schema_menu_light() { doccmds_associate_schema light; }
case_associate_schema_from_the_schema_menu_dark() { doccmds_associate_schema dark; }

# The dialog keeps the path of its last use, and its next use starts with
# the keys in that path's edit: a new path typed over it is the one taken.
doccmds_associate_schema_twice() {
  e2e_file note.xsd '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="note" type="xs:string"/></xs:schema>'
  e2e_file memo.xsd '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="note" type="xs:string"/></xs:schema>'
  e2e_file note.xml '<note>hi</note>'
  e2e_start --theme "$1" note.xml
  local pass
  for pass in note memo; do
    doccmds_associate_by_menu "$E2E_HOME/work/$pass.xsd" "dialog-$pass-$1"
    e2e_text
    [[ $E2E_TEXT == *"xsi:noNamespaceSchemaLocation=\"$pass.xsd\""* ]] ||
      e2e_fail "the document does not name $pass.xsd: $(e2e_show "$E2E_TEXT")"
    e2e_keys ctrl+z
    e2e_expect_text '<note>hi</note>' "the text after undoing the association with $pass.xsd"
  done
  e2e_quit
}
case_associate_schema_a_second_time_takes_the_typed_path_light() { doccmds_associate_schema_twice light; }
case_associate_schema_a_second_time_takes_the_typed_path_dark() { doccmds_associate_schema_twice dark; }

doccmds_new_file_with_schema() {
  e2e_file order.xsd '<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:orders" xmlns="urn:orders" elementFormDefault="qualified">
  <xs:element name="order">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="item" type="xs:string"/>
        <xs:element name="note" type="xs:string" minOccurs="0"/>
      </xs:sequence>
      <xs:attribute name="id" type="xs:string" use="required"/>
    </xs:complexType>
  </xs:element>
</xs:schema>'
  e2e_start --theme "$1"
  # File menu, New File, its second entry: "XML File with DTD or Schema...".
  e2e_keys alt+f
  sleep 0.5
  e2e_keys f
  sleep 0.5
  e2e_keys Down Return
  e2e_poll 10 doccmds_dialog_up || e2e_fail "the New File entry showed no wizard"
  sleep 0.5
  e2e_type "$E2E_HOME/work/order.xsd"
  e2e_keys Return
  # Step 2: the root element preselected, a prefix typed, the preview built.
  sleep 1
  e2e_keys alt+p ctrl+a
  e2e_type o
  sleep 1.5
  (E2E_WINDOW=root && e2e_picture preview)
  e2e_keys alt+n
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "Finish did not close the wizard"
  e2e_focus
  e2e_text
  [[ $E2E_TEXT == *'<o:order'*'xmlns:o="urn:orders"'* ]] ||
    e2e_fail "the new document has no prefixed root in the schema's namespace: $(e2e_show "$E2E_TEXT")"
  e2e_keys ctrl+s
  e2e_poll 10 doccmds_dialog_up || e2e_fail "Ctrl+S showed no save dialog"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$E2E_HOME/work/new.xml"
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "the save dialog stayed"
  e2e_poll 10 test -f "$E2E_HOME/work/new.xml" || e2e_fail "new.xml was not written"
  # Saved beside the schema, the document names it relative to itself.
  grep -qF 'xsi:schemaLocation="urn:orders order.xsd"' "$E2E_HOME/work/new.xml" ||
    e2e_fail "the saved document does not name its schema relative to itself: $(cat "$E2E_HOME/work/new.xml")"
  local verdict
  verdict=$(xmllint --noout --schema "$E2E_HOME/work/order.xsd" "$E2E_HOME/work/new.xml" 2>&1) ||
    e2e_fail "the new document does not validate: $verdict
$(cat "$E2E_HOME/work/new.xml")"
  e2e_quit
}
case_new_file_with_schema_by_the_wizard_light() { doccmds_new_file_with_schema light; }
case_new_file_with_schema_by_the_wizard_dark() { doccmds_new_file_with_schema dark; }

doccmds_generate_schema() {
  e2e_file order.xml '<order id="7"><item>pen</item><item>ink</item><note>soon</note></order>'
  e2e_start --theme "$1" order.xml
  # Schema menu, "Generate XML Schema from Sample XML...".
  e2e_keys alt+c
  sleep 0.5
  e2e_keys r
  e2e_poll 10 doccmds_dialog_up || e2e_fail "Generate XML Schema showed no dialog"
  sleep 1
  (E2E_WINDOW=root && e2e_picture dialog)
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "the dialog stayed after Enter"
  e2e_poll 20 test -f "$E2E_HOME/work/order.xsd" || e2e_fail "no order.xsd was written"
  # The converter may still be writing it.
  e2e_poll 10 xmllint --noout "$E2E_HOME/work/order.xsd" 2>/dev/null || true
  local verdict
  verdict=$(xmllint --noout --schema "$E2E_HOME/work/order.xsd" "$E2E_HOME/work/order.xml" 2>&1) ||
    e2e_fail "the sample does not validate against the schema made from it: $verdict"
  e2e_focus
  e2e_text
  [[ $E2E_TEXT == *'<xs:schema'* ]] || e2e_fail "the schema was not opened: $(e2e_show "$E2E_TEXT")"
  e2e_quit
}

# A sample the converter refuses: the Errors window names the converter in
# its bar above the tree that holds its error, and no schema is written.
doccmds_generate_schema_fails() {
  e2e_file broken.xml '<order><item>pen</order>'
  e2e_start --theme "$1" broken.xml
  e2e_keys alt+c
  sleep 0.5
  e2e_keys r
  e2e_poll 10 doccmds_dialog_up || e2e_fail "Generate XML Schema showed no dialog"
  sleep 1
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "the dialog stayed after Enter"
  sleep 3
  e2e_settle
  e2e_picture "$1"
  # The left of the window's lower half, where the Errors window is docked
  # (its bar first, before the selected row). The bar's text is red: on the
  # dark theme it is read from the red channel, where it stands out.
  local geometry channel=(-colorspace Gray)
  geometry=$(xwininfo -id "$E2E_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
    END { printf "%dx%d+0+%d", w / 4, h / 2, h / 2 }')
  [[ $1 == dark ]] && channel=(-channel R -separate -negate)
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop "$geometry" +repage "${channel[@]}" -resize 300% \
    "$E2E_HOME/read.png" || e2e_fail "convert could not prepare the picture for reading"
  OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/read.png" stdout >"$E2E_CASE_DIR/errors.txt" 2>/dev/null || true
  grep -q 'Trang' "$E2E_CASE_DIR/errors.txt" ||
    e2e_fail "the Errors window does not name the converter: $(cat "$E2E_CASE_DIR/errors.txt")"
  [[ ! -f $E2E_HOME/work/broken.xsd ]] || e2e_fail "a schema was written from a broken sample"
  e2e_quit
}
case_generate_schema_from_a_broken_sample_light() { doccmds_generate_schema_fails light; }
case_generate_schema_from_a_broken_sample_dark() { doccmds_generate_schema_fails dark; }

case_generate_xml_schema_from_sample_xml_light() { doccmds_generate_schema light; }
case_generate_xml_schema_from_sample_xml_dark() { doccmds_generate_schema dark; }

# Schema › Learn XML Structure on a saved document without a schema: the
# program says that it now completes the document.
doccmds_learn_structure() {
  e2e_file order.xml $'<order>\n  <item/>\n  <note/>\n</order>\n'
  e2e_start --theme "$1" order.xml
  e2e_keys alt+c
  sleep 0.5
  e2e_keys l
  e2e_poll 10 e2e_box_up || e2e_fail "Learn XML Structure said nothing"
  sleep 0.5
  e2e_read_box "learnt-$1"
  [[ $E2E_BOX_TEXT == *"now supports XML Completion"* ]] ||
    e2e_fail "the message does not say that completion now works (read: $E2E_BOX_TEXT)"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the message stayed after Return"
  e2e_quit
}
case_learn_xml_structure_from_the_schema_menu_light() { doccmds_learn_structure light; }
case_learn_xml_structure_from_the_schema_menu_dark() { doccmds_learn_structure dark; }

# doccmds_kind_reads TEXT: the status bar's right end (the document's kind)
# reads TEXT.
doccmds_kind_reads() {
  e2e_picture "$1"
  local WIDTH HEIGHT kind
  e2e_window_size
  kind=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "320x24+$((WIDTH - 320))+$((HEIGHT - 24))")
  DOCCMDS_KIND=$kind
  [[ $kind == *"$2"* ]]
}

# An XML document emptied by Ctrl+A and BackSpace and typed again from its
# declaration on is XML again: the status bar says so, also after Ctrl+S, and
# the saved file holds what was typed.
doccmds_emptied_document_gets_xml_back() {
  e2e_file note.xml $'<?xml version="1.0"?>\n<note>old</note>\n'
  e2e_start --theme "$1" note.xml
  e2e_poll 15 doccmds_kind_reads "before-$1" "XML File" ||
    e2e_fail "the status bar read $(e2e_show "$DOCCMDS_KIND") for note.xml"
  e2e_keys ctrl+a BackSpace
  e2e_type '<?xml version="1.0"?>'
  e2e_keys Return
  e2e_type '<a>b</a>'
  e2e_poll 15 doccmds_kind_reads "retyped-$1" "XML File" ||
    e2e_fail "the emptied and retyped document is $(e2e_show "$DOCCMDS_KIND"), not an XML file"
  e2e_keys ctrl+s
  e2e_poll 10 eval '[[ $(cat "$E2E_HOME/work/note.xml") == "<?xml version=\"1.0\"?>"$'"'"'\n'"'"'"<a>b</a>" ]]' ||
    e2e_fail "note.xml holds $(e2e_show "$(cat "$E2E_HOME/work/note.xml")") after Ctrl+S"
  e2e_poll 15 doccmds_kind_reads "saved-$1" "XML File" ||
    e2e_fail "after Ctrl+S the document is $(e2e_show "$DOCCMDS_KIND"), not an XML file"
  local verdict
  verdict=$(xmllint --noout "$E2E_HOME/work/note.xml" 2>&1) || e2e_fail "the saved file is not well-formed: $verdict"
  e2e_quit
}
case_emptied_document_gets_xml_back_light() { doccmds_emptied_document_gets_xml_back light; }
case_emptied_document_gets_xml_back_dark() { doccmds_emptied_document_gets_xml_back dark; }
