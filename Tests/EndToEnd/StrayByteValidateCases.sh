# A file with one byte its declared encoding lacks (Shift_JIS, several bytes
# a character; US-ASCII, one), opened after the question as a person opens
# it, then validated with F8: the replacement character the byte became
# cannot be written in that encoding, and the Errors window lists that at its
# line, as Validate All does, instead of a box reporting an exception.

# straybyte_errors_read NAME WORD: a picture NAME and the text of the Errors
# window (the lower part of the main window) in E2E_ERRORS_TEXT; true when it
# holds WORD.
straybyte_errors_read() {
  e2e_picture "$1"
  e2e_window_size
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png"
  E2E_ERRORS_TEXT=$(e2e_read "$shot" "${WIDTH}x$((HEIGHT * 3 / 10 - 30))+0+$((HEIGHT * 7 / 10))")
  [[ $E2E_ERRORS_TEXT == *"$2"* ]]
}

# straybyte_validate THEME ENCODING BYTES
straybyte_validate() {
  e2e_file a.xml $'<a/>\n'
  e2e_file stray.xml "<?xml version=\"1.0\" encoding=\"$2\"?>"$'\n'"<r>$3</r>"$'\n'
  e2e_start --theme "$1" a.xml
  opensave_open_into_box stray.xml
  sleep 0.5
  e2e_read_box question
  [[ $E2E_BOX_TEXT == *replace* ]] || e2e_fail "the question was another: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the question stayed after Return"
  e2e_focus
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "stray.xml - Tarnwick" ]]' ||
    e2e_fail "stray.xml is not in front: $(xdotool getwindowname "$E2E_WINDOW")"
  e2e_keys F8
  sleep 2
  if opensave_message_box_up; then
    e2e_read_box box
    e2e_fail "F8 showed a box: $(e2e_show "$E2E_BOX_TEXT")"
  fi
  e2e_poll 10 straybyte_errors_read errors "Invalid characters" ||
    e2e_fail "F8 listed no error of the character: $(e2e_show "$E2E_ERRORS_TEXT")"
  e2e_quit
}
case_validate_a_byte_shift_jis_lacks_light() { straybyte_validate light Shift_JIS $'\x82\xa0\x81\x20'; }
case_validate_a_byte_shift_jis_lacks_dark() { straybyte_validate dark Shift_JIS $'\x82\xa0\x81\x20'; }
case_validate_a_byte_us_ascii_lacks() { straybyte_validate light US-ASCII $'caf\xe9'; }
