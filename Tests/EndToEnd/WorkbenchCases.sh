# The workbench as a person uses it: closing a docked tool window with the
# close button of its caption band leaves the program running, and quitting
# still asks about the documents changed.

# True while a second window of the program (the
# save-changes question) is up.
workbench_asks() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }

# workbench_quit_asks: closes the main window through its usual path and
# expects the question about the changed documents; No ends the program with
# code 0.
workbench_quit_asks() {
  printf 'close\n' >&"$E2E_CONTROL"
  e2e_poll 10 workbench_asks || e2e_fail "closing with changed documents asked nothing${1:+ ($1)}"
  xdotool key --clearmodifiers alt+n 2>/dev/null || true
  e2e_expect_exit 0 "after No to the question about changed documents"
}

case_closing_the_errors_window_keeps_the_program_running() {
  e2e_file books.xsd '<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="books"/>
</xs:schema>
'
  e2e_start books.xsd
  e2e_keys ctrl+End
  e2e_type 'abc'
  e2e_close_buttons
  [[ -n $E2E_BUTTONS ]] || e2e_fail "no caption band with a close button (the Errors window) is shown"
  local before=$E2E_BUTTONS button
  button=$(tail -n 1 <<<"$E2E_BUTTONS")
  e2e_click_at "${button%,*}" "${button#*,}"
  # The mouse goes over the editor, where it found the band gone.
  local i
  for ((i = 1; i <= 8; ++i)); do
    xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 + i * 10)) $((HEIGHT / 3)) 2>/dev/null || true
    sleep 0.1
  done
  sleep 1
  e2e_is_running || e2e_fail "the program ended after the Errors window's close button"
  e2e_close_buttons
  [[ $(wc -l <<<"$E2E_BUTTONS") -lt $(wc -l <<<"$before") || -z $E2E_BUTTONS ]] ||
    e2e_fail "the Errors window's band is still shown after its close button"
  e2e_expect_text $'<?xml version="1.0"?>\n<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">\n  <xs:element name="books"/>\n</xs:schema>\nabc' "the text after closing the Errors window"
  workbench_quit_asks
}
