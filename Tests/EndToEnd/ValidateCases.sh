# Validate-as-you-type in the program: a document bound to an XML Schema is
# validated a moment after it opens and after each pause in typing; the bar
# under the editor shows the reason of the marker nearest to the caret, with
# the error icon (red disc) or the success icon (green disc).

readonly E2E_ERROR_INK='#D9342B' E2E_SUCCESS_INK='#2E8B3A'

# e2e_shows_ink NAME COLOUR: a picture NAME of the window holds COLOUR.
e2e_shows_ink() {
  e2e_picture "$1"
  # The histogram is read whole: under pipefail an early grep -q would fail
  # the pipe through convert's broken pipe.
  local colours
  colours=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -format %c histogram:info:- 2>/dev/null)
  grep -qi "$2" <<<"$colours"
}

e2e_validate_schema() {
  e2e_file note.xsd '<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="note">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="to" type="xs:string"/>
        <xs:element name="body" type="xs:string"/>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
'
}

# A note with an element its schema does not declare, on line 3.
e2e_invalid_note() {
  e2e_file note.xml '<note xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="note.xsd">
  <to>Ann</to>
  <cc>Bob</cc>
  <body>Hi</body>
</note>
'
}

case_validate_marks_what_breaks_the_schema() {
  e2e_validate_schema
  e2e_invalid_note
  e2e_start note.xml
  # The caret on the offending element: the bar shows its reason.
  e2e_goto 3
  e2e_poll 10 e2e_shows_ink invalid "$E2E_ERROR_INK" || e2e_fail "no error was shown for the undeclared element"
  # Taking the element out leaves a valid document.
  e2e_keys Home shift+End Delete
  e2e_poll 10 e2e_shows_ink valid "$E2E_SUCCESS_INK" || e2e_fail "the valid document was not shown as valid"
  e2e_shows_ink valid "$E2E_ERROR_INK" && e2e_fail "the error stayed after the element went"
  e2e_quit
}

# The bar keeps the reason of the marker nearest to the caret while keys move
# the caret and type near that marker, and changes only when the document
# does; the picture shows the bar with the error, light and dark.
error_bar_keeps_its_reason_while_typing() {
  e2e_validate_schema
  e2e_invalid_note
  e2e_start --theme "$1" note.xml
  e2e_goto 3
  e2e_poll 10 e2e_shows_ink invalid "$E2E_ERROR_INK" || e2e_fail "no error was shown for the undeclared element"
  # Along the line and into the element's text, where a typed x keeps it
  # undeclared.
  e2e_keys End Left Left Right Home End Left Left Left Left Left
  e2e_type 'x'
  e2e_expect_text '<note xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="note.xsd">
  <to>Ann</to>
  <cc>Bobx</cc>
  <body>Hi</body>
</note>
' "x typed after Bob"
  # Copying the text selected all of it: the caret goes back to the line.
  e2e_goto 3
  e2e_keys End Left Left
  e2e_settle
  e2e_shows_ink "$1" "$E2E_ERROR_INK" || e2e_fail "the bar lost the error while the caret moved near it"
  # Without the element the bar turns to success.
  e2e_keys Home shift+End Delete
  e2e_poll 10 e2e_shows_ink valid "$E2E_SUCCESS_INK" || e2e_fail "the valid document was not shown as valid"
  e2e_quit
}
case_error_bar_keeps_its_reason_while_typing_light() { error_bar_keeps_its_reason_while_typing light; }
case_error_bar_keeps_its_reason_while_typing_dark() { error_bar_keeps_its_reason_while_typing dark; }

# Documents with the standard identifiers of their DTDs validate offline: the
# DTD, its modules and entity sets come from the system's catalogs
# (tools/deps.sh installs docbook-xml and w3c-sgml-lib). An element the DTD
# does not declare, typed on a line of its own after line 5, is marked;
# taking it out leaves the document valid again.
standard_dtd_validates_offline() {
  e2e_start "$1"
  e2e_poll 10 e2e_shows_ink valid "$E2E_SUCCESS_INK" || e2e_fail "the valid $1 was not shown as valid"
  e2e_shows_ink valid "$E2E_ERROR_INK" && e2e_fail "the valid $1 showed an error"
  e2e_goto 5
  e2e_keys End Return
  e2e_type '<unknown/>'
  e2e_poll 10 e2e_shows_ink invalid "$E2E_ERROR_INK" || e2e_fail "the undeclared element was not marked"
  e2e_keys Home shift+End Delete
  e2e_poll 10 e2e_shows_ink valid-again "$E2E_SUCCESS_INK" || e2e_fail "the page was not valid again"
  e2e_quit
}

case_docbook45_article_validates_offline() {
  e2e_file article.xml '<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE article PUBLIC "-//OASIS//DTD DocBook XML V4.5//EN" "http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd">
<article>
  <title>Offline</title>
  <para>Modules and entity sets &mdash; from the catalogs.</para>
</article>
'
  standard_dtd_validates_offline article.xml
}

case_xhtml10_page_validates_offline() {
  e2e_file page.xml '<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
  <head><title>Page</title></head>
  <body><p>caf&eacute;&nbsp;&hearts;</p></body>
</html>
'
  standard_dtd_validates_offline page.xml
}

# A correct RELAX NG schema is valid.
case_relaxng_schema_says_valid() {
  e2e_file note.rng '<?xml version="1.0" encoding="UTF-8"?>
<grammar xmlns="http://relaxng.org/ns/structure/1.0">
  <start>
    <element name="note"><ref name="body"/></element>
  </start>
  <define name="body"><text/></define>
</grammar>
'
  e2e_start note.rng
  e2e_poll 10 e2e_shows_ink valid "$E2E_SUCCESS_INK" || e2e_fail "the correct schema was not shown as valid"
  e2e_shows_ink valid "$E2E_ERROR_INK" && e2e_fail "the correct schema showed an error"
  e2e_quit
}

# A correct XSLT 2.0 stylesheet opened without a scenario is checked, not
# run: that it has no initial template is no error.
case_xslt20_stylesheet_without_scenario_says_valid() {
  e2e_file style.xsl '<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="2.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <out><xsl:value-of select="upper-case(name(*))"/></out>
  </xsl:template>
</xsl:stylesheet>
'
  e2e_start style.xsl
  # The check runs in the Java processor, which starts on the first use.
  e2e_poll 30 e2e_shows_ink valid "$E2E_SUCCESS_INK" || e2e_fail "the correct stylesheet was not shown as valid"
  e2e_shows_ink valid "$E2E_ERROR_INK" && e2e_fail "the correct stylesheet showed an error"
  e2e_quit
}

# validate_errors_say NAME TEXT: a picture NAME whose Errors window (the
# lower part of the window, above the status bar) reads TEXT.
validate_errors_say() {
  e2e_picture "$1"
  e2e_window_size
  local picture="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" crop="${WIDTH}x$((HEIGHT * 3 / 10 - 30))+0+$((HEIGHT * 7 / 10))"
  E2E_ERRORS_TEXT=$(e2e_read "$picture" "$crop")
  [[ $E2E_ERRORS_TEXT == *"$2"* ]] && return 0
  # A selected row's light text on the selection's colour, beside the dark
  # rows of the dark theme, is lost to the reader's one polarity; made black
  # and white it reads.
  convert "$picture" -crop "$crop" +repage -colorspace Gray -negate -resize 300% -threshold 45% "$E2E_HOME/read.png" ||
    e2e_fail "convert could not prepare $picture for reading"
  E2E_ERRORS_TEXT+=$'\n'$(OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/read.png" stdout 2>/dev/null)
  [[ $E2E_ERRORS_TEXT == *"$2"* ]]
}

# Once F8 has shown the Errors window, validate-as-you-type lists each run's
# result there too: the removed element's error goes, the document is
# valid, and an element typed that the schema lacks comes in.
validate_as_you_type_fills_the_errors_window() {
  e2e_validate_schema
  e2e_invalid_note
  e2e_start --theme "$1" note.xml
  e2e_keys F8
  e2e_poll 10 validate_errors_say "errors-$1" "cc" ||
    e2e_fail "F8 listed no error of cc in the Errors window (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_goto 3
  e2e_keys Home shift+End Delete
  e2e_poll 15 validate_errors_say "valid-$1" "is valid" ||
    e2e_fail "the Errors window did not follow the edit to a valid document (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_type '<zzz/>'
  e2e_poll 15 validate_errors_say "typed-$1" "zzz" ||
    e2e_fail "the Errors window did not list the element typed (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_quit
}
case_validate_as_you_type_fills_the_errors_window_light() { validate_as_you_type_fills_the_errors_window light; }
case_validate_as_you_type_fills_the_errors_window_dark() { validate_as_you_type_fills_the_errors_window dark; }

# F8 on a document the window shows whole jumps to its first error without
# scrolling: the first line, which only the top of the window holds, stays
# in view.
validate_jump_keeps_a_short_document_in_view() {
  e2e_validate_schema
  e2e_invalid_note
  e2e_start --theme "$1" note.xml
  e2e_keys F8
  e2e_poll 10 validate_errors_say "errors-$1" "cc" ||
    e2e_fail "F8 listed no error of cc in the Errors window (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_settle
  e2e_picture "jumped-$1"
  local WIDTH HEIGHT text
  e2e_window_size
  text=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-jumped-$1.png" "${WIDTH}x$((HEIGHT / 2))+0+0")
  [[ $text == *noNamespaceSchemaLocation* ]] ||
    e2e_fail "the jump to the error scrolled the first line out of view (read: $(e2e_show "$text"))"
  e2e_quit
}
case_validate_jump_keeps_a_short_document_in_view_light() { validate_jump_keeps_a_short_document_in_view light; }
case_validate_jump_keeps_a_short_document_in_view_dark() { validate_jump_keeps_a_short_document_in_view dark; }

# File > New from Templates > XHTML > XHTML Page: the page the program ships
# names its DTD and is valid at once, with no message that it has none.
validate_xhtml_page_template() {
  e2e_start --theme "$1"
  e2e_keys alt+f
  sleep 0.5
  e2e_keys m
  sleep 0.5
  e2e_keys Down Right
  sleep 0.5
  e2e_keys Return
  e2e_poll 15 e2e_shows_ink "valid-$1" "$E2E_SUCCESS_INK" || e2e_fail "the new XHTML page was not shown as valid"
  e2e_shows_ink "valid-$1" "$E2E_ERROR_INK" && e2e_fail "the new XHTML page showed an error"
  e2e_quit
}
case_validate_xhtml_page_template_light() { validate_xhtml_page_template light; }
case_validate_xhtml_page_template_dark() { validate_xhtml_page_template dark; }

# A pause in typing that leaves the document's errors as they were leaves the
# Errors window as it was: the row the person picked stays picked after the
# check that follows a key typed on another line.
validate_recheck_keeps_the_picked_error() {
  e2e_file numbers.xsd '<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="numbers">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="one" type="xs:int"/>
        <xs:element name="two" type="xs:int"/>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
'
  e2e_file numbers.xml '<numbers xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="numbers.xsd">
  <one>uno</one>
  <two>dos</two>
</numbers>
'
  e2e_start --theme "$1" numbers.xml
  e2e_keys F8
  e2e_poll 10 validate_errors_say "errors-$1" "dos" ||
    e2e_fail "F8 listed no error of dos in the Errors window (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  local WIDTH HEIGHT rows word changed
  e2e_window_size
  rows="${WIDTH}x$((HEIGHT * 3 / 10 - 30))+0+$((HEIGHT * 7 / 10))"
  word=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-errors-$1.png" "$rows" | grep -m1 "dos") ||
    e2e_fail "the error of dos has no place in the Errors window"
  read -r x y w h _ <<<"$word"
  e2e_click_at $((x + w / 2)) $((y + h / 2))
  # Back in the editor by a click past the end of line 2, which leaves the
  # row picked.
  word=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-errors-$1.png" "${WIDTH}x$((HEIGHT / 2))+0+0" | grep -m1 "uno") ||
    e2e_fail "line 2 has no place in the editor"
  read -r x y w h _ <<<"$word"
  e2e_click_at $((x + w + 200)) $((y + h / 2))
  e2e_settle
  e2e_picture "picked-$1"
  e2e_keys space
  # The settle before the check, the check, and the result shown.
  sleep 2.5
  e2e_picture "rechecked-$1"
  changed=$(compare -metric AE -fuzz 5% "$E2E_PICTURES/EndToEnd-$E2E_CASE-picked-$1.png[$rows]" \
    "$E2E_PICTURES/EndToEnd-$E2E_CASE-rechecked-$1.png[$rows]" null: 2>&1) || true
  [[ $changed == 0 ]] || e2e_fail "the check after the key changed the Errors window ($changed pixels)"
  e2e_expect_text "$(sed '2s/$/ /' "$E2E_HOME/work/numbers.xml"; echo .)" "the text after the key" strip
  e2e_quit
}
case_validate_recheck_keeps_the_picked_error_light() { validate_recheck_keeps_the_picked_error light; }
case_validate_recheck_keeps_the_picked_error_dark() { validate_recheck_keeps_the_picked_error dark; }

# style.xsl: a stylesheet whose one instruction selects the expression $1.
validate_stylesheet_file() {
  e2e_file style.xsl "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"3.0\">
  <xsl:template match=\"/\">
    <out>
      <xsl:value-of select=\"$1\"/>
    </out>
  </xsl:template>
</xsl:stylesheet>
"
}

# F8 on a stylesheet whose instruction holds a wrong expression: the Errors
# window lists Saxon's error and its jump selects the token the error is
# about in the attribute's value, which is copied from the editor; light
# and dark.
validate_stylesheet_marks_the_expression_token() {
  validate_stylesheet_file 'count(//item) ) + 1'
  e2e_start --theme "$1" style.xsl
  e2e_keys F8
  e2e_poll 15 validate_errors_say "errors-$1" "Unexpected" ||
    e2e_fail "F8 listed no error of the expression in the Errors window (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_settle
  e2e_picture "jumped-$1"
  e2e_copy ctrl+c
  e2e_expect_equal ')' "$E2E_TEXT" "the jump to the expression's error selected"
  e2e_quit
}
case_validate_stylesheet_marks_the_expression_token_light() { validate_stylesheet_marks_the_expression_token light; }
case_validate_stylesheet_marks_the_expression_token_dark() { validate_stylesheet_marks_the_expression_token dark; }

# F8 on an XSLT 1.0 stylesheet that libxslt cannot compile (an instruction
# without the attribute it needs): the Errors window lists the compile error
# and the jump selects the instruction at the line it names; light and dark.
validate_xslt10_compile_error_goes_to_its_line() {
  e2e_file style.xsl '<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <xsl:value-of selec="."/>
  </xsl:template>
</xsl:stylesheet>
'
  e2e_start --theme "$1" style.xsl
  e2e_keys F8
  e2e_poll 15 validate_errors_say "errors-$1" "compilation error" ||
    e2e_fail "F8 listed no compile error in the Errors window (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_settle
  e2e_picture "jumped-$1"
  e2e_copy ctrl+c
  e2e_expect_equal '<xsl:value-of selec="."/>' "$E2E_TEXT" "the jump to the compile error selected"
  e2e_quit
}
case_validate_xslt10_compile_error_goes_to_its_line_light() { validate_xslt10_compile_error_goes_to_its_line light; }
case_validate_xslt10_compile_error_goes_to_its_line_dark() { validate_xslt10_compile_error_goes_to_its_line dark; }

# A stylesheet as any document: once F8 has listed its error in the Errors
# window, validate-as-you-type lists each run's result there, so the
# mended expression's row goes (the window says it compiles) and one broken
# again by typing comes in; light and dark.
validate_as_you_type_fills_the_errors_window_for_a_stylesheet() {
  validate_stylesheet_file '1 + '
  e2e_start --theme "$1" style.xsl
  e2e_keys F8
  e2e_poll 15 validate_errors_say "errors-$1" "Unexpected" ||
    e2e_fail "F8 listed no error of the expression in the Errors window (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_goto 4
  e2e_keys End Left Left Left
  e2e_type '1'
  e2e_poll 15 validate_errors_say "valid-$1" "is valid" ||
    e2e_fail "the Errors window kept the error of the mended expression (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_type ')'
  e2e_poll 15 validate_errors_say "typed-$1" "Unexpected" ||
    e2e_fail "the Errors window did not list the error typed (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_quit
}
case_validate_as_you_type_fills_the_errors_window_for_a_stylesheet_light() {
  validate_as_you_type_fills_the_errors_window_for_a_stylesheet light
}
case_validate_as_you_type_fills_the_errors_window_for_a_stylesheet_dark() {
  validate_as_you_type_fills_the_errors_window_for_a_stylesheet dark
}

# Refactor > Rename All Elements of "to" to "heading" makes the note
# invalid, which validate-as-you-type marks; Ctrl+Z puts "to" back and the
# bar says at once that the note is valid again, with no error left, and
# Ctrl+Y brings the error back; light and dark.
validate_undone_rename_of_all_elements_is_checked_again() {
  e2e_validate_schema
  e2e_file note.xml '<note xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="note.xsd">
  <to>Ann</to>
  <body>Hi</body>
</note>
'
  e2e_start --theme "$1" note.xml
  e2e_poll 15 e2e_shows_ink "valid-$1" "$E2E_SUCCESS_INK" || e2e_fail "the note was not shown as valid"
  e2e_keys alt+r
  sleep 0.5
  e2e_keys r
  e2e_poll 10 doccmds_rename_dialog_up || e2e_fail "Rename All Elements showed no dialog"
  sleep 0.5
  e2e_type to
  e2e_keys Tab
  e2e_type heading
  e2e_keys Return
  # The report, answered with Enter.
  e2e_poll 10 doccmds_dialog_up || e2e_fail "the renaming reported nothing"
  sleep 0.5
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "the report stayed"
  e2e_focus
  e2e_goto 2
  e2e_poll 15 e2e_shows_ink "renamed-$1" "$E2E_ERROR_INK" || e2e_fail "the renamed note was not shown as invalid"
  e2e_keys ctrl+z
  e2e_poll 15 e2e_shows_ink "undone-$1" "$E2E_SUCCESS_INK" || e2e_fail "the undone rename was not checked again"
  e2e_shows_ink "undone-$1" "$E2E_ERROR_INK" && e2e_fail "the error of the renamed note stayed after Ctrl+Z"
  e2e_keys ctrl+y
  e2e_poll 15 e2e_shows_ink "redone-$1" "$E2E_ERROR_INK" || e2e_fail "the redone rename was not checked again"
  e2e_quit
}
case_validate_undone_rename_of_all_elements_is_checked_again_light() {
  validate_undone_rename_of_all_elements_is_checked_again light
}
case_validate_undone_rename_of_all_elements_is_checked_again_dark() {
  validate_undone_rename_of_all_elements_is_checked_again dark
}

# A text value template made unfinished by typing: validate-as-you-type
# lists it in the Errors window as unfinished, and the row's jump selects the
# operator that waits for more, in the text; light and dark.
validate_as_you_type_marks_an_unfinished_text_value_template() {
  e2e_file style.xsl '<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0" expand-text="yes">
  <xsl:template match="/">
    <out>{1 + 2}</out>
  </xsl:template>
</xsl:stylesheet>
'
  e2e_start --theme "$1" style.xsl
  e2e_keys F8
  e2e_poll 15 validate_errors_say "valid-$1" "is valid" ||
    e2e_fail "F8 did not say the stylesheet is valid (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_goto 3
  # From the line's end to the "2" before the closing brace, which goes
  # with the space before it.
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys End $(e2e_times 7 Left) BackSpace BackSpace
  e2e_poll 15 validate_errors_say "unfinished-$1" "unfinished" ||
    e2e_fail "the Errors window did not list the unfinished expression (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  # A double click on the first row jumps there.
  e2e_window_size
  xdotool mousemove --window "$E2E_WINDOW" 200 $((HEIGHT * 470 / 640)) click --repeat 2 --delay 80 1 ||
    e2e_fail "xdotool could not click"
  e2e_settle
  e2e_picture "jumped-$1"
  e2e_copy ctrl+c
  e2e_expect_equal '+' "$E2E_TEXT" "the jump to the unfinished expression's error selected"
  e2e_quit
}
case_validate_as_you_type_marks_an_unfinished_text_value_template_light() {
  validate_as_you_type_marks_an_unfinished_text_value_template light
}
case_validate_as_you_type_marks_an_unfinished_text_value_template_dark() {
  validate_as_you_type_marks_an_unfinished_text_value_template dark
}

# With the interface in German, a document whose end tag does not match its
# start tag: F8 lists libxml2's message in German in the Errors window, the
# element names and the line in place, and nothing of libxml2's English.
german_parser_message_in_the_errors_window() {
  e2e_file a.xml $'<a><b></a>\n'
  e2e_start --theme "$1" a.xml
  e2e_window_size
  prefs_menu a "Language Preferences"
  prefs_language_choose "Language Preferences"
  prefs_restart "$1"
  e2e_keys F8
  e2e_poll 15 validate_errors_say "german-errors-$1" "passt nicht zum End-Tag" ||
    e2e_fail "F8 listed no German message of the tag mismatch (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  [[ $E2E_ERRORS_TEXT != *"Opening and ending tag mismatch"* && $E2E_ERRORS_TEXT != *"Premature end"* ]] ||
    e2e_fail "the German Errors window reads libxml2's English (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  [[ $E2E_ERRORS_TEXT == *'"b"'* || $E2E_ERRORS_TEXT == *Zeile* ]] ||
    e2e_fail "the German message lacks its names or line (read: $(e2e_show "$E2E_ERRORS_TEXT"))"
  e2e_quit
}
case_german_parser_message_in_the_errors_window_light() { german_parser_message_in_the_errors_window light; }
case_german_parser_message_in_the_errors_window_dark() { german_parser_message_in_the_errors_window dark; }
