# The find, replace, replace-in-all-documents and go-to-line dialogs, driven
# from the keyboard as a person does: each is a window of its own over the
# main window, closed with Escape.

# Sets FIND_WINDOW to the program's visible window besides the main one.
find_dialog_window() {
  local ids id
  ids=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null) || return 1
  for id in $ids; do
    [[ $id == "$E2E_WINDOW" ]] && continue
    FIND_WINDOW=$id
    return 0
  done
  return 1
}
find_dialog_gone() { ! find_dialog_window; }

# find_open KEYS: presses KEYS and waits for the dialog to take the keys.
find_open() {
  e2e_keys "$@"
  e2e_poll 10 find_dialog_window || e2e_fail "no dialog showed after $*"
  sleep 0.5
}

# find_close: Escape closes the dialog; the main window gets the keys again.
find_close() {
  e2e_keys Escape
  e2e_poll 10 find_dialog_gone || e2e_fail "the dialog stayed after Escape"
  # No window manager gives the main window its focus back.
  e2e_focus
}

# find_picture NAME: the dialog as a person sees it.
find_picture() {
  mkdir -p "$E2E_PICTURES"
  e2e_settle
  import -window "$FIND_WINDOW" "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" 2>/dev/null ||
    printf 'no picture %s\n' "$1" >&2
}

# find_status_reads TEXT: the dialog's status strip, read off its picture,
# holds TEXT.
find_status_reads() {
  local picture="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" height status
  height=$(identify -format '%h' "$picture")
  # Past the coloured square, which reads as a letter.
  status=$(e2e_read "$picture" "10000x40+24+$((height - 40))")
  [[ ${status,,} == *"${2,,}"* ]] || e2e_fail "the status strip reads $(e2e_show "$status"), expected $(e2e_show "$2")"
}

# Ctrl+F, a word and Return select its next match; Return again goes on and,
# past the last, wraps around to the first and says so. Typing then replaces
# the selected match; F3 finds the word again with the dialog closed. The
# history keeps the word in Workspace.xml as its schema declares it.
find_next_and_wrap() {
  e2e_file note.xml $'<a>word one word</a>\n'
  e2e_start --theme "$1" note.xml
  e2e_keys ctrl+Home
  find_open ctrl+f
  e2e_type word
  e2e_keys Return Return
  find_picture found
  find_status_reads found "Text was found"
  e2e_keys Return
  find_picture wrapped
  find_status_reads wrapped "Text was found"
  find_close
  e2e_type X
  e2e_expect_text $'<a>X one word</a>\n' "the text after typing over the match the wrapped search selected"
  # F3 finds the dialog's text again without showing the dialog.
  e2e_keys ctrl+Home F3
  find_dialog_gone || e2e_fail "F3 showed the dialog"
  e2e_type Y
  e2e_expect_text $'<a>X one Y</a>\n' "the text after F3 and typing"
  e2e_quit
  # The workspace the program wrote (the project's).
  local workspace verdict
  workspace=$(find "$E2E_HOME/data" -name Workspace.xml | head -n 1)
  [[ -n $workspace ]] || e2e_fail "no Workspace.xml written"
  verdict=$(xmllint --noout --schema "$(dirname "$E2E_PROGRAM")/Settings/Workspace.xsd" "$workspace" 2>&1) ||
    e2e_fail "Workspace.xml does not match its schema: $verdict"
  [[ $(xmllint --xpath 'string(//*[local-name()="find"]/*[local-name()="find_history"]/*[1])' "$workspace") == word ]] ||
    e2e_fail "the find history in Workspace.xml does not begin with the word searched for"
}
case_find_next_match_and_wrap_light() { find_next_and_wrap light; }
case_find_next_match_and_wrap_dark() { find_next_and_wrap dark; }

# Ctrl+H replaces every match of the active document (F1 there shows its
# help); Ctrl+Shift+H replaces in every open document and counts them all;
# Ctrl+S writes the result.
replace_in_documents() {
  e2e_file a.xml $'<a>old old</a>\n'
  e2e_file b.xml $'<b>old, older</b>\n'
  # b.xml, named last, is in front.
  e2e_start --theme "$1" a.xml b.xml
  find_open ctrl+h
  # F1 opens the search dialogs' help page.
  e2e_keys F1
  e2e_poll 10 eval '(($(e2e_browser_calls) == 1))' || e2e_fail "F1 in the replace dialog started no browser"
  e2e_browser_arguments
  [[ ${BROWSER_ARGUMENTS[0]} == */Help/Help.htm\?command=contents\&topicID=101 ]] ||
    e2e_fail "F1 opened $(e2e_show "${BROWSER_ARGUMENTS[0]}")"
  e2e_type older
  # The label's mnemonic takes the keys to the replacement box.
  e2e_keys alt+e
  e2e_type elder
  e2e_keys alt+a
  find_picture replaced
  find_status_reads replaced "One item was replaced"
  find_close
  e2e_expect_text $'<b>old, elder</b>\n' "b.xml after Replace All in the replace dialog"

  find_open ctrl+shift+h
  e2e_type old
  e2e_keys Tab
  e2e_type new
  e2e_keys Return
  find_picture replaced-in-all
  find_status_reads replaced-in-all "3 items were replaced"
  find_close
  e2e_expect_text $'<b>new, elder</b>\n' "b.xml after replacing in all open documents"
  e2e_keys ctrl+s
  e2e_poll 5 eval '[[ $(cat "$E2E_HOME/work/b.xml") == "<b>new, elder</b>" ]]' ||
    e2e_fail "b.xml holds $(e2e_show "$(cat "$E2E_HOME/work/b.xml")") after Ctrl+S"
  e2e_keys ctrl+Tab
  e2e_settle
  e2e_expect_text $'<a>new new</a>\n' "a.xml after replacing in all open documents"
  e2e_quit
}
case_replace_in_documents_light() { replace_in_documents light; }
case_replace_in_documents_dark() { replace_in_documents dark; }

# Ctrl+G, a line number and Return put the caret at the start of that line.
case_go_to_line() {
  e2e_file rows.txt "$(e2e_lines 5)"
  e2e_start rows.txt
  find_open ctrl+g
  e2e_type 3x
  find_picture dialog
  e2e_keys Return
  e2e_poll 10 find_dialog_gone || e2e_fail "the dialog stayed after Return"
  e2e_focus
  e2e_type X
  e2e_text
  [[ $(sed -n 3p <<<"$E2E_TEXT") == 'Xrow 3' ]] || e2e_fail "line 3 reads $(e2e_show "$(sed -n 3p <<<"$E2E_TEXT")")"
  e2e_quit
}

# With the Outline docked beside an XHTML page (opened by its key, which
# gives it the keys), Ctrl+F, a word, Return and Escape give the keys to the
# editor that was searched: Z typed then replaces the match there.
find_gives_the_focus_back_to_the_editor() {
  e2e_file page.html $'<?xml version="1.0"?>\n<html xmlns="http://www.w3.org/1999/xhtml">\n<head><title>t</title></head>\n<body><p>one more line</p></body>\n</html>\n'
  e2e_start --theme "$1" page.html
  e2e_keys ctrl+alt+o
  e2e_poll 15 views_outline_reads "outline" "html" ||
    e2e_fail "the Outline did not show (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/outline.txt"))"
  # The Outline, just opened, has the keys; Ctrl+F searches the page.
  find_open ctrl+f
  e2e_type more
  e2e_keys Return
  find_picture found
  find_status_reads found "Text was found"
  find_close
  e2e_type Z
  e2e_settle
  e2e_picture typed
  e2e_expect_text $'<?xml version="1.0"?>\n<html xmlns="http://www.w3.org/1999/xhtml">\n<head><title>t</title></head>\n<body><p>one Z line</p></body>\n</html>\n' \
    "the page after Find, Escape and Z with the Outline docked"
  e2e_quit
}
case_find_gives_the_focus_back_to_the_editor_light() { find_gives_the_focus_back_to_the_editor light; }
case_find_gives_the_focus_back_to_the_editor_dark() { find_gives_the_focus_back_to_the_editor dark; }
