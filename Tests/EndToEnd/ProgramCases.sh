# The program's own shortcuts while the editor has the focus.

case_ctrl_q_in_the_editor_ends_the_program() {
  e2e_file a.txt $'text\n'
  e2e_start a.txt
  e2e_keys ctrl+q
  e2e_expect_exit 0 "after Ctrl+Q in the editor"
}

# Three documents named on the command line open as three tabs of the first
# editor group, the last one active; the caption names it. A picture in each
# theme.
three_documents_open_as_tabs() {
  local f
  for f in a.xml b.xml c.xml; do e2e_file "$f" $'<same/>\n'; done
  e2e_start --theme "$1" a.xml b.xml c.xml
  e2e_expect_equal "c.xml - Tarnwick" "$(xdotool getwindowname "$E2E_WINDOW")" "the caption"
  e2e_settle
  e2e_picture "$1"
  e2e_quit
}
case_three_documents_open_as_tabs_light() { three_documents_open_as_tabs light; }
case_three_documents_open_as_tabs_dark() { three_documents_open_as_tabs dark; }

# A second "tarnwick b.xml", as a desktop's file association starts it while
# the program runs: b.xml opens in the running program, in front, and the
# second start ends at once without a window of its own.
second_start_hands_the_document_over() {
  e2e_file a.xml $'<a>first</a>\n'
  e2e_file b.xml $'<b>handed over</b>\n'
  e2e_start --theme "$1" a.xml
  local status=0
  env HOME="$E2E_HOME/home" XDG_DATA_HOME="$E2E_HOME/data" XDG_CONFIG_HOME="$E2E_HOME/config" \
    XDG_CACHE_HOME="$E2E_HOME/cache" XDG_RUNTIME_DIR="$E2E_HOME/run" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_HOME/run/no-bus" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    timeout 60 "$E2E_PROGRAM" "$E2E_HOME/work/b.xml" >"$E2E_CASE_DIR/second.stdout" \
    2>"$E2E_CASE_DIR/second.stderr" || status=$?
  ((status == 0)) || e2e_fail "the second start ended with status $status (see $E2E_CASE_DIR/second.stderr)"
  e2e_poll 10 program_caption_is "b.xml - Tarnwick" ||
    e2e_fail "b.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_click
  e2e_expect_text $'<b>handed over</b>\n.' "the editor after the hand-over" strip
  e2e_settle
  e2e_picture "$1"
  e2e_quit
}
program_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }
case_second_start_hands_the_document_over_light() { second_start_hands_the_document_over light; }
case_second_start_hands_the_document_over_dark() { second_start_hands_the_document_over dark; }

# A second start with a document the running program cannot read as it says
# (its declaration names an unknown encoding): the hand-over ends at once, the
# running program names the encoding in a box of its own, and after OK the
# document is open, read as UTF-8, so that the declaration can be mended; no
# second main window comes up and nothing crashes.
second_start_hands_over_a_document_that_cannot_be_read() {
  e2e_file a.xml $'<a>first</a>\n'
  e2e_file badenc.xml $'<?xml version="1.0" encoding="x-no-such-encoding"?>\n<b/>\n'
  e2e_start --theme "$1" a.xml
  local status=0
  env HOME="$E2E_HOME/home" XDG_DATA_HOME="$E2E_HOME/data" XDG_CONFIG_HOME="$E2E_HOME/config" \
    XDG_CACHE_HOME="$E2E_HOME/cache" XDG_RUNTIME_DIR="$E2E_HOME/run" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_HOME/run/no-bus" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    TARNWICK_TEST_CLOSE=stdin timeout 15 "$E2E_PROGRAM" "$E2E_HOME/work/badenc.xml" </dev/null \
    >"$E2E_CASE_DIR/second.stdout" 2>"$E2E_CASE_DIR/second.stderr" || status=$?
  ((status == 0)) ||
    e2e_fail "the second start did not end at once: status $status (see $E2E_CASE_DIR/second.stderr)"
  grep -q 'Tarnwick handed over 1' "$E2E_CASE_DIR/second.stderr" ||
    e2e_fail "the second start did not hand the document over (see $E2E_CASE_DIR/second.stderr)"
  ! grep -q 'Tarnwick running' "$E2E_CASE_DIR/second.stderr" || e2e_fail "the second start opened a window of its own"
  e2e_poll 10 e2e_box_up || e2e_fail "the running program showed no error for badenc.xml"
  e2e_settle
  e2e_read_box "error-$1"
  [[ $E2E_BOX_TEXT == *badenc.xml* || $E2E_BOX_TEXT == *encoding* || $E2E_BOX_TEXT == *no-such* ]] ||
    e2e_fail "the box does not say what went wrong: $E2E_BOX_TEXT"
  xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || true
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "OK did not close the error box"
  sleep 1
  e2e_is_running || e2e_fail "the program ended after OK on the error box"
  e2e_focus
  e2e_click
  e2e_expect_text $'<?xml version="1.0" encoding="x-no-such-encoding"?>\n<b/>\n.' \
    "the editor after the hand-over of badenc.xml" strip
  e2e_quit
}
case_second_start_hands_over_a_document_that_cannot_be_read_light() {
  second_start_hands_over_a_document_that_cannot_be_read light
}
case_second_start_hands_over_a_document_that_cannot_be_read_dark() {
  second_start_hands_over_a_document_that_cannot_be_read dark
}

# A document bound to a RELAX NG schema whose entities expand without end
# ("billion laughs") is validated by Jing as it opens; the run stops at the
# entity limit, so SIGTERM a moment later ends the program as usual instead
# of leaving it burning a core.
case_sigterm_ends_the_program_after_a_run_over_runaway_entities() {
  e2e_file laughs.rng '<grammar xmlns="http://relaxng.org/ns/structure/1.0"><start><element name="lolz"><text/></element></start></grammar>
'
  local entities='<!ENTITY lol "lol">' i
  for i in 1 2 3 4 5 6 7 8 9; do
    local previous="lol$((i - 1))"
    ((i == 1)) && previous=lol
    entities+=$'\n'"<!ENTITY lol$i \"$(printf "&$previous;%.0s" {1..10})\">"
  done
  e2e_file laughs.xml '<?xml version="1.0"?>
<?xml-model href="laughs.rng" schematypens="http://relaxng.org/ns/structure/1.0"?>
<!DOCTYPE lolz ['"$entities"'
]>
<lolz>&lol9;</lolz>
'
  e2e_start laughs.xml
  sleep 8
  kill -TERM "$E2E_PID"
  e2e_expect_exit 0 "after SIGTERM"
}

# A new document typed into and never saved, when a signal ends the program:
# the next start offers the copy kept of it, and Yes brings the text back as a
# modified untitled document.
program_restores_an_unsaved_untitled_document() {
  e2e_start --theme "$1"
  e2e_keys ctrl+n
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == Untitled* ]]' ||
    e2e_fail "Ctrl+N opened no new document"
  e2e_settle
  e2e_keys ctrl+a
  e2e_type 'kept words'
  e2e_settle
  kill -TERM "$E2E_PID"
  e2e_expect_exit 0 "after SIGTERM"
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  E2E_START_MAY_ASK=1 e2e_start --theme "$1"
  e2e_poll 10 e2e_box_up || e2e_fail "the next start offered no copy"
  e2e_read_box offer
  [[ $E2E_BOX_TEXT == *"restore"* ]] || e2e_fail "the offer does not ask to restore (read: $E2E_BOX_TEXT)"
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" || e2e_fail "the offer did not take the focus"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the offer stayed after Return"
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == Untitled* ]]' ||
    e2e_fail "Yes brought no document back (caption: $(xdotool getwindowname "$E2E_WINDOW"))"
  e2e_focus
  e2e_settle
  e2e_picture restored
  e2e_expect_text 'kept words' "the restored document"
  e2e_quit
}
case_program_restores_an_unsaved_untitled_document_light() { program_restores_an_unsaved_untitled_document light; }
case_program_restores_an_unsaved_untitled_document_dark() { program_restores_an_unsaved_untitled_document dark; }

# A start refused for its command line ("The URL is not valid") shows why in
# a box and ends with it; SIGTERM while the box is up ends the process too,
# as a desktop's or a script's timeout sends it.
case_sigterm_ends_a_start_refused_for_its_command_line() {
  e2e_prepare Light
  env "${E2E_ENV[@]}" "$E2E_PROGRAM" 'bad:x' </dev/null >"$E2E_CASE_DIR/tarnwick.stdout" \
    2>"$E2E_CASE_DIR/tarnwick.stderr" &
  E2E_PID=$!
  e2e_poll "$E2E_WAIT" e2e_find_window || e2e_fail "the refused start showed no box"
  E2E_BOX=$E2E_WINDOW
  e2e_read_box refused
  [[ $E2E_BOX_TEXT == *'not valid'* ]] || e2e_fail "the box does not say that the URL is not valid: $E2E_BOX_TEXT"
  kill -TERM "$E2E_PID"
  e2e_poll 10 e2e_ended || e2e_fail "the refused start was still running 10 s after SIGTERM"
  wait "$E2E_PID" 2>/dev/null || true
  E2E_PID=
}
