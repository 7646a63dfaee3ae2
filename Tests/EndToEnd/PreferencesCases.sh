# The Preferences menu's dialogs as a person uses them: each opens from the
# menu with its keys, shows what the preferences hold, keeps what OK sets
# (in the running program and in Preferences.xml after the program ends)
# and drops what Escape leaves. Pictures of the dialogs in each theme.

# prefs_dialog TITLE: waits until the dialog titled TITLE shows and holds
# the input focus (keys sent before would be lost) and sets E2E_DIALOG to its
# window.
prefs_dialog() {
  local title=$1
  prefs_dialog_shown() { e2e_has_focus_named "$title" && E2E_DIALOG=$E2E_FOCUSED; }
  e2e_poll 10 prefs_dialog_shown || e2e_fail "the dialog $title did not show with the focus"
  e2e_settle
}

prefs_dialog_gone() { ! xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1; }

# prefs_menu KEY TITLE: Preferences → the entry with the accelerator KEY, and
# waits for its dialog.
prefs_menu() {
  e2e_keys alt+n
  e2e_settle
  e2e_keys "$1"
  prefs_dialog "$2"
}

# prefs_dialog_picture NAME: the dialog alone, as a person sees it.
prefs_dialog_picture() {
  (E2E_WINDOW=$E2E_DIALOG && e2e_picture "$1")
}

# prefs_close KEY TITLE: closes the dialog with KEY (Escape), or with a
# click on its OK button (OK), which sits left of Cancel in its bottom right
# corner.
prefs_close() {
  if [[ $1 == OK ]]; then
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$E2E_DIALOG" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$E2E_DIALOG" $((WIDTH - 131)) $((HEIGHT - 24)) click 1 || e2e_fail "xdotool could not click OK"
  else
    e2e_keys "$1"
  fi
  e2e_poll 10 prefs_dialog_gone "$2" || e2e_fail "$1 did not close the dialog $2"
  e2e_settle
}

# prefs_setting NAME: the text of the element NAME in the Preferences.xml
# the program left behind.
prefs_setting() {
  sed -n "s|.*<$1>\(.*\)</$1>.*|\1|p" "$E2E_HOME/data/Tarnwick 22/Settings/Preferences.xml" | head -1
}

# Folding off at the start: the gutter has no boxes. Preferences → Editor,
# Alt+F checks Folding, Enter is OK: the boxes are there and fold.
options_editor_turns_folding_on() {
  folding_document
  E2E_PREFERENCES_SED='s|<folding>true</folding>|<folding>false</folding>|' e2e_start --theme "$1" a.xml
  if (e2e_fold_markers) 2>/dev/null; then
    e2e_fail "folding boxes showed while folding was off"
  fi
  prefs_menu d "Editor Preferences"
  e2e_keys alt+f
  e2e_settle
  prefs_dialog_picture "editor-$1"
  prefs_close OK "Editor Preferences"
  fold_with_the_mouse
  e2e_expect_equal true "$(prefs_setting folding)" "folding in Preferences.xml"
}
case_options_editor_turns_folding_on_light() { options_editor_turns_folding_on light; }
case_options_editor_turns_folding_on_dark() { options_editor_turns_folding_on dark; }

# General: Reopen files cleared; Workspace: Status bar cleared; XPath
# evaluation: OK takes the factory settings, refuses a prefix that is no
# name, then takes one; Editor: Folding cleared
# but Escape. OK is clicked: Enter on a focused check box presses no button. What OK set is in Preferences.xml after the end.
options_dialogs_keep_what_ok_sets() {
  e2e_start --theme "$1"
  prefs_menu g "General Preferences"
  e2e_keys alt+r
  e2e_settle
  prefs_dialog_picture "general-$1"
  prefs_close OK "General Preferences"

  prefs_menu w "Workspace Preferences"
  e2e_keys alt+s
  e2e_settle
  prefs_dialog_picture "workspace-$1"
  prefs_close OK "Workspace Preferences"

  # The factory prefix is empty, which is a setting of its own: OK takes
  # it as it is.
  prefs_menu p "XPath Evaluation Preferences"
  prefs_dialog_picture "xpath-empty-$1"
  prefs_close OK "XPath Evaluation Preferences"
  # A prefix no query could write ("1 d") leaves OK disabled, a click on it
  # does nothing; "d" is taken.
  prefs_menu p "XPath Evaluation Preferences"
  eval "$(xdotool getwindowgeometry --shell "$E2E_DIALOG" | grep -E '^(WIDTH|HEIGHT)=')"
  # A click into the edit, the last row above the buttons.
  xdotool mousemove --window "$E2E_DIALOG" $((WIDTH / 2)) $((HEIGHT - 55)) click 1
  e2e_settle
  e2e_type '1 d'
  e2e_settle
  prefs_dialog_picture "xpath-refused-$1"
  xdotool mousemove --window "$E2E_DIALOG" $((WIDTH - 131)) $((HEIGHT - 24)) click 1
  e2e_settle
  prefs_dialog_gone "XPath Evaluation Preferences" && e2e_fail "OK took the prefix \"1 d\""
  e2e_keys ctrl+a
  e2e_type d
  e2e_settle
  prefs_dialog_picture "xpath-$1"
  prefs_close OK "XPath Evaluation Preferences"

  prefs_menu d "Editor Preferences"
  e2e_keys alt+f
  prefs_close Escape "Editor Preferences"
  e2e_picture "after-$1"
  e2e_quit
  e2e_expect_equal false "$(prefs_setting reopen_files)" "reopen_files in Preferences.xml"
  e2e_expect_equal false "$(prefs_setting status_bar_visible)" "status_bar_visible in Preferences.xml"
  e2e_expect_equal true "$(prefs_setting toolbar_visible)" "toolbar_visible in Preferences.xml"
  e2e_expect_equal d "$(prefs_setting prefix_default_namespace)" "prefix_default_namespace in Preferences.xml"
  e2e_expect_equal true "$(prefs_setting folding)" "folding in Preferences.xml after Escape"
}
case_options_dialogs_keep_what_ok_sets_light() { options_dialogs_keep_what_ok_sets light; }
case_options_dialogs_keep_what_ok_sets_dark() { options_dialogs_keep_what_ok_sets dark; }

# The other dialogs of the menu open with their keys, show their controls
# filled and close with Escape, leaving the preferences as they were.
options_other_dialogs_open_and_escape() {
  e2e_file a.xml $'<a>\n  <b/>\n</a>\n'
  e2e_start --theme "$1" a.xml
  local before="$E2E_HOME/preferences-before.xml"
  cp "$E2E_HOME/data/Tarnwick 22/Settings/Preferences.xml" "$before"
  local row key title name
  for row in "i:Indentation Preferences:indentation" "x:XML Completion Preferences:completion" \
    "v:XML Validation Preferences:validation" "s:XSLT Transformation Preferences:xslt" \
    "a:Language Preferences:language"; do
    IFS=: read -r key title name <<<"$row"
    prefs_menu "$key" "$title"
    prefs_dialog_picture "$name-$1"
    prefs_close Escape "$title"
  done
  cmp -s "$before" "$E2E_HOME/data/Tarnwick 22/Settings/Preferences.xml" ||
    e2e_fail "Escape changed Preferences.xml while the program ran"
  e2e_quit
}
case_options_other_dialogs_open_and_escape_light() { options_other_dialogs_open_and_escape light; }
case_options_other_dialogs_open_and_escape_dark() { options_other_dialogs_open_and_escape dark; }

# prefs_language_choose TITLE [KEYS]: in the Language dialog titled TITLE the
# list takes a click and opens with Down on the entry after the chosen one;
# KEYS move in it; the first Return takes the entry and closes the list only,
# the dialog stays with the entry shown; the second Return is OK. The box
# that asks for a restart goes with Return.
prefs_language_choose() {
  local title=$1 WIDTH HEIGHT
  shift
  eval "$(xdotool getwindowgeometry --shell "$E2E_DIALOG" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$E2E_DIALOG" $((WIDTH / 2)) 45 click 1
  E2E_LAST_CLICK=$(e2e_now_us)
  e2e_settle
  e2e_keys Down "$@"
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "list-$*")
  e2e_keys Return
  e2e_settle
  prefs_dialog_gone "$title" && e2e_fail "Return on the open list closed the Language dialog"
  prefs_dialog_picture "list-closed-$*"
  e2e_keys Return
  e2e_poll 10 prefs_dialog_gone "$title" || e2e_fail "OK did not close the Language dialog"
  e2e_poll 10 e2e_box_up || e2e_fail "choosing a language asked for no restart"
  (E2E_WINDOW=root && e2e_picture "restart-box-$*")
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "Return did not close the box about the restart"
}

# prefs_restart THEME [SETTING VALUE]: the program ends (SETTING, when given,
# is VALUE in the Preferences.xml it left) and starts again on a.xml.
prefs_restart() {
  e2e_quit
  [[ -z ${2:-} ]] || e2e_expect_equal "$3" "$(prefs_setting "$2")" "$2 in Preferences.xml after the end"
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start --theme "$1" a.xml
  e2e_settle
  e2e_window_size
}

# PREFS_WORDS: the words read in the lower part of the window of picture
# $1: the message bar, the Errors window's columns, the status bar.
prefs_lower_words() {
  e2e_picture "$1"
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png"
  PREFS_WORDS=$( (e2e_read "$shot" "${WIDTH}x90+0+$((HEIGHT - 260))" && e2e_read "$shot" "${WIDTH}x26+0+$((HEIGHT - 26))") |
    tr '\n' ' ')
}

# Options › Language lists the built-in English beside German. German
# chosen, the next start shows the message bar, the Errors window's columns
# and the status bar in German, and its menus open by their German access
# keys: Alt+D the Datei menu, Alt+E and E the Editor dialog, where Alt+E
# clears Einrückungslinien zeigen (pictures), Alt+E and S the Language
# dialog, in German too; English chosen again from there, the start after that is
# English again.
language_goes_to_german_and_back() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  e2e_window_size
  prefs_menu a "Language Preferences"
  prefs_dialog_picture "languages-$1"
  prefs_language_choose "Language Preferences"
  prefs_restart "$1"
  prefs_lower_words "german-$1"
  local word
  for word in wohlgeformt Meldungen Prozessor Einf Tabulator XML-Datei; do
    [[ $PREFS_WORDS == *"$word"* ]] || e2e_fail "the German window does not read \"$word\": $PREFS_WORDS"
  done
  e2e_keys alt+d
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "german-menu-$1")
  local menu X Y
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y)=')"
  menu=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-german-menu-$1.png" "280x420+$X+$((Y + 20))" | tr '\n' ' ')
  for word in Neu Speichern Beenden; do
    [[ $menu == *"$word"* ]] || e2e_fail "Alt+D opened no menu Datei that reads \"$word\": $menu"
  done
  e2e_keys Escape
  e2e_settle
  e2e_keys alt+e
  e2e_settle
  e2e_keys e
  prefs_dialog "Editoreinstellungen"
  # Its own key: Alt+E is Einrückungslinien zeigen (Show &indent guides).
  e2e_keys alt+e
  e2e_settle
  prefs_dialog_picture "editor-german-$1"
  prefs_close OK "Editoreinstellungen"
  e2e_keys alt+e
  e2e_settle
  e2e_keys s
  prefs_dialog "Spracheinstellungen"
  prefs_dialog_picture "languages-german-$1"
  prefs_language_choose "Spracheinstellungen" Up
  prefs_restart "$1" indent_guides false
  prefs_lower_words "english-$1"
  for word in well-formed Messages Processor Insert; do
    [[ $PREFS_WORDS == *"$word"* ]] || e2e_fail "the window back in English does not read \"$word\": $PREFS_WORDS"
  done
  e2e_quit
}
case_language_goes_to_german_and_back_light() { language_goes_to_german_and_back light; }
case_language_goes_to_german_and_back_dark() { language_goes_to_german_and_back dark; }

# German chosen, the next start's File menu names the shortcuts' keys in
# German (Strg+O, Strg+Umschalt+O) and the program's templates by their
# German names (XML-Katalog), and Ctrl+O opens a file dialog whose own
# texts are German too (Suchen in, Dateiname, Dateien des Typs, Abbrechen).
german_file_dialog_and_key_names() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  e2e_window_size
  prefs_menu a "Language Preferences"
  prefs_language_choose "Language Preferences"
  prefs_restart "$1"
  e2e_keys alt+d
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "german-file-menu-$1")
  local X Y menu word
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y)=')"
  menu=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-german-file-menu-$1.png" "400x420+$X+$((Y + 20))" | tr '\n' ' ')
  for word in Strg+O Strg+S Strg+Umschalt+O; do
    [[ $menu == *"$word"* ]] || e2e_fail "the German File menu does not read \"$word\": $menu"
  done
  [[ $menu != *Ctrl* && $menu != *Shift* ]] || e2e_fail "the German File menu names keys in English: $menu"
  # Neu aus Vorlagen, two down from the first entry (lit as the menu opens):
  # the program's templates by their German names.
  e2e_keys Down Down Right
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "german-templates-$1")
  menu=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-german-templates-$1.png" "700x200+$X+$((Y + 20))" | tr '\n' ' ')
  [[ $menu == *XML-Katalog* ]] || e2e_fail "Neu aus Vorlagen does not read \"XML-Katalog\": $menu"
  [[ $menu != *"XML Catalog"* ]] || e2e_fail "Neu aus Vorlagen names a template in English: $menu"
  e2e_keys Escape Escape
  e2e_settle
  e2e_keys ctrl+o
  e2e_poll 10 e2e_box_up || e2e_fail "Strg+O showed no file dialog"
  sleep 1
  e2e_read_box "german-open-$1"
  # The reader loses a word of the dark dialog now and then: three of the
  # four German texts, and none of the English ones.
  local read=0 word
  for word in "Suchen in" Dateiname "Dateien des Typs" Abbrechen; do
    [[ $E2E_BOX_TEXT != *"$word"* ]] || read=$((read + 1))
  done
  ((read >= 3)) || e2e_fail "the file dialog does not read German: $E2E_BOX_TEXT"
  e2e_box_lacks "the German file dialog" "Look in" "File name" "Files of type" Cancel
  e2e_keys Escape
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "Escape did not close the file dialog"
  e2e_quit
}
case_german_file_dialog_and_key_names_light() { german_file_dialog_and_key_names light; }
case_german_file_dialog_and_key_names_dark() { german_file_dialog_and_key_names dark; }

# german_lists_read PICTURE WORD...: true when the dialog E2E_BOX, read in a
# picture named PICTURE, holds every WORD (blanks dropped, as the reader
# puts them in and leaves them out now and then); what it read is left in
# E2E_BOX_TEXT.
german_lists_read() {
  local picture=$1 word
  shift
  e2e_read_box "$picture"
  for word in "$@"; do
    [[ ${E2E_BOX_TEXT// /} == *"${word// /}"* ]] || return 1
  done
}

# German chosen, the next start's file lists speak German: Strg+O opens a
# dialog that lists a 173-byte XML file as "173 Bytes", "XML-Dokument",
# "31.12.26 20:09" and a folder as "Verzeichnis" (Qt's word); Datei › Vom
# Server öffnen lists them, in its Details view (Ansicht › Details), with
# the same date and file type, the folder as "Ordner" and a German digit
# group ("1.270 KB").
german_file_lists() {
  e2e_file a.xml $'<a/>\n'
  e2e_file notes.xml "<notes>$(head -c 158 /dev/zero | tr '\0' n)</notes>"
  e2e_file big.xml "$(head -c 1300000 /dev/zero | tr '\0' x)"
  mkdir -p "$E2E_HOME/work/sub"
  touch -d '2026-12-31 20:09' "$E2E_HOME/work/notes.xml" "$E2E_HOME/work/big.xml" "$E2E_HOME/work/sub"
  e2e_start --theme "$1" a.xml
  e2e_window_size
  prefs_menu a "Language Preferences"
  prefs_language_choose "Language Preferences"
  prefs_restart "$1"
  e2e_keys ctrl+o
  e2e_poll 10 e2e_box_up || e2e_fail "Strg+O showed no file dialog"
  e2e_poll 10 german_lists_read "german-open-list-$1" "173 Bytes" XML-Dokument "31.12.26 20:09" Verzeichnis ||
    e2e_fail "the file dialog's list does not read German sizes, types and dates: $E2E_BOX_TEXT"
  e2e_box_lacks "the German file dialog's list" bytes "XML document" "Dec 2026"
  e2e_keys Escape
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "Escape did not close the file dialog"
  e2e_keys alt+d
  sleep 0.5
  e2e_keys r
  e2e_poll 10 e2e_box_up || e2e_fail "Datei › Vom Server öffnen showed no dialog"
  sleep 1
  # Ansicht › Details: the button right of the folder path.
  e2e_box_words "german-server-$1"
  e2e_word_at Ansicht
  xdotool mousemove $E2E_AT click 1
  E2E_LAST_CLICK=$(e2e_now_us)
  sleep 1
  e2e_keys d
  # Size is the last column, beyond the dialog's first width: made wider,
  # as a person would, the list shows it.
  xdotool windowsize "$E2E_BOX" 1000 500 || e2e_fail "xdotool could not widen the server dialog"
  sleep 1
  e2e_poll 10 german_lists_read "german-server-list-$1" "1.270 KB" XML-Dokument "31.12.26 20:09" Ordner ||
    e2e_fail "the server dialog's list does not read German sizes, types and dates: $E2E_BOX_TEXT"
  e2e_box_lacks "the German server dialog's list" "XML document" "Dec 2026" "1,270"
  e2e_keys Escape
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "Escape did not close the server dialog"
  e2e_quit
}
case_german_file_lists_light() { german_file_lists light; }
case_german_file_lists_dark() { german_file_lists dark; }
