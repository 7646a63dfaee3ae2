# Help and web links open in the desktop's default web browser, which the
# scratch folders name: a recorder of its arguments (lib.sh). Each URL must
# reach it as one argument, whatever it holds.

browsers_called() { (($(e2e_browser_calls) > 0)); }


# Help › Tarnwick Help, by the menu's keys, opens the help page of the
# program's Help folder with its command in the query.
case_help_contents_opens_the_help_page() {
  e2e_file a.xml $'<a/>\n'
  e2e_start a.xml
  e2e_keys alt+h
  sleep 0.5
  e2e_keys h
  e2e_poll 10 browsers_called || e2e_fail "Help › Tarnwick Help started no browser"
  e2e_browser_arguments
  local expected
  expected="file://$(dirname "$E2E_PROGRAM")/Help/Help.htm?command=contents&topicID=56"
  ((${#BROWSER_ARGUMENTS[@]} == 1)) ||
    e2e_fail "the browser got ${#BROWSER_ARGUMENTS[@]} arguments: $(e2e_show "${BROWSER_ARGUMENTS[*]}")"
  [[ ${BROWSER_ARGUMENTS[0]} == "$expected" ]] ||
    e2e_fail "the browser got $(e2e_show "${BROWSER_ARGUMENTS[0]}"), expected $(e2e_show "$expected")"
  [[ -f $(dirname "$E2E_PROGRAM")/Help/Help.htm ]] || e2e_fail "the help page is not beside the program"
  e2e_quit
}

# Help › Contact Us (online): the address with its whole query, as one
# argument.
case_help_web_link_arrives_whole() {
  e2e_file a.xml $'<a/>\n'
  e2e_start a.xml
  e2e_keys alt+h
  sleep 0.5
  e2e_keys o
  e2e_poll 10 browsers_called || e2e_fail "Help › Contact Us started no browser"
  e2e_browser_arguments
  ((${#BROWSER_ARGUMENTS[@]} == 1)) ||
    e2e_fail "the browser got ${#BROWSER_ARGUMENTS[@]} arguments: $(e2e_show "${BROWSER_ARGUMENTS[*]}")"
  [[ ${BROWSER_ARGUMENTS[0]} =~ ^https://[^/]+/update/application\.php\?action=feedback\&uilang=[^\&]*\&version=[^\&]+\&win=linux64\&tnwkid=[^\&]+$ ]] ||
    e2e_fail "the browser got $(e2e_show "${BROWSER_ARGUMENTS[0]}")"
  e2e_quit
}

# With no browser set up anywhere, the help command says so in a box.
help_without_a_browser() {
  mkdir -p "$E2E_HOME/nothing"
  export XDG_DATA_DIRS=$E2E_HOME/nothing XDG_CONFIG_DIRS=$E2E_HOME/nothing
  : >"$E2E_HOME/config/mimeapps.list"
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  e2e_keys alt+h
  sleep 0.5
  e2e_keys h
  e2e_poll 10 e2e_box_up || e2e_fail "Help › Tarnwick Help without a browser showed no message"
  sleep 0.5
  e2e_read_box message
  [[ $E2E_BOX_TEXT == *"No web browser is set up to open web pages"* ]] ||
    e2e_fail "the message does not say that no browser is set up (read: $E2E_BOX_TEXT)"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the message stayed after Return"
  e2e_quit
}
case_help_without_a_browser_light() { help_without_a_browser light; }
case_help_without_a_browser_dark() { help_without_a_browser dark; }

# Ctrl+Shift+click on a web address written in a text shows it in the
# browser: the whole address, query and all, as one argument.
case_link_in_text_arrives_whole_in_the_browser() {
  local url line text i
  url='https://tarnwick.example/some/long/path/linked.xml?a=1&b=two;c=%22x%22'
  line="  see $url for more"
  text=
  for ((i = 0; i < 60; ++i)); do text+="$line"$'\n'; done
  e2e_file notes.txt "$text"
  e2e_start notes.txt
  e2e_window_size
  e2e_keys ctrl+Home
  # The middle of the window lies on the address in every line.
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) || e2e_fail "xdotool could not move the mouse"
  e2e_settle
  xdotool keydown ctrl keydown shift || e2e_fail "xdotool could not hold Ctrl and Shift"
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 2 + 8)) $((HEIGHT / 2))
  e2e_settle
  xdotool click 1 keyup shift keyup ctrl || e2e_fail "xdotool could not click"
  e2e_poll 10 browsers_called || e2e_fail "Ctrl+Shift+click on the address started no browser"
  e2e_browser_arguments
  ((${#BROWSER_ARGUMENTS[@]} == 1)) ||
    e2e_fail "the browser got ${#BROWSER_ARGUMENTS[@]} arguments: $(e2e_show "${BROWSER_ARGUMENTS[*]}")"
  [[ ${BROWSER_ARGUMENTS[0]} == "$url" ]] ||
    e2e_fail "the browser got $(e2e_show "${BROWSER_ARGUMENTS[0]}"), expected $(e2e_show "$url")"
  e2e_quit
}
