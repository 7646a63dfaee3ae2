# The clipboard between the editor and another X client (xclip). On Linux the
# clipboard's text has LF line ends; a paste takes CR LF, CR and LF.

case_copy_to_another_client() {
  e2e_file a.txt $'one\ntwo\nthree\n'
  e2e_start a.txt
  e2e_keys ctrl+Home shift+Down shift+Down
  e2e_copy ctrl+c
  e2e_expect_equal $'one\ntwo\n' "$E2E_TEXT" "Ctrl+C of two lines, read by xclip"
  e2e_expect_text $'one\ntwo\nthree\n' "the text after the copy"
  e2e_quit
}

case_cut_to_another_client() {
  e2e_file a.txt $'one\ntwo\nthree\n'
  e2e_start a.txt
  e2e_keys ctrl+Home Down shift+Down shift+End
  e2e_copy ctrl+x
  e2e_expect_equal $'two\nthree' "$E2E_TEXT" "Ctrl+X of two lines, read by xclip"
  e2e_expect_text $'one\n\n' "the text after the cut"
  e2e_quit
}

case_paste_from_another_client() {
  e2e_file a.txt $'one\ntwo\n'
  e2e_start a.txt
  e2e_set_clipboard $'pasted é𝄞\nline '
  e2e_keys ctrl+Home Down
  e2e_paste
  e2e_expect_text $'one\npasted é𝄞\nline two\n' "Ctrl+V at the start of line 2"
  # Reading the text back put it on the clipboard.
  e2e_set_clipboard $'pasted é𝄞\nline '
  e2e_keys ctrl+Home shift+End
  e2e_paste
  e2e_expect_text $'pasted é𝄞\nline \npasted é𝄞\nline two\n' "Ctrl+V over the selected first line"
  e2e_set_clipboard $'A\r\nB\rC\n'
  e2e_keys ctrl+End
  e2e_paste
  e2e_expect_text $'pasted é𝄞\nline \npasted é𝄞\nline two\nA\nB\nC\n' "Ctrl+V of CR LF, CR and LF line ends"
  e2e_quit
}

# A clipboard that holds no text: Ctrl+V changes nothing, not even the
# selection it would have replaced.
case_paste_with_only_an_image_changes_nothing() {
  e2e_file a.txt $'one\ntwo\n'
  e2e_start a.txt
  e2e_set_clipboard_image
  e2e_keys ctrl+Home shift+End
  e2e_paste
  e2e_keys ctrl+End
  e2e_paste
  e2e_expect_text $'one\ntwo\n' "Ctrl+V with only an image on the clipboard"
  e2e_quit
}

# The program remembers whether the clipboard holds text until the clipboard
# says it changed: after an image, text that another client then offers is
# pasted, and the toolbar's Paste shows enabled again (a picture in each
# theme, taken before the paste).
paste_follows_another_client_taking_the_clipboard() {
  e2e_file a.txt $'one\n'
  e2e_start --theme "$1" a.txt
  e2e_set_clipboard_image
  e2e_keys ctrl+End
  e2e_paste
  e2e_expect_text $'one\n' "Ctrl+V with only an image on the clipboard"
  e2e_set_clipboard 'from another client'
  e2e_settle
  e2e_picture "$1"
  e2e_keys ctrl+End
  e2e_paste
  e2e_expect_text $'one\nfrom another client' "Ctrl+V once another client offers text"
  e2e_quit
}
case_paste_follows_another_client_taking_the_clipboard_light() { paste_follows_another_client_taking_the_clipboard light; }
case_paste_follows_another_client_taking_the_clipboard_dark() { paste_follows_another_client_taking_the_clipboard dark; }

# The tab's popup menu, filled with the main window's commands when it first
# opens: a right click on the tab shows it, its last entry copies the
# document's URL, and a second opening shows the same entries once.
clipboard_tab_popup_copy() {
  e2e_file a.txt $'one\ntwo\n'
  e2e_start --theme "$1" a.txt
  local time
  for time in first second; do
    e2e_set_clipboard "e2e sentinel $RANDOM$RANDOM"
    E2E_WINDOWS_BEFORE=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l)
    xdotool mousemove --window "$E2E_WINDOW" 40 71 click 3 || e2e_fail "xdotool could not right-click"
    e2e_poll 5 clipboard_popup_open || e2e_fail "a right click on the tab showed no popup menu ($time time)"
    [[ $time == first ]] && E2E_WINDOW=root e2e_picture menu
    e2e_keys Up Return
    e2e_poll "$E2E_WAIT" e2e_clipboard_is "file://$E2E_HOME/work/a.txt" ||
      e2e_fail "the tab's Copy URL put $(e2e_show "$(e2e_clipboard)") on the clipboard ($time time)"
  done
  e2e_quit
}
clipboard_popup_open() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > E2E_WINDOWS_BEFORE)); }

case_tab_popup_copies_the_url_light() { clipboard_tab_popup_copy light; }
case_tab_popup_copies_the_url_dark() { clipboard_tab_popup_copy dark; }

# A line's text dragged with the mouse a few lines down, as a person moves
# text: the press inside the selection starts the drag once the pointer has
# gone far enough, and the drop moves the text there. Every line is long, so
# the middle of the window lies in text wherever the view stands.
case_dragging_the_selection_moves_it() {
  local long i text=
  long=$(printf 'x%.0s' {1..200})
  for ((i = 0; i < 200; ++i)); do text+="$long"$'\n'; done
  e2e_file a.txt "$text"
  e2e_start a.txt
  e2e_click
  e2e_keys Home shift+End
  local x=$((WIDTH / 2)) y=$((HEIGHT / 2))
  # Later than a double click would be.
  sleep 0.7
  xdotool mousemove --window "$E2E_WINDOW" "$x" "$y" mousedown 1 || e2e_fail "xdotool could not press the button"
  for ((i = 1; i <= 10; ++i)); do
    xdotool mousemove --window "$E2E_WINDOW" "$x" $((y + 5 * i)) || e2e_fail "xdotool could not move the mouse"
    sleep 0.05
  done
  e2e_picture drag-during
  xdotool mouseup 1 || e2e_fail "xdotool could not let the button go"
  E2E_LAST_CLICK=$(e2e_now_us)
  e2e_text
  local empty doubled
  empty=$(grep -c '^$' <<<"${E2E_TEXT%$'\n'}" || true)
  doubled=$(grep -c "^$long$long\$" <<<"$E2E_TEXT" || true)
  [[ $empty == 1 && $doubled == 1 ]] ||
    e2e_fail "after the drag: $empty empty lines and $doubled of twice the length, expected one of each; line lengths: $(awk "{print length}" <<<"$E2E_TEXT" | sort -n | uniq -c | tr "\n" " ")"
  e2e_quit
}
