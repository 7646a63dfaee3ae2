# The popup menus of the windows that have one, as a person reaches them: by
# a right click and by the Menu key, walked with the arrows, their entries
# enabled as the same commands of the main menu are, and run from there.

# The open popup menu: a window of the program besides the main one, its id
# left in E2E_BOX.
popups_up() { e2e_box_up; }
popups_gone() { ! e2e_box_up; }

# popups_click_entry WORD NAME: the entry of the open popup menu whose text
# holds WORD, found on the screen (picture NAME) and clicked.
popups_click_entry() {
  e2e_read_box "$2"
  local words x y
  words=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-$2.png" "$(e2e_window_box "$E2E_BOX")")
  read -r x y <<<"$(awk -v w="$1" '$5 ~ w { print $1 + int($3 / 2), $2 + int($4 / 2); exit }' <<<"$words")"
  [[ -n $x ]] || e2e_fail "the popup menu shows no entry $(e2e_show "$1"): $(e2e_show "$E2E_BOX_TEXT")"
  xdotool mousemove "$x" "$y" click 1 || e2e_fail "xdotool could not click the entry $1"
  e2e_poll 10 popups_window_gone "$E2E_BOX" || e2e_fail "the popup menu stayed after its entry $1 (disabled?)"
}
# popups_click_only_entry NAME: a click in the middle of the open popup menu,
# on its one entry (picture NAME first).
popups_click_only_entry() {
  E2E_WINDOW=root e2e_picture "$1"
  local geometry w h x y
  geometry=$(e2e_window_box "$E2E_BOX")
  IFS='x+' read -r w h x y <<<"$geometry"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1 || e2e_fail "xdotool could not click the entry"
  e2e_poll 10 popups_window_gone "$E2E_BOX" || e2e_fail "the popup menu stayed after its entry (disabled?)"
}
popups_window_gone() { ! xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$1"; }

# popups_right_click WORD NAME [COLUMN]: a right click on the text WORD
# where the main window shows it (picture NAME); with COLUMN, WORD is read
# in the window's left COLUMN pixels only, where a docked tool window shows
# it (read with the whole window, a full-width selected row beside it can
# keep the reader from finding the rows at all).
popups_right_click() {
  e2e_picture "$2"
  local words x y
  e2e_window_size
  words=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-$2.png" "${3:-$WIDTH}x${HEIGHT}+0+0")
  read -r x y <<<"$(awk -v w="$1" '$5 ~ w { print $1 + int($3 / 2), $2 + int($4 / 2); exit }' <<<"$words")"
  [[ -n $x ]] || e2e_fail "the word $(e2e_show "$1") was not read on the screen"
  xdotool mousemove --window "$E2E_WINDOW" "$x" "$y" click 3 || e2e_fail "xdotool could not right-click"
}

# The editor's popup: once an arrow key has taken the menu, Cut, Copy, Paste
# and the Refactor entries stay enabled, as in the main menu, and run.
popups_editor_after_an_arrow() {
  e2e_file arrows.xml $'<r>\n  <a>one</a>\n</r>\n'
  e2e_start --theme "$1" arrows.xml
  # "one" selected; the clipboard holds "TWO".
  e2e_keys ctrl+Home Down End $(e2e_times 7 Left) shift+Right shift+Right shift+Right
  e2e_set_clipboard TWO
  e2e_keys Menu
  e2e_poll 10 popups_up || e2e_fail "the Menu key showed no popup menu"
  # The first arrow takes the menu's first entry, Cut; the entries are
  # brought up to date while it is open.
  e2e_keys Down
  sleep 1
  E2E_WINDOW=root e2e_picture "after-an-arrow-$1"
  # Copy, then Paste, chosen with the arrows and Return.
  e2e_keys Down Down Return
  e2e_poll 10 popups_gone || e2e_fail "the popup menu stayed after Paste"
  e2e_expect_text $'<r>\n  <a>TWO</a>\n</r>\n' "the text after Paste from the popup menu walked with the arrows"
  # A Refactor entry by its letter after an arrow: Lowercase Text in Selection.
  e2e_keys ctrl+Home Down End $(e2e_times 7 Left) shift+Right shift+Right shift+Right Menu
  e2e_poll 10 popups_up || e2e_fail "the Menu key showed no popup menu the second time"
  e2e_keys Down
  sleep 1
  e2e_keys l
  e2e_poll 10 popups_gone || e2e_fail "the popup menu stayed after Lowercase Text in Selection"
  e2e_expect_text $'<r>\n  <a>two</a>\n</r>\n' "the text after Lowercase Text in Selection from the popup menu"
  # Right-clicked and walked: Cut takes the selection to the clipboard.
  e2e_keys ctrl+Home Down End $(e2e_times 7 Left) shift+Right shift+Right shift+Right
  popups_right_click two "text-$1"
  e2e_poll 10 popups_up || e2e_fail "a right click showed no popup menu"
  e2e_keys Down
  sleep 1
  e2e_keys Return
  e2e_poll 10 popups_gone || e2e_fail "the popup menu stayed after Cut"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is two || e2e_fail "Cut from the popup menu put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_expect_text $'<r>\n  <a></a>\n</r>\n' "the text after Cut from the popup menu"
  e2e_quit
}
case_popup_editor_entries_after_an_arrow_light() { popups_editor_after_an_arrow light; }
case_popup_editor_entries_after_an_arrow_dark() { popups_editor_after_an_arrow dark; }

# The Files window's popup: by the Menu key on the selected file and by a
# right click on another, its Copy URL and Copy Path run.
popups_files_window() {
  mkdir -p "$E2E_HOME/work/tree"
  e2e_file tree/alpha.xml $'<a/>\n'
  e2e_file tree/beta.xml $'<b/>\n'
  E2E_START_FOLDER=tree e2e_start --theme "$1"
  e2e_settle
  # The root, then alpha.xml.
  e2e_keys Home Down
  e2e_set_clipboard "e2e sentinel $RANDOM"
  e2e_keys Menu
  e2e_poll 10 popups_up || e2e_fail "the Menu key showed no popup menu in the Files window"
  popups_click_entry URL "files-menu-key-$1"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "file://$E2E_HOME/work/tree/alpha.xml" ||
    e2e_fail "Copy URL of the Files window put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_set_clipboard "e2e sentinel $RANDOM"
  popups_right_click beta "files-$1" 250
  e2e_poll 10 popups_up || e2e_fail "a right click showed no popup menu in the Files window"
  popups_click_entry Path "files-right-click-$1"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "$E2E_HOME/work/tree/beta.xml" ||
    e2e_fail "Copy Path of the Files window put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_quit
}
case_popup_files_window_light() { popups_files_window light; }
case_popup_files_window_dark() { popups_files_window dark; }

# The Archive window's popup: Copy URL of an entry, by the Menu key and by a
# right click.
popups_archive_window() {
  mkdir -p "$E2E_HOME/work"
  python3 - "$E2E_HOME/work/box.zip" <<'PY' || e2e_fail "the archive could not be made"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("inner.xml", "<a/>")
    z.writestr("other.xml", "<b/>")
PY
  E2E_START_FOLDER=box.zip e2e_start --theme "$1"
  e2e_settle
  e2e_keys Home Down
  e2e_set_clipboard "e2e sentinel $RANDOM"
  e2e_keys Menu
  e2e_poll 10 popups_up || e2e_fail "the Menu key showed no popup menu in the Archive window"
  popups_click_entry URL "archive-menu-key-$1"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "zip:file://$E2E_HOME/work/box.zip/inner.xml" ||
    e2e_fail "Copy URL of the Archive window put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_set_clipboard "e2e sentinel $RANDOM"
  popups_right_click other "archive-$1" 250
  e2e_poll 10 popups_up || e2e_fail "a right click showed no popup menu in the Archive window"
  popups_click_entry URL "archive-right-click-$1"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "zip:file://$E2E_HOME/work/box.zip/other.xml" ||
    e2e_fail "Copy URL of the Archive window put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_quit
}
case_popup_archive_window_light() { popups_archive_window light; }
case_popup_archive_window_dark() { popups_archive_window dark; }

# The Output window's text result: Copy from its popup, by a right click and
# by the Menu key.
popups_output_text() {
  tools_first_transform "$1" text
  e2e_window_size
  e2e_click_at 200 $((HEIGHT - 90))
  e2e_keys ctrl+a
  e2e_set_clipboard "e2e sentinel $RANDOM"
  xdotool mousemove --window "$E2E_WINDOW" 200 $((HEIGHT - 90)) click 3 || e2e_fail "xdotool could not right-click"
  e2e_poll 10 popups_up || e2e_fail "a right click in the Output window's text showed no popup menu"
  popups_click_only_entry "output-right-click-$1"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is 'Counted 2 items' ||
    e2e_fail "Copy of the Output window put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_set_clipboard "e2e sentinel $RANDOM"
  e2e_keys Menu
  e2e_poll 10 popups_up || e2e_fail "the Menu key showed no popup menu in the Output window's text"
  E2E_WINDOW=root e2e_picture "output-menu-key-$1"
  e2e_keys Down Return
  e2e_poll 10 popups_gone || e2e_fail "the popup menu stayed after Copy"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is 'Counted 2 items' ||
    e2e_fail "Copy by the Menu key put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_quit
}
case_popup_output_text_result_light() { popups_output_text light; }
case_popup_output_text_result_dark() { popups_output_text dark; }

# The sample preview of Generate Sample XML: Select All, then Copy, from its
# popup.
popups_sample_preview() {
  e2e_file shelf.xsd '<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="shelf">
    <xs:complexType><xs:sequence><xs:element name="book" type="xs:string"/></xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>'
  e2e_start --theme "$1" shelf.xsd
  # Schema menu, "Generate Sample XML from XML Schema".
  e2e_keys alt+c
  sleep 0.5
  e2e_keys n
  e2e_poll 20 sample_dialog_up || e2e_fail "the command showed no dialog"
  sleep 1.5
  e2e_box_up || e2e_fail "the dialog went"
  local dialog=$E2E_BOX shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-preview-$1.png" x y
  mkdir -p "$E2E_PICTURES"
  import -window root "$shot" || e2e_fail "no picture of the dialog"
  read -r x y <<<"$(e2e_words "$shot" "$(e2e_window_box "$dialog")" |
    awk '$5 ~ /book/ { print $1 + int($3 / 2), $2 + int($4 / 2); exit }')"
  [[ -n $x ]] || e2e_fail "the preview shows no book element"
  e2e_set_clipboard "e2e sentinel $RANDOM"
  xdotool mousemove "$x" "$y" click 3 || e2e_fail "xdotool could not right-click"
  e2e_poll 10 popups_preview_menu_up "$dialog" || e2e_fail "a right click in the preview showed no popup menu"
  popups_click_entry All "preview-select-all-$1"
  xdotool mousemove "$x" "$y" click 3 || e2e_fail "xdotool could not right-click"
  e2e_poll 10 popups_preview_menu_up "$dialog" || e2e_fail "the second right click in the preview showed no popup menu"
  popups_click_entry Copy "preview-copy-$1"
  e2e_poll "$E2E_WAIT" popups_clipboard_holds '<book>' ||
    e2e_fail "Copy of the preview put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  [[ $(e2e_clipboard) == *'<shelf'* ]] || e2e_fail "Select All took not the whole preview: $(e2e_show "$(e2e_clipboard)")"
  e2e_keys Escape
  e2e_poll 10 eval '! sample_dialog_up' || e2e_fail "Escape did not close the dialog"
  e2e_quit
}
case_popup_sample_preview_light() { popups_sample_preview light; }
case_popup_sample_preview_dark() { popups_sample_preview dark; }

# popups_dialog_word DIALOG WORD NAME: POPUP_X, POPUP_Y, the middle of the
# text WORD where the window DIALOG shows it (picture NAME).
popups_dialog_word() {
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-$3.png"
  mkdir -p "$E2E_PICTURES"
  import -window root "$shot" || e2e_fail "no picture of the dialog"
  read -r POPUP_X POPUP_Y <<<"$(e2e_words "$shot" "$(e2e_window_box "$1")" |
    awk -v w="$2" '$5 ~ w { print $1 + int($3 / 2), $2 + int($4 / 2); exit }')"
  [[ -n $POPUP_X ]] || e2e_fail "the dialog shows no $(e2e_show "$2")"
}

# The list of File › Open from Server: its popup by the Menu key on the file
# clicked, and by a right click on another, each entry acting on that file.
popups_server_dialog() {
  mkdir -p "$E2E_HOME/work/srv"
  e2e_file a.xml $'<a/>\n'
  e2e_file srv/alpha.xml $'<alpha/>\n'
  e2e_file srv/beta.xml $'<beta/>\n'
  e2e_start --theme "$1" a.xml
  servers_open_from_server
  e2e_type srv
  e2e_keys Return
  sleep 1
  e2e_box_up || e2e_fail "the dialog went"
  local dialog=$E2E_BOX
  popups_dialog_word "$dialog" alpha "server-list-$1"
  xdotool mousemove "$POPUP_X" "$POPUP_Y" click 1 || e2e_fail "xdotool could not click alpha.xml"
  sleep 0.5
  e2e_set_clipboard "e2e sentinel $RANDOM"
  e2e_keys Menu
  e2e_poll 10 popups_preview_menu_up "$dialog" || e2e_fail "the Menu key showed no popup menu in the dialog's list"
  popups_click_entry URL "server-menu-key-$1"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "file://$E2E_HOME/work/srv/alpha.xml" ||
    e2e_fail "Copy URL of the dialog's list put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_set_clipboard "e2e sentinel $RANDOM"
  popups_dialog_word "$dialog" beta "server-list-again-$1"
  xdotool mousemove "$POPUP_X" "$POPUP_Y" click 3 || e2e_fail "xdotool could not right-click beta.xml"
  e2e_poll 10 popups_preview_menu_up "$dialog" || e2e_fail "a right click showed no popup menu in the dialog's list"
  popups_click_entry Path "server-right-click-$1"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "$E2E_HOME/work/srv/beta.xml" ||
    e2e_fail "Copy Path of the dialog's list put $(e2e_show "$(e2e_clipboard)") on the clipboard"
  e2e_keys Escape
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "Escape did not close the dialog"
  e2e_focus
  e2e_quit
}
case_popup_server_dialog_light() { popups_server_dialog light; }
case_popup_server_dialog_dark() { popups_server_dialog dark; }

# A window of the program besides the main window and DIALOG: the popup over
# a dialog; left in E2E_BOX for popups_click_entry.
popups_preview_menu_up() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $id != "$E2E_WINDOW" && $id != "$1" ]] || continue
    E2E_BOX=$id
    return 0
  done
  return 1
}
popups_clipboard_holds() { [[ $(e2e_clipboard) == *"$1"* ]]; }
