# Opening a document by its URL through File > Open URL, from the keyboard as
# a person does it; a URL that carries a password is refused with a message
# that says why, and the password is kept nowhere: not in the history, not in
# any settings file, not in the program's output.

servers_dialog_up() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }
servers_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }
servers_settings() { printf "%s" "$E2E_HOME/data/Tarnwick 22/Settings"; }
servers_workspace() { printf "%s" "$E2E_HOME/data/Tarnwick 22/Project/Workspace.xml"; }

# servers_open_url TEXT: File > Open URL by its mnemonics, TEXT typed, Return.
servers_open_url() {
  e2e_keys alt+f
  sleep 0.5
  e2e_keys u
  e2e_poll 10 servers_dialog_up || e2e_fail "File > Open URL showed no dialog"
  sleep 0.5
  e2e_type "$1"
  e2e_keys Return
}

case_open_url_opens_a_file_url() {
  e2e_file a.xml $'<a/>\n'
  e2e_file b.xml $'<b>opened by its URL</b>\n'
  e2e_start a.xml
  servers_open_url "file://$E2E_HOME/work/b.xml"
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "the Open URL dialog stayed after Return"
  e2e_focus
  e2e_poll 10 servers_caption_is "b.xml - Tarnwick" ||
    e2e_fail "b.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text "$(cat "$E2E_HOME/work/b.xml"; printf .)" "the text of the document opened by its URL" strip
  e2e_quit
  grep -q "<url>file://$E2E_HOME/work/b.xml</url>" "$(servers_workspace)" ||
    e2e_fail "the URL history in Workspace.xml does not hold the URL opened"
}

servers_password_url_refused() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  servers_open_url "ftps://user:password@127.0.0.1/a.xml"
  # The dialog closes, the open fails and a message box takes its place.
  sleep 1.5
  e2e_poll 10 servers_dialog_up || e2e_fail "no message followed the refused URL"
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-message-$1.png"
  (E2E_WINDOW=root && e2e_picture "message-$1")
  local said
  said=$(e2e_read "$shot" 800x200+240+380 | tr "\n" " ")
  [[ $said == *"never keeps a password"* ]] ||
    e2e_fail "the message does not say why: the screen reads $(e2e_show "$said")"
  [[ $said != *"password@"* ]] || e2e_fail "the screen shows the password: $(e2e_show "$said")"
  # Return closes the message; the dialog shows again with the URL, which
  # no longer holds the password; Escape ends it.
  e2e_keys Return
  sleep 1
  e2e_poll 10 servers_dialog_up || e2e_fail "the Open URL dialog did not show again after the message"
  (E2E_WINDOW=root && e2e_picture "dialog-again-$1")
  e2e_keys Escape
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "Escape did not close the Open URL dialog"
  e2e_focus
  e2e_quit
  local settings
  settings="$E2E_HOME/data/Tarnwick 22"
  grep -q "<url>ftps://user@127.0.0.1/a.xml</url>" "$(servers_workspace)" ||
    e2e_fail "the URL history does not hold the URL without its password"
  ! grep -rq "password@" "$settings" "$E2E_CASE_DIR/tarnwick.stdout" "$E2E_CASE_DIR/tarnwick.stderr" ||
    e2e_fail "the password was kept: $(grep -rl "password@" "$settings" "$E2E_CASE_DIR")"
}
case_open_url_with_a_password_is_refused_light() { servers_password_url_refused light; }
case_open_url_with_a_password_is_refused_dark() { servers_password_url_refused dark; }

# servers_manage_servers: Preferences > Servers by the keyboard. Preferences
# shares its mnemonic with Schema: it is reached from Help.
servers_manage_servers() {
  e2e_keys alt+h
  sleep 0.5
  e2e_keys Left
  sleep 0.5
  e2e_keys e
}

# Preferences > Servers: New adds a server and edits its name in place;
# with no folder OK is refused with a message and the dialog stays; Escape
# (Cancel) then leaves no server behind.
servers_manage_refuses_a_server_without_folder() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  servers_manage_servers
  e2e_poll 10 servers_dialog_up || e2e_fail "Preferences > Servers showed no dialog"
  sleep 1
  (E2E_WINDOW=root && e2e_picture "servers-$1")
  e2e_keys alt+n
  sleep 0.5
  e2e_type "Work"
  # The first Return ends the name, the second presses OK.
  e2e_keys Return
  sleep 0.5
  e2e_keys Return
  sleep 1.5
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-refused-$1.png"
  (E2E_WINDOW=root && e2e_picture "refused-$1")
  local said
  said=$(e2e_read "$shot" 800x200+240+380 | tr "\n" " ")
  [[ $said == *'"Work" has no folder'* ]] ||
    e2e_fail "OK with an empty folder was not refused: the screen reads $(e2e_show "$said")"
  e2e_keys Return
  sleep 0.5
  e2e_poll 5 servers_dialog_up || e2e_fail "the Servers dialog closed after the refusal"
  e2e_keys Escape
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "Escape did not close the Servers dialog"
  e2e_focus
  e2e_quit
  ! grep -q "<name>Work</name>" "$(servers_settings)/Servers.xml" 2>/dev/null ||
    e2e_fail "Cancel kept the new server in Servers.xml"
}
case_manage_servers_refuses_a_server_without_folder_light() { servers_manage_refuses_a_server_without_folder light; }
case_manage_servers_refuses_a_server_without_folder_dark() { servers_manage_refuses_a_server_without_folder dark; }

# File > Open from Server on a local folder, from the keyboard: the dialog
# opens at the folder of the document in front; a folder's name and Return
# enter it, a file's name and Return open the file. File > Save to Server
# proposes the document's name; a new name and Return write the file there.
servers_file_dialog_up() { servers_dialog_up && xdotool search --onlyvisible --pid "$E2E_PID" --name '^(Open File|Save File As)' >/dev/null 2>&1; }

# servers_open_from_server: File > Open from Server by its mnemonics, the
# dialog up.
servers_open_from_server() {
  e2e_keys alt+f
  sleep 0.5
  e2e_keys e
  e2e_poll 10 servers_file_dialog_up || e2e_fail "File > Open from Server showed no dialog"
  sleep 1
}

servers_file_dialog_opens_and_saves() {
  mkdir -p "$E2E_HOME/work/srv"
  e2e_file a.xml $'<a/>\n'
  e2e_file srv/remote.xml $'<remote>from the server</remote>\n'
  e2e_start --theme "$1" a.xml
  servers_open_from_server
  e2e_type "srv"
  e2e_keys Return
  sleep 1
  (E2E_WINDOW=root && e2e_picture "open-$1")
  local said
  # The names only, right of the rows' icons, which the reader takes for letters.
  said=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-open-$1.png" 572x250+368+415 | tr "\n" " ")
  [[ $said == *remote.xml* ]] || e2e_fail "the dialog does not list srv: the screen reads $(e2e_show "$said")"
  e2e_type "remote.xml"
  e2e_keys Return
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "the dialog stayed after Return on remote.xml"
  e2e_focus
  e2e_poll 10 servers_caption_is "remote.xml - Tarnwick" ||
    e2e_fail "remote.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text $'<remote>from the server</remote>\n.' "the text of the file opened from the server" strip

  e2e_keys alt+f
  sleep 0.5
  e2e_keys v
  e2e_poll 10 servers_file_dialog_up || e2e_fail "File > Save to Server showed no dialog"
  sleep 1
  (E2E_WINDOW=root && e2e_picture "save-$1")
  e2e_keys ctrl+a
  e2e_type "saved.xml"
  e2e_keys Return
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "the dialog stayed after Return on saved.xml"
  e2e_focus
  e2e_poll 10 servers_caption_is "saved.xml - Tarnwick" ||
    e2e_fail "the page is not saved.xml: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_quit
  cmp -s "$E2E_HOME/work/srv/saved.xml" "$E2E_HOME/work/srv/remote.xml" ||
    e2e_fail "srv/saved.xml does not hold the document: $(ls "$E2E_HOME/work" "$E2E_HOME/work/srv")"
}
case_server_file_dialog_opens_and_saves_light() { servers_file_dialog_opens_and_saves light; }
case_server_file_dialog_opens_and_saves_dark() { servers_file_dialog_opens_and_saves dark; }

# servers_rows_order PICTURE: the file rows of the server dialog E2E_BOX as
# the screen shows them, top to bottom, in SERVERS_ORDER ("big small").
servers_rows_order() {
  SERVERS_ORDER=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "$(e2e_window_box "$E2E_BOX")" |
    awk '$5 ~ /^(big|small)\./ { print $2, $5 }' | sort -n | awk '{ sub(/\..*/, "", $2); printf "%s%s", sep, $2; sep = " " }')
}

# In the server dialog's Details view a click on a column's header sorts by
# that column, a second click the other way round; Date modified shows a
# date with its time whole.
servers_file_list_sorts_on_header_clicks() {
  mkdir -p "$E2E_HOME/work/srv"
  e2e_file a.xml $'<a/>\n'
  e2e_file srv/big.xml "$(head -c 5000 /dev/zero | tr '\0' x)"
  e2e_file srv/small.xml 'x'
  e2e_start --theme "$1" a.xml
  servers_open_from_server
  e2e_type "srv"
  e2e_keys Return
  sleep 1
  e2e_box_up || e2e_fail "no server dialog"
  # View > Details, from the View button right of the folder path.
  e2e_box_words "list-$1"
  e2e_word_at View
  xdotool mousemove $E2E_AT click 1
  sleep 1
  e2e_keys d
  sleep 1
  e2e_box_words "details-$1"
  servers_rows_order "details-$1"
  [[ $SERVERS_ORDER == "big small" ]] || e2e_fail "Details did not list big.xml, small.xml by name: $SERVERS_ORDER"
  # The date and its time, read whole: "31 Dec 2026 16:17".
  grep -qE '^[0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]{1,2}:[0-9]{2}$' <<<"$E2E_WORDS" ||
    e2e_fail "Date modified does not show a time whole: $(awk '{ print $5 }' <<<"$E2E_WORDS" | tr '\n' ' ')"
  e2e_word_at Name
  local name=$E2E_AT
  xdotool mousemove $name click 1
  E2E_LAST_CLICK=$(e2e_now_us)
  sleep 1
  (E2E_WINDOW=root && e2e_picture "descending-$1")
  servers_rows_order "descending-$1"
  [[ $SERVERS_ORDER == "small big" ]] || e2e_fail "a click on Name did not sort the other way round: $SERVERS_ORDER"
  xdotool mousemove $name click 1
  sleep 1
  (E2E_WINDOW=root && e2e_picture "ascending-$1")
  servers_rows_order "ascending-$1"
  [[ $SERVERS_ORDER == "big small" ]] || e2e_fail "a second click on Name did not sort back: $SERVERS_ORDER"
  e2e_keys Escape
  e2e_quit
}
case_server_file_list_sorts_on_header_clicks_light() { servers_file_list_sorts_on_header_clicks light; }
case_server_file_list_sorts_on_header_clicks_dark() { servers_file_list_sorts_on_header_clicks dark; }

# File > Open from Server with no document open, in a fresh home without a
# Documents folder: the dialog itself comes first, on the home folder, and
# its file opens; no message about a missing folder.
servers_open_from_server_without_a_document() {
  printf '<home/>\n' >"$E2E_HOME/home/home.xml"
  e2e_start --theme "$1"
  servers_open_from_server
  e2e_box_up || e2e_fail "no window came up"
  e2e_read_box "first-$1"
  [[ $E2E_BOX_TEXT == *"Files and folders"* ]] ||
    e2e_fail "File > Open from Server showed a box before its dialog: $(e2e_show "$E2E_BOX_TEXT")"
  [[ $E2E_BOX_TEXT == *home* ]] || e2e_fail "the dialog does not start at the home folder: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_type "home.xml"
  e2e_keys Return
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "the dialog stayed after Return on home.xml"
  e2e_focus
  e2e_expect_text $'<home/>\n.' "the text of home.xml opened from the server dialog" strip
  e2e_quit
}
case_open_from_server_without_a_document_light() { servers_open_from_server_without_a_document light; }
case_open_from_server_without_a_document_dark() { servers_open_from_server_without_a_document dark; }
