# The explicit tools in the program: Validate (F8) lists the errors of the
# active document in the Errors window; Run XSLT Transformation (F9) on a
# document without a scenario asks for one first, then shows the output in
# the Output window.

readonly E2E_TOOLS_ERROR_INK='#D9342B'

# tools_errors_listed NAME: a picture NAME whose lower part (the Errors
# window, below the error bar) holds the error icon's red.
tools_errors_listed() {
  e2e_picture "$1"
  local colours
  colours=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -gravity South -crop 100%x30%+0+0 +repage \
    -format %c histogram:info:- 2>/dev/null)
  grep -qi "$E2E_TOOLS_ERROR_INK" <<<"$colours"
}

tools_validate_lists_errors() {
  e2e_file order.dtd '<!ELEMENT order (item+)>
<!ELEMENT item (#PCDATA)>
<!ATTLIST item qty CDATA #REQUIRED>
'
  e2e_file order.xml '<?xml version="1.0"?>
<!DOCTYPE order SYSTEM "order.dtd">
<order>
  <item>tea</item>
  <note>late</note>
</order>
'
  e2e_start --theme "$1" order.xml
  # The check as one types lists its errors in the Errors window once it has
  # run, which it may have by now: the window is closed first, and F8 must
  # bring it back with the errors.
  e2e_close_buttons
  [[ -n $E2E_BUTTONS ]] || e2e_fail "no caption band with a close button (the Errors window) is shown"
  local shown=$E2E_BUTTONS button
  button=$(tail -n 1 <<<"$E2E_BUTTONS")
  e2e_click_at "${button%,*}" "${button#*,}"
  e2e_poll 5 eval '! workbench_buttons_are "$shown"' || e2e_fail "the Errors window stayed after its close button"
  e2e_picture before
  e2e_keys F8
  e2e_poll 10 workbench_buttons_are "$shown" || e2e_fail "Validate did not show the Errors window"
  e2e_poll 10 tools_errors_listed errors || e2e_fail "Validate listed no errors in the Errors window"
  e2e_quit
}

case_validate_lists_errors_in_the_errors_window_light() { tools_validate_lists_errors light; }
case_validate_lists_errors_in_the_errors_window_dark() { tools_validate_lists_errors dark; }

# tools_last_error_row PICTURE: prints the window's Y in the middle of the
# lowest row whose error icon shows in the Errors window of PICTURE.
tools_last_error_row() {
  local lowest
  lowest=$(convert "$1" txt:- 2>/dev/null | awk -F'[,: ]+' -v ink="$E2E_TOOLS_ERROR_INK" 'index(toupper($0), ink) { y = $2 } END { print y }')
  [[ -n $lowest ]] && echo $((lowest - 6))
}

# tools_caret_at_order: the status bar (bottom left) reads the caret at 3:2.
tools_caret_at_order() {
  e2e_picture caret
  e2e_window_size
  [[ $(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-caret.png" "80x22+0+$((HEIGHT - 24))") == *3:2* ]]
}

# Validate fills the Errors window's tree; a click on a row and Copy in the
# row's context menu put that error on the clipboard, five lines read back
# by another client: the message, the reason ID, the place, the processor,
# an empty line.
tools_errors_copied() {
  e2e_file order.dtd '<!ELEMENT order (item+)>
<!ELEMENT item (#PCDATA)>
'
  e2e_file order.xml '<?xml version="1.0"?>
<!DOCTYPE order SYSTEM "order.dtd">
<order>
  <item>tea</item>
  <note>late</note>
</order>
'
  e2e_start --theme "$1" order.xml
  e2e_keys F8
  e2e_poll 10 tools_errors_listed errors || e2e_fail "Validate listed no errors in the Errors window"
  local y
  y=$(tools_last_error_row "$E2E_PICTURES/EndToEnd-$E2E_CASE-errors.png") || e2e_fail "no error row found in the Errors window"
  e2e_click_at 200 "$y"
  E2E_SENTINEL="e2e sentinel $RANDOM$RANDOM"
  e2e_set_clipboard "$E2E_SENTINEL"
  E2E_WINDOWS_BEFORE=$(tools_visible_windows)
  xdotool mousemove --window "$E2E_WINDOW" 200 "$y" click 3 || e2e_fail "xdotool could not right-click"
  e2e_poll 5 tools_menu_open || e2e_fail "a right click on an error row showed no context menu"
  E2E_WINDOW=root e2e_picture menu
  e2e_keys c
  e2e_poll "$E2E_WAIT" e2e_clipboard_changed || e2e_fail "Copy put nothing on the clipboard"
  e2e_picture copied
  # The focused row moved the caret onto its error (line 3, column 2).
  e2e_poll 5 tools_caret_at_order || e2e_fail "the focused row did not move the caret onto its error"
  local lines
  mapfile -t lines < <(printf %s "$E2E_TEXT")
  ((${#lines[@]} == 5)) || e2e_fail "Copy of one error gave ${#lines[@]} lines: $(e2e_show "$E2E_TEXT")"
  [[ ${lines[0]} == *'content does not follow the DTD'* ]] || e2e_fail "the copied message was $(e2e_show "${lines[0]}")"
  [[ ${lines[1]} == 0xC00C* ]] || e2e_fail "the copied reason ID was $(e2e_show "${lines[1]}")"
  [[ ${lines[2]} == file://*/order.xml\ [0-9]* ]] || e2e_fail "the copied place was $(e2e_show "${lines[2]}")"
  [[ -n ${lines[3]} && -z ${lines[4]} && $E2E_TEXT == *$'\n\n' ]] || e2e_fail "the copied processor and empty line were $(e2e_show "${lines[3]}|${lines[4]}")"
  e2e_quit
}

case_validate_errors_copied_from_the_errors_window_light() { tools_errors_copied light; }
case_validate_errors_copied_from_the_errors_window_dark() { tools_errors_copied dark; }

# tools_lower_part NAME: prints a digest of the lower quarter of a picture
# NAME of the main window, where the Output window docks below Errors.
tools_lower_part() {
  e2e_picture "$1"
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -gravity South -crop 100%x25%+0+0 +repage rgb:- 2>/dev/null | md5sum
}
tools_output_docked() { ! tools_setup_dialog_shown && [[ $(tools_lower_part lower) != "$E2E_LOWER_BEFORE" ]]; }
# The setup dialog is up once it is shown and holds the input focus.
tools_setup_dialog_id() { xdotool search --onlyvisible --name 'Setup XSLT Transformation' 2>/dev/null | head -1; }
tools_setup_dialog_shown() { [[ -n $(tools_setup_dialog_id) ]]; }
tools_setup_dialog() { e2e_has_focus_named 'Setup XSLT Transformation'; }
# The program's visible windows: the main window, the dialog, a popup menu.
tools_visible_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
tools_menu_open() { (($(tools_visible_windows) > E2E_WINDOWS_BEFORE)); }
tools_menu_closed() { (($(tools_visible_windows) == E2E_WINDOWS_BEFORE)); }

# tools_first_transform THEME METHOD [EXPRESSION]: starts on a list, and F9
# runs a stylesheet writing METHOD output of it for the first time: "Counted",
# the value of EXPRESSION (the count of its items when none is given), "items".
tools_first_transform() {
  e2e_file list.xml '<list><i>tea</i><i>rice</i></list>
'
  e2e_file style.xsl "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">
  <xsl:output method=\"$2\"/>
  <xsl:template match=\"/\">Counted <xsl:value-of select=\"${3:-count(//i)}\"/> items</xsl:template>
</xsl:stylesheet>
"
  e2e_start --theme "$1" list.xml
  E2E_LOWER_BEFORE=$(tools_lower_part before)
  # No scenario yet: the setup dialog comes first, with the focus in the
  # stylesheet's field; Enter stores the scenario and runs it.
  e2e_keys F9
  e2e_poll 10 tools_setup_dialog || e2e_fail "F9 showed no setup dialog"
  xdotool type --delay 20 "$E2E_HOME/work/style.xsl"
  E2E_WINDOW=root e2e_picture setup
  # A right click in the field shows the edit's own context menu with the
  # main window's images; Escape closes the menu and leaves the dialog.
  local dialog
  dialog=$(tools_setup_dialog_id)
  E2E_WINDOWS_BEFORE=$(tools_visible_windows)
  xdotool mousemove --window "$dialog" 160 55 click 3 || e2e_fail "xdotool could not right-click"
  e2e_poll 5 tools_menu_open || e2e_fail "a right click in the stylesheet's field showed no context menu"
  E2E_WINDOW=root e2e_picture menu
  e2e_keys Escape
  e2e_poll 5 tools_menu_closed || e2e_fail "Escape left the context menu open"
  e2e_poll 5 tools_setup_dialog || e2e_fail "Escape in the context menu closed the setup dialog"
  e2e_keys Return
  e2e_poll 20 tools_output_docked || e2e_fail "the transformation showed no Output window"
}

tools_transform_shows_output() {
  tools_first_transform "$1" text
  # The output as a person gets it out of the Output window's editor.
  e2e_window_size
  e2e_click_at 200 $((HEIGHT - 90))
  e2e_copy ctrl+a ctrl+c
  [[ $E2E_TEXT == 'Counted 2 items' ]] || e2e_fail "the Output window held $(e2e_show "$E2E_TEXT")"
  e2e_picture output
  e2e_quit
}

case_transform_shows_its_output_in_the_output_window_light() { tools_transform_shows_output light; }
case_transform_shows_its_output_in_the_output_window_dark() { tools_transform_shows_output dark; }

# A person whose system speaks German still gets XPath's numbers in the
# output: the locale decides what the program shows, never what it writes.
tools_transform_in_a_german_locale() {
  locale -a | grep -qix 'de_DE.utf8' || e2e_fail "the locale de_DE.UTF-8 is not installed (tools/deps.sh makes it)"
  E2E_LOCALE=de_DE.UTF-8 tools_first_transform "$1" text 'count(//i) div 4'
  tools_expect_output 'Counted 0.5 items' "the half written with a point"
  e2e_picture output
  e2e_quit
}

case_transform_in_a_german_locale_writes_numbers_with_a_point_light() { tools_transform_in_a_german_locale light; }
case_transform_in_a_german_locale_writes_numbers_with_a_point_dark() { tools_transform_in_a_german_locale dark; }

# tools_count_stylesheet: count.xsl, which writes how many i elements its
# input holds.
tools_count_stylesheet() {
  e2e_file count.xsl '<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:template match="/">Counted <xsl:value-of select="count(//i)"/> items</xsl:template>
</xsl:stylesheet>
'
}

# tools_expect_output TEXT WHAT: the Output window docks and its editor
# holds TEXT (WHAT names it for the failure), as a person copies it out.
tools_expect_output() {
  e2e_poll 20 tools_output_docked || e2e_fail "the transformation showed no Output window"
  e2e_window_size
  e2e_click_at 200 $((HEIGHT - 90))
  e2e_copy ctrl+a ctrl+c
  [[ $E2E_TEXT == "$1" ]] || e2e_fail "the Output window held $(e2e_show "$E2E_TEXT"), not $2"
}

# A document's set-up may name another input: "Choose >" of the XML file
# lists the open documents, the one taken is transformed.
tools_choose_another_input() {
  e2e_file other.xml '<list><i>a</i><i>b</i><i>c</i></list>
'
  e2e_file list.xml '<list><i>tea</i></list>
'
  tools_count_stylesheet
  e2e_start --theme "$1" other.xml list.xml
  E2E_LOWER_BEFORE=$(tools_lower_part before)
  e2e_keys F9
  e2e_poll 10 tools_setup_dialog || e2e_fail "F9 showed no setup dialog"
  xdotool type --delay 20 "count.xsl"
  # No stylesheet is open: the only "Choose >" to press is the XML file's.
  E2E_WINDOWS_BEFORE=$(tools_visible_windows)
  e2e_keys alt+c
  e2e_poll 5 tools_menu_open || e2e_fail "Choose > of the XML file showed no menu"
  sleep 0.5
  E2E_WINDOW=root e2e_picture "choose-$1"
  # The documents by caption: list.xml, then other.xml.
  e2e_keys Down Down Return
  e2e_poll 5 tools_menu_closed || e2e_fail "the menu stayed after Return"
  sleep 0.5
  E2E_WINDOW=root e2e_picture "chosen-$1"
  e2e_keys Return
  tools_expect_output 'Counted 3 items' "other.xml's count"
  e2e_quit
}
case_transform_setup_chooses_another_open_input_light() { tools_choose_another_input light; }
case_transform_setup_chooses_another_open_input_dark() { tools_choose_another_input dark; }

# A stylesheet's set-up opens with the keys in the XML file's field, the
# input still to be named, though OK is already enabled: the path typed
# there is the document that F9 transforms.
tools_stylesheet_names_its_input() {
  e2e_file list.xml '<list><i>tea</i><i>rice</i></list>
'
  tools_count_stylesheet
  e2e_start --theme "$1" count.xsl
  E2E_LOWER_BEFORE=$(tools_lower_part before)
  e2e_keys ctrl+F9
  e2e_poll 10 tools_setup_dialog || e2e_fail "Ctrl+F9 showed no setup dialog"
  xdotool type --delay 20 "$E2E_HOME/work/list.xml"
  e2e_settle
  E2E_WINDOW=root e2e_picture "setup-$1"
  # Enter keeps the scenario; F9 runs it.
  e2e_keys Return
  e2e_poll 10 eval '! tools_setup_dialog_shown' || e2e_fail "the setup dialog stayed after Enter"
  e2e_focus
  e2e_keys F9
  tools_expect_output 'Counted 2 items' "list.xml's count"
  e2e_quit
}
case_transform_setup_of_a_stylesheet_takes_the_typed_input_light() { tools_stylesheet_names_its_input light; }
case_transform_setup_of_a_stylesheet_takes_the_typed_input_dark() { tools_stylesheet_names_its_input dark; }

# A transformation whose XML output has no root element shows the output and
# nothing else: no message box comes up after it.
tools_other_window() { xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qvx "$E2E_WINDOW"; }

case_transform_output_without_root_element_shows_no_message() {
  tools_first_transform light xml
  if e2e_poll 5 tools_other_window; then
    E2E_WINDOW=root e2e_picture message
    e2e_fail "a message box came up after the transformation"
  fi
  e2e_quit
}

# tools_gutter NAME: a picture NAME, and the window's left edge over the
# editor's first lines (line numbers and the marks beside them) cut out of
# it as gutter-NAME.png.
tools_gutter() {
  e2e_picture "$1"
  e2e_window_size
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop "40x$((HEIGHT * 4 / 10))+0+0" +repage \
    "$E2E_HOME/gutter-$1.png" || e2e_fail "convert could not crop the gutter of $1"
}

# tools_failure_listed NAME: the Errors window of picture NAME lists the
# failed read of the transformation.
tools_failure_listed() { validate_errors_say "$1" "FOUT1170" || [[ $E2E_ERRORS_TEXT == *nosuch* ]]; }

# A document whose check as one types fills the Errors window, then F9 with a
# stylesheet that fails as it runs, twice: the failure's row takes the
# document's place in the Errors window, and the document keeps its own
# marks (the gutter beside its lines reads as before) while the bar under
# the editor, with the caret on the invalid line, still tells that line's
# error; light and dark.
tools_failed_transform_keeps_the_documents_marks() {
  e2e_file list.xml '<?xml version="1.0"?>
<!DOCTYPE list [
<!ELEMENT list (i+)>
<!ELEMENT i (#PCDATA)>
]>
<list><i>tea</i>
<zebra/>
</list>
'
  e2e_file fails.xsl '<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:template match="/"><xsl:value-of select="unparsed-text('"'"'nosuch.txt'"'"')"/></xsl:template>
</xsl:stylesheet>
'
  e2e_start --theme "$1" list.xml
  e2e_poll 15 validate_errors_say "checked-$1" "zebra" ||
    e2e_fail "the check as one types listed no error of zebra (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_goto 7
  e2e_settle
  tools_gutter "marked-$1"
  e2e_keys F9
  e2e_poll 10 tools_setup_dialog || e2e_fail "F9 showed no setup dialog"
  xdotool type --delay 20 "$E2E_HOME/work/fails.xsl"
  e2e_keys Return
  e2e_poll 10 eval '! tools_setup_dialog_shown' || e2e_fail "the setup dialog stayed after Enter"
  e2e_focus
  # The check as one types may list the document again after the first
  # failure; the second failure's row stays.
  sleep 3
  e2e_picture "first-$1"
  e2e_keys F9
  e2e_poll 20 tools_failure_listed "second-$1" ||
    e2e_fail "the second F9 listed no failure (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  [[ $E2E_ERRORS_TEXT != *zebra* ]] || e2e_fail "the failure's row did not replace the document's"
  e2e_goto 7
  e2e_settle
  tools_gutter "after-$1"
  local changed
  changed=$(compare -metric AE -fuzz 5% "$E2E_HOME/gutter-marked-$1.png" "$E2E_HOME/gutter-after-$1.png" null: 2>&1) || true
  [[ $changed == 0 ]] || e2e_fail "the document's marks beside its lines changed after F9 ($changed pixels)"
  # The bar is in the lower half, with the Errors window, which lists only
  # the failure now: zebra there is the bar's.
  local text
  e2e_window_size
  text=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-after-$1.png" "${WIDTH}x$((HEIGHT / 2))+0+$((HEIGHT / 2))")
  [[ $text == *zebra* ]] || e2e_fail "the bar did not tell the error of the caret's line (read: $(e2e_show "$text"))"
  e2e_quit
}
case_transform_failure_keeps_the_documents_own_marks_light() { tools_failed_transform_keeps_the_documents_marks light; }
case_transform_failure_keeps_the_documents_own_marks_dark() { tools_failed_transform_keeps_the_documents_marks dark; }
