# The XPath window beside an XSLT stylesheet: shown by its View key, an
# expression typed into its field lists the templates, a click on a row and
# Enter move the editor's caret to its element, a template pasted
# into the text joins the results, and an expression cut short says why;
# light and dark.

readonly E2E_XPATH_XSLT='<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <out/>
  </xsl:template>
  <xsl:template match="item" mode="list">
    <li/>
  </xsl:template>
</xsl:stylesheet>
'

# The words of a picture and a word left of the editor are read as the
# inspector windows' case reads them (InspectorsCases.sh).
e2e_xpath_read() { e2e_inspectors_words "$1" | cut -d' ' -f5 | tr '\n' ' '; }

xpath_window_evaluates_and_follows() {
  e2e_file style.xsl "$E2E_XPATH_XSLT"
  e2e_start --theme "$1" style.xsl
  local WIDTH HEIGHT WORD_X WORD_Y
  e2e_window_size
  # The window docks on the left of the editor, in the window's left half.
  E2E_INSPECTORS_LEFT=$((WIDTH / 2))
  e2e_keys ctrl+alt+x
  e2e_poll 15 e2e_inspectors_shows "window-$1" XPath || e2e_fail "the XPath window did not show"
  e2e_settle
  # The window takes the focus into its field.
  e2e_type '//xsl:template'
  e2e_poll 15 e2e_inspectors_shows "results-$1" list ||
    e2e_fail "the results did not list the template of mode list (read: $(e2e_xpath_read "results-$1"))"
  e2e_inspectors_shows "results-$1" 2x || e2e_fail "the label did not count two nodes (read: $(e2e_xpath_read "results-$1"))"
  e2e_inspectors_shows "results-$1" list
  local row_x=$WORD_X row_y=$WORD_Y
  # A click selects the row and its element in the editor; Enter gives the
  # focus back to the editor, whose caret goes to the start of the element by
  # Left.
  e2e_click_at "$row_x" "$row_y"
  e2e_settle
  e2e_keys Return
  sleep 0.5
  e2e_keys Left
  e2e_type 'Z'
  e2e_text
  [[ $E2E_TEXT == *$'\n  Z<xsl:template match="item"'* ]] ||
    e2e_fail "the caret did not go to the clicked template: $(e2e_show "$E2E_TEXT")"
  e2e_keys ctrl+z
  # A new template after the last one joins the results.
  e2e_goto 8
  e2e_keys End
  e2e_set_clipboard $'\n  <xsl:template match="zebra"/>'
  e2e_paste
  e2e_poll 15 e2e_inspectors_shows "new-template-$1" zebra ||
    e2e_fail "the results did not list the new template (read: $(e2e_xpath_read "new-template-$1"))"
  # The View key again puts the focus back into the field; an expression cut
  # short says why under it.
  e2e_keys ctrl+alt+x
  e2e_settle
  e2e_keys End
  e2e_type '[@'
  e2e_poll 15 e2e_inspectors_shows "error-$1" Unexpected ||
    e2e_fail "the label did not say why the expression failed (read: $(e2e_xpath_read "error-$1"))"
  e2e_quit
}
case_xpath_window_evaluates_and_follows_light() { xpath_window_evaluates_and_follows light; }
case_xpath_window_evaluates_and_follows_dark() { xpath_window_evaluates_and_follows dark; }

# XPath 3.1 over a document: a click on a result row selects that node in
# the editor as XPath 1.0 does (an element whole, the third of its
# siblings, a text run), which Return hands to the editor to copy; light
# and dark.
readonly E2E_XPATH_ITEMS='<root>
  <group>
    <item n="1">one</item>
    <item n="2">two</item>
    <item n="3">three</item>
  </group>
</root>
'

# xpath_result_click EXPRESSION COUNT WORD EXPECTED PICTURE: the expression
# typed into the field (which the View key focuses) counts COUNT results; a
# click on the row that reads WORD selects EXPECTED in the editor.
xpath_result_click() {
  e2e_keys ctrl+alt+x
  e2e_settle
  e2e_keys ctrl+a
  e2e_type "$1"
  e2e_poll 15 views_xpath_counts "$5" "$2x" ||
    e2e_fail "the XPath window did not count $2 results for $1 (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/$5.txt"))"
  local WORD_X WORD_Y
  e2e_inspectors_shows "$5-rows" "$3" || e2e_fail "no row of $1 reads $3 (read: $(e2e_xpath_read "$5-rows"))"
  e2e_click_at "$WORD_X" "$WORD_Y"
  e2e_settle
  e2e_picture "$5-clicked"
  e2e_keys Return
  e2e_settle
  e2e_copy ctrl+c
  e2e_expect_equal "$4" "${E2E_TEXT//$'\r\n'/$'\n'}" "the row $3 of $1 selected"
}

xpath_result_selects_its_node() {
  e2e_file items.xml "$E2E_XPATH_ITEMS"
  E2E_PREFERENCES_SED='s|<version>XPath 1.0</version>|<version>XPath 3.1</version>|'
  e2e_start --theme "$1" items.xml
  local WIDTH HEIGHT
  e2e_window_size
  E2E_INSPECTORS_LEFT=$((WIDTH / 2))
  e2e_keys ctrl+alt+x
  e2e_poll 15 e2e_inspectors_shows "window-$1" XPath || e2e_fail "the XPath window did not show"
  e2e_settle
  xpath_result_click '(//item)[3]' 1 three '<item n="3">three</item>' "third-$1"
  xpath_result_click '//item/text()' 3 three 'three' "text-$1"
  xpath_result_click '//group' 1 group $'<group>\n    <item n="1">one</item>\n    <item n="2">two</item>\n    <item n="3">three</item>\n  </group>' "group-$1"
  e2e_quit
}
case_xpath_result_selects_its_node_light() { xpath_result_selects_its_node light; }
case_xpath_result_selects_its_node_dark() { xpath_result_selects_its_node dark; }
