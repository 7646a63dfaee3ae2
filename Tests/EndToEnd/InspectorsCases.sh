# The Outline and Attributes windows beside an XSLT stylesheet: shown by
# their View keys, the outline lists the templates, a click on a row moves
# the editor's caret to its element, a template pasted into the text gets its
# row, and the attributes grid shows the attributes of the caret's element;
# light and dark.

readonly E2E_INSPECTORS_XSLT='<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <out/>
  </xsl:template>
  <xsl:template match="item" mode="list">
    <li/>
  </xsl:template>
</xsl:stylesheet>
'

# e2e_inspectors_words NAME: the words tesseract reads in picture NAME, one
# a line: left, top, width, height, text (window coordinates).
e2e_inspectors_words() {
  # Only the docked windows left of the editor are read: the editor's text
  # beside them would run into their words.
  e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "${E2E_INSPECTORS_LEFT}x2000+0+0"
}

# e2e_inspectors_shows NAME WORD: picture NAME holds WORD left of the
# editor's text (in the docked windows); sets WORD_X, WORD_Y to its middle.
e2e_inspectors_shows() {
  e2e_picture "$1"
  local x y w h text
  while read -r x y w h text; do
    # Read case-blind: the reader takes a small l for a capital now and then.
    if [[ ${text,,} == "${2,,}" ]] && ((x < E2E_INSPECTORS_LEFT)); then
      WORD_X=$((x + w / 2))
      WORD_Y=$((y + h / 2))
      return 0
    fi
  done < <(e2e_inspectors_words "$1")
  return 1
}

inspectors_follow_the_stylesheet() {
  e2e_file style.xsl "$E2E_INSPECTORS_XSLT"
  e2e_start --theme "$1" style.xsl
  local WIDTH HEIGHT WORD_X WORD_Y
  e2e_window_size
  # The windows dock on the left of the editor, in the window's left half.
  E2E_INSPECTORS_LEFT=$((WIDTH / 2))
  e2e_keys ctrl+alt+o
  e2e_poll 15 e2e_inspectors_shows "outline-$1" list ||
    e2e_fail "the outline did not list the template of mode list (read: $(e2e_inspectors_words "outline-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  e2e_keys ctrl+alt+t
  # The grid's header shows once the window has docked and the rows moved.
  e2e_poll 15 e2e_inspectors_shows "attributes-docked-$1" Value || e2e_fail "the Attributes window did not show"
  e2e_settle
  # A click on the second template's row: its element is selected in the
  # editor, whose caret goes to the start of it by Left.
  e2e_poll 15 e2e_inspectors_shows "outline-and-attributes-$1" list || e2e_fail "the outline's row went away"
  local row_x=$WORD_X row_y=$WORD_Y
  e2e_click_at "$row_x" "$row_y"
  # The grid follows the caret: the template's attributes by name, read in
  # the Attributes window alone (the left quarter).
  E2E_INSPECTORS_LEFT=$((WIDTH / 4))
  e2e_poll 15 e2e_inspectors_shows "attributes-$1" mode ||
    e2e_fail "the attributes grid did not show the template's attribute mode (read: $(e2e_inspectors_words "attributes-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  E2E_INSPECTORS_LEFT=$((WIDTH / 2))
  # A double click on the row gives the focus back to the editor.
  xdotool mousemove --window "$E2E_WINDOW" "$row_x" "$row_y" click --repeat 2 --delay 80 1 ||
    e2e_fail "xdotool could not double-click"
  sleep 0.5
  # The double click gave the focus back to the editor.
  e2e_keys Left
  e2e_type 'Z'
  e2e_text
  [[ $E2E_TEXT == *$'\n  Z<xsl:template match="item"'* ]] ||
    e2e_fail "the caret did not go to the clicked template: $(e2e_show "$E2E_TEXT")"
  # The mark goes again (the text is selected after reading it). The text is
  # read once more before the caret is moved through the control pipe: the
  # undo puts the caret back where the mark was, and the pipe's command may
  # come before keys that X still holds.
  e2e_keys ctrl+z
  e2e_text
  [[ $E2E_TEXT != *Z* ]] || e2e_fail "Ctrl+Z left the mark: $(e2e_show "$E2E_TEXT")"
  # A new template after the last one gets its row.
  e2e_goto 8
  e2e_keys End
  e2e_set_clipboard $'\n  <xsl:template match="zebra"/>'
  e2e_paste
  e2e_poll 15 e2e_inspectors_shows "new-template-$1" zebra ||
    e2e_fail "the outline did not list the new template (read: $(e2e_inspectors_words "new-template-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  e2e_quit
}
case_inspectors_follow_the_stylesheet_light() { inspectors_follow_the_stylesheet light; }
case_inspectors_follow_the_stylesheet_dark() { inspectors_follow_the_stylesheet dark; }

# The Outline window's commands: its toolbar's Show Attributes switch takes
# the attribute values out of the rows and puts them back, and the popup of
# a row copies that row's XPath; light and dark.
# e2e_inspectors_lacks NAME WORD: picture NAME shows no WORD in the docked
# windows.
e2e_inspectors_lacks() { ! e2e_inspectors_shows "$1" "$2"; }

outline_commands() {
  e2e_file style.xsl "$E2E_INSPECTORS_XSLT"
  e2e_start --theme "$1" style.xsl
  local WIDTH HEIGHT WORD_X WORD_Y
  e2e_window_size
  E2E_INSPECTORS_LEFT=$((WIDTH / 4))
  e2e_keys ctrl+alt+o
  e2e_poll 15 e2e_inspectors_shows "outline-$1" list ||
    e2e_fail "the outline did not list the template of mode list (read: $(e2e_inspectors_words "outline-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  local row_x=$WORD_X row_y=$WORD_Y
  # The toolbar's second button, Show Attributes, in the band above the
  # rows at the window's left edge.
  e2e_click_at 45 97
  e2e_poll 10 e2e_inspectors_lacks "no-attributes-$1" list ||
    e2e_fail "Show Attributes did not take the attribute values out of the rows"
  e2e_click_at 45 97
  e2e_poll 10 e2e_inspectors_shows "attributes-again-$1" list || e2e_fail "Show Attributes did not bring them back"
  row_x=$WORD_X row_y=$WORD_Y
  # The row's popup; its last entry is Copy XPath.
  xdotool mousemove --window "$E2E_WINDOW" "$row_x" "$row_y" click 3 || e2e_fail "xdotool could not right-click"
  sleep 1
  E2E_WINDOW=root e2e_picture "popup-$1"
  e2e_keys Up Return
  e2e_poll 10 e2e_clipboard_is '/xsl:stylesheet/xsl:template' ||
    e2e_fail "Copy XPath did not copy the template's XPath: $(e2e_show "$(e2e_clipboard)")"
  e2e_quit
}
case_outline_commands_light() { outline_commands light; }
case_outline_commands_dark() { outline_commands dark; }
