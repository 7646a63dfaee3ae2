# A file whose byte-order mark and encoding declaration disagree, opened and
# saved as a person does it: the mark decides how it is read, a warning box
# says so once, and Ctrl+S after an edit writes it in the same encoding, with
# its mark, instead of converting it to the declared one.

encodingmark_kept_on_save() {
  e2e_file a.xml $'<a/>\n'
  e2e_file marked.xml $'\xef\xbb\xbf<?xml version="1.0" encoding="ISO-8859-1"?>\n<p>caf\xc3\xa9</p>\n'
  e2e_start --theme "$1" a.xml
  opensave_open_into_box marked.xml 20
  sleep 0.5
  e2e_read_box warning
  [[ $E2E_BOX_TEXT == *ISO-8859-1* && $E2E_BOX_TEXT == *UTF-8* && $E2E_BOX_TEXT == *saved* ]] ||
    e2e_fail "the warning did not say how the file is read and saved: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the warning stayed after Return"
  e2e_focus
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "marked.xml - Tarnwick" ]]' ||
    e2e_fail "marked.xml is not in front: $(xdotool getwindowname "$E2E_WINDOW")"
  # "!" typed after the word on the second line, then saved.
  e2e_keys ctrl+Home Down End Left Left Left Left
  e2e_type '!'
  e2e_settle
  e2e_keys ctrl+s
  local want='efbbbf'$(printf '<?xml version="1.0" encoding="ISO-8859-1"?>\n<p>caf\xc3\xa9!</p>\n' | od -An -tx1 | tr -d ' \n')
  e2e_poll 10 eval "[[ \$(od -An -tx1 '$E2E_HOME/work/marked.xml' | tr -d ' \n') == '$want' ]]" ||
    e2e_fail "the saved file is not UTF-8 with its mark: $(od -c "$E2E_HOME/work/marked.xml" | head -5)"
  # Told once: the save showed no box.
  ! opensave_message_box_up || e2e_fail "the save showed a box: $(xdotool getwindowname "$E2E_BOX")"
  e2e_picture saved
  e2e_quit
}
case_encoding_mark_kept_on_save_light() { encodingmark_kept_on_save light; }
case_encoding_mark_kept_on_save_dark() { encodingmark_kept_on_save dark; }
