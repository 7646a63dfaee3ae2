# Ctrl-click links and tooltips in the running program. Pictures in each
# theme.

# A Ctrl-click on the href of an xsl:import opens the imported stylesheet in a
# page of its own. Every line of the stylesheet is such an import, its href
# long enough that the middle of the window lies on it.
ctrl_click_opens_imported_stylesheet() {
  local dots line text i
  dots=$(printf './%.0s' $(seq 1 80))
  line="  <xsl:import href=\"${dots}imported.xsl\"/>"
  text='<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">'$'\n'
  for ((i = 0; i < 200; ++i)); do text+="$line"$'\n'; done
  text+='</xsl:stylesheet>'$'\n'
  e2e_file main.xsl "$text"
  e2e_file imported.xsl $'<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0"/>\n'
  e2e_start --theme "$1" main.xsl
  e2e_window_size
  # The start selected the whole text to read it back; a press inside the
  # selection would begin a drag, not follow the link.
  e2e_keys ctrl+Home
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) || e2e_fail "xdotool could not move the mouse"
  e2e_settle
  e2e_picture link-without-ctrl
  # Ctrl held over the link underlines it.
  xdotool keydown ctrl || e2e_fail "xdotool could not hold Ctrl"
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 + 8)) $((HEIGHT / 2))
  e2e_settle
  e2e_picture link-under-mouse
  links_pictures_differ link-without-ctrl link-under-mouse ||
    e2e_fail "holding Ctrl over the href changed nothing on the screen"
  xdotool click 1 keyup ctrl || e2e_fail "xdotool could not click"
  e2e_poll "$E2E_WAIT" e2e_caption_is "imported.xsl - Tarnwick" ||
    e2e_fail "the imported stylesheet did not open: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_settle
  e2e_picture imported-opened
  # Its own page: the stylesheet that linked to it is still open beside it.
  e2e_keys ctrl+Tab
  e2e_poll "$E2E_WAIT" e2e_caption_is "main.xsl - Tarnwick" || e2e_fail "main.xsl is no longer open in a page"
  # Letting Ctrl go took the underline away.
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2)) $((HEIGHT / 2))
  e2e_settle
  e2e_picture link-after-ctrl
  links_pictures_differ link-without-ctrl link-after-ctrl && e2e_fail "the underline stayed after Ctrl was let go"
  # The mouse resting on the import's href shows the grammar's tooltip, in a
  # window of its own: the picture is of the screen. It goes when the mouse
  # leaves the attribute. Away from the text first: the pause above may have
  # shown one already.
  xdotool mousemove --window "$E2E_WINDOW" 20 $((HEIGHT / 2))
  e2e_poll 5 links_only_main_window || e2e_fail "a tooltip stayed with the mouse away from the text"
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 - 40)) $((HEIGHT / 2 + 2))
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 - 42)) $((HEIGHT / 2))
  e2e_poll 5 eval '! links_only_main_window' || e2e_fail "no tooltip showed with the mouse on the href"
  e2e_settle
  links_screen_picture tooltip
  xdotool mousemove --window "$E2E_WINDOW" 20 $((HEIGHT / 2))
  e2e_poll 5 links_only_main_window || e2e_fail "the tooltip stayed after the mouse left the href"
  e2e_quit
}
case_ctrl_click_opens_imported_stylesheet_light() { ctrl_click_opens_imported_stylesheet light; }
case_ctrl_click_opens_imported_stylesheet_dark() { ctrl_click_opens_imported_stylesheet dark; }

# Ctrl held over a URL written out in a text file underlines it; letting Ctrl
# go takes the underline away.
ctrl_underlines_url_in_text() {
  local line text i
  line='  see https://tarnwick.example/some/long/path/to/the/linked/document.xml for more'
  text=
  for ((i = 0; i < 60; ++i)); do text+="$line"$'\n'; done
  e2e_file notes.txt "$text"
  e2e_start --theme "$1" notes.txt
  e2e_window_size
  e2e_keys ctrl+Home
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) || e2e_fail "xdotool could not move the mouse"
  e2e_settle
  e2e_picture url-without-ctrl
  xdotool keydown ctrl || e2e_fail "xdotool could not hold Ctrl"
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 + 8)) $((HEIGHT / 2))
  e2e_settle
  e2e_picture url-under-mouse
  links_pictures_differ url-without-ctrl url-under-mouse || e2e_fail "holding Ctrl over the URL changed nothing on the screen"
  xdotool keyup ctrl || e2e_fail "xdotool could not let Ctrl go"
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2)) $((HEIGHT / 2))
  e2e_settle
  e2e_picture url-after-ctrl
  links_pictures_differ url-without-ctrl url-after-ctrl && e2e_fail "the underline stayed after Ctrl was let go"
  e2e_quit
}
case_ctrl_underlines_url_in_text_light() { ctrl_underlines_url_in_text light; }
case_ctrl_underlines_url_in_text_dark() { ctrl_underlines_url_in_text dark; }

# links_screen_picture NAME: the screen where the main window lies, with the
# program's other windows over it.
links_screen_picture() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" 2>/dev/null ||
    printf 'no picture %s\n' "$1" >&2
}

# links_only_main_window: no window of the program shows but the main one (a
# tooltip is a window of its own).
links_only_main_window() {
  [[ $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null) == "$E2E_WINDOW" ]]
}

# links_pictures_differ A B: two of the case's pictures differ in the rows
# around the middle of the window, where the mouse rests.
links_pictures_differ() {
  local a="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" b="$E2E_PICTURES/EndToEnd-$E2E_CASE-$2.png"
  local strip="${WIDTH}x40+0+$((HEIGHT / 2 - 20))" count
  count=$(compare -metric AE "$a[$strip]" "$b[$strip]" null: 2>&1 >/dev/null) || true
  [[ ${count%% *} =~ ^[0-9.e+]+$ ]] || e2e_fail "compare could not read $1 and $2: $count"
  ((${count%%.*} > 0))
}
