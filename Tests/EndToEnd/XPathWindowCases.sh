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
  printf 'goto 8\n' >&"$E2E_CONTROL"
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
