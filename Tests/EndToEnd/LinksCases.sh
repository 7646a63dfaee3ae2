# Ctrl-click links and tooltips in the running program.

# A Ctrl-click on the href of an xsl:import opens the imported stylesheet in a
# page of its own. Every line of the stylesheet is such an import, its href
# long enough that the middle of the window lies on it.
case_ctrl_click_opens_imported_stylesheet() {
  local imported line text i
  imported="imported$(printf 'x%.0s' $(seq 1 150)).xsl"
  line="  <xsl:import href=\"$imported\"/>"
  text='<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">'$'\n'
  for ((i = 0; i < 200; ++i)); do text+="$line"$'\n'; done
  text+='</xsl:stylesheet>'$'\n'
  e2e_file main.xsl "$text"
  e2e_file "$imported" $'<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0"/>\n'
  e2e_start main.xsl
  # A press in the selection would start a drag: a plain click ends the
  # selection that reading the text back left.
  e2e_click
  sleep 0.7
  e2e_window_size
  # Ctrl held shows the links; the mouse over one underlines it.
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) || e2e_fail "xdotool could not move"
  xdotool keydown ctrl || e2e_fail "xdotool could not hold Ctrl"
  e2e_settle
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 + 8)) $((HEIGHT / 2))
  e2e_settle
  e2e_picture link-under-mouse
  xdotool mousedown 1 && sleep 0.1 && xdotool mouseup 1 || e2e_fail "xdotool could not click"
  xdotool keyup ctrl
  e2e_poll "$E2E_WAIT" e2e_caption_is "$imported - Tarnwick" ||
    e2e_fail "the imported stylesheet did not open: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_settle
  e2e_picture imported-opened
  # Its own page: the stylesheet that linked to it is still open beside it.
  e2e_keys ctrl+Tab
  e2e_poll "$E2E_WAIT" e2e_caption_is "main.xsl - Tarnwick" || e2e_fail "main.xsl is no longer open in a page"
  # The mouse resting on the element name shows the grammar's tooltip.
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 - 40)) $((HEIGHT / 2 + 2))
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 - 42)) $((HEIGHT / 2))
  sleep 2
  e2e_picture tooltip
  e2e_quit
}

e2e_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }
