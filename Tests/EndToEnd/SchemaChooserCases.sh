# Naming a DTD or schema in the Associate dialog as a person does: the menu
# of the schemas open in the editor, with their file types' pictures, and
# the servers' open dialog.

chooser_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }

chooser_associate() {
  e2e_file note.xsd '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="note" type="xs:string"/></xs:schema>'
  e2e_file note.xml '<note>hi</note>'
  e2e_start --theme "$1" note.xsd note.xml
  # Schema menu, "Associate DTD or Schema...": opened by its letter, the
  # menu starts on its first item, which Return runs.
  e2e_keys alt+c
  sleep 0.5
  (E2E_WINDOW=root && e2e_picture schema-menu)
  e2e_keys Return
  e2e_poll 10 eval '(($(chooser_windows) > 1))' || e2e_fail "Associate DTD or Schema showed no dialog"
  sleep 0.5
  local dialog_only
  dialog_only=$(chooser_windows)
  # "Choose >": the open schema, with its picture.
  e2e_keys alt+c
  e2e_poll 10 eval '(($(chooser_windows) > dialog_only))' || e2e_fail "Choose > showed no menu"
  sleep 0.5
  (E2E_WINDOW=root && e2e_picture choose-menu)
  e2e_keys Down Return
  e2e_poll 10 eval '(($(chooser_windows) == dialog_only))' || e2e_fail "the menu stayed"
  # "Servers...": the servers' open dialog; Escape brings the dialog back.
  e2e_keys alt+s
  e2e_poll 10 eval '(($(chooser_windows) > dialog_only))' || e2e_fail "Servers... showed no server dialog"
  sleep 1
  (E2E_WINDOW=root && e2e_picture servers)
  e2e_keys Escape
  e2e_poll 10 eval '(($(chooser_windows) == dialog_only))' || e2e_fail "Escape did not close the server dialog"
  sleep 0.3
  e2e_keys Return
  e2e_poll 10 eval '(($(chooser_windows) == 1))' || e2e_fail "the dialog stayed after Enter"
  e2e_focus
  e2e_text
  [[ $E2E_TEXT == *'noNamespaceSchemaLocation="note.xsd"'* ]] ||
    e2e_fail "the schema chosen from the menu was not associated: $(e2e_show "$E2E_TEXT")"
  e2e_quit
}
case_schema_chooser_menu_and_servers_light() { chooser_associate light; }
case_schema_chooser_menu_and_servers_dark() { chooser_associate dark; }
