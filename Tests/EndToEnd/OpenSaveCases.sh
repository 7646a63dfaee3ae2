# Opening with the open dialog, going to a declaration, and saving a new
# document under a name, as a person does it from the keyboard; the dialogs
# are the program's own, answered with keys.

opensave_exists() { [[ -f $E2E_HOME/work/$1 ]]; }
opensave_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }
# A window of the program besides the main one: a dialog.
opensave_dialog_up() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }

# opensave_answer_dialog TEXT: waits for a file dialog, types TEXT over its
# file name and presses Return; then waits until the dialog is gone and the
# main window has the focus again.
opensave_answer_dialog() {
  e2e_poll 10 opensave_dialog_up || e2e_fail "no dialog showed"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$1"
  e2e_keys Return
  e2e_poll 10 eval '! opensave_dialog_up' || e2e_fail "the dialog stayed after $(e2e_show "$1") and Return"
  # The X server has no window manager to give the main window its focus back.
  e2e_focus
}

# opensave_expect_front NAME: NAME's document is in front, and the keys go to
# its editor: select all and copy give its text.
opensave_expect_front() {
  e2e_poll 10 opensave_caption_is "$1 - Tarnwick" ||
    e2e_fail "$1 is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text "$(cat "$E2E_HOME/work/$1"; printf .)" "the text in the focused editor after opening $1" strip
}

# Ctrl+O and File > Open bring the document opened to the front with the
# focus in its editor; of several chosen at once, the last one.
case_open_dialog_brings_the_document_to_the_front() {
  e2e_file a.xml $'<a/>\n'
  e2e_file b.xml $'<b>opened with Ctrl+O</b>\n'
  e2e_file c.xml $'<c>first of two</c>\n'
  e2e_file d.xml $'<d>second of two</d>\n'
  e2e_file e.xml $'<e>opened from the menu</e>\n'
  e2e_start a.xml
  e2e_keys ctrl+o
  opensave_answer_dialog "$E2E_HOME/work/b.xml"
  opensave_expect_front b.xml
  e2e_picture after-ctrl-o
  e2e_keys ctrl+o
  opensave_answer_dialog '"c.xml" "d.xml"'
  opensave_expect_front d.xml
  # File > Open, from the menu by its mnemonics.
  e2e_keys alt+f
  sleep 0.5
  e2e_keys o
  opensave_answer_dialog "$E2E_HOME/work/e.xml"
  opensave_expect_front e.xml
  e2e_quit
}

# A new document typed and saved as newdoc.xml shows as a document of that
# name shows when opened: the middle of its editor is the same as the one of
# ref.xml, opened with the same text, coloured as XML.
new_document_saved_as_xml_is_xml() {
  local text i
  text=$'<?xml version="1.0"?>\n<doc>\n'
  for ((i = 0; i < 60; ++i)); do text+=$'<p>hi</p>\n'; done
  text+=$'</doc>'
  e2e_file ref.xml "$text"
  e2e_start --theme "$1" ref.xml
  e2e_window_size
  e2e_keys ctrl+End
  xdotool mousemove --window "$E2E_WINDOW" 5 5
  e2e_settle
  e2e_picture opened
  e2e_keys ctrl+n
  e2e_poll 10 eval '! opensave_caption_is "ref.xml - Tarnwick"' || e2e_fail "Ctrl+N made no new document"
  e2e_type "$text"
  e2e_keys ctrl+s
  opensave_answer_dialog "$E2E_HOME/work/newdoc.xml"
  e2e_poll 10 opensave_caption_is "newdoc.xml - Tarnwick" || e2e_fail "the new document was not saved as newdoc.xml"
  local written
  written=$(cat "$E2E_HOME/work/newdoc.xml" && printf .)
  e2e_expect_equal "$text" "${written%.}" "newdoc.xml as written"
  e2e_keys ctrl+End
  xdotool mousemove --window "$E2E_WINDOW" 5 5
  e2e_settle
  e2e_picture saved
  local band="${WIDTH}x$((HEIGHT / 4))+0+$((HEIGHT / 4))" count
  count=$(compare -metric AE -fuzz 5% "$E2E_PICTURES/EndToEnd-$E2E_CASE-opened.png[$band]" \
    "$E2E_PICTURES/EndToEnd-$E2E_CASE-saved.png[$band]" null: 2>&1 >/dev/null) || true
  [[ ${count%% *} =~ ^[0-9.e+]+$ ]] || e2e_fail "compare could not read the pictures: $count"
  ((${count%%.*} < 40)) ||
    e2e_fail "newdoc.xml does not show as ref.xml does: $count pixels of the middle of the window differ"
  e2e_quit
}
case_new_document_saved_as_xml_is_xml_light() { new_document_saved_as_xml_is_xml light; }
case_new_document_saved_as_xml_is_xml_dark() { new_document_saved_as_xml_is_xml dark; }
