# The program ended while a box of a document command is open: SIGTERM (what
# a log-out sends) and Ctrl+Q pressed in the box. Either ends in the orderly
# close with status 0: the box is cancelled and its command returns first.
# After SIGTERM the typed document is kept as a recovery copy; after Ctrl+Q
# the usual question about it comes, answered No.
#
# One row per command: name, document text, the keys that open its box.
modal_end_rows=(
  "format_not_well_formed|<r><a></r>|ctrl+m"
  "close_question|<r/>|ctrl+w"
  "reload_question|<r/>|F5"
  "go_to_line|<r/>|ctrl+g"
  "find_text|<r/>|ctrl+f"
  "replace_text|<r/>|ctrl+h"
  "save_as|<r/>|ctrl+shift+s"
  "print|<r/>|ctrl+p"
  "surround_with_element_tags|<r/>|shift+alt+e"
  "rename_all_elements|<r/>|alt+r r"
  "rename_namespace_prefix|<r/>|alt+r e"
  "associate_schema|<r/>|alt+c a"
  "generate_xml_schema_from_sample|<r/>|alt+c r"
  "setup_transformation|<r/>|ctrl+F9"
)

modal_end_recovery_copies() {
  grep -l -F 'typed' "$E2E_HOME/data/Tarnwick 22/Recovery/"*.txt 2>/dev/null | wc -l
}

# modal_end KEYS TEXT END: opens the box by KEYS over a typed document and
# ends the program by END (TERM or ctrl+q).
modal_end() {
  e2e_file doc.xml "$2"$'\n'
  e2e_start doc.xml
  e2e_keys ctrl+End
  e2e_type '<!--typed-->'
  e2e_settle
  local key
  for key in $1; do
    e2e_keys "$key"
    sleep 0.3
  done
  e2e_poll 10 e2e_box_up || e2e_fail "$1 showed no box"
  sleep 0.5
  if [[ $3 == TERM ]]; then
    kill -TERM "$E2E_PID"
    e2e_expect_exit 0 "after SIGTERM with the box of $1 open"
    (($(modal_end_recovery_copies) == 1)) || e2e_fail "SIGTERM kept no recovery copy of the typed document"
    return
  fi
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || e2e_fail "the box of $1 took no focus"
  local box=$E2E_BOX tries
  e2e_keys ctrl+q
  # The usual close asks about the typed document, in a box of its own.
  e2e_poll 10 modal_end_save_question_up "$box" || e2e_fail "Ctrl+Q in the box of $1 did not close the program"
  for ((tries = 0; tries < 3; ++tries)); do
    e2e_is_running || break
    timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || true
    e2e_keys alt+n
    e2e_poll 5 e2e_ended && break
  done
  e2e_expect_exit 0 "after Ctrl+Q in the box of $1"
}

# modal_end_save_question_up BOX: the save question is up in a window other
# than BOX and the main window (the command's own question looks the same), or
# the program ended.
modal_end_save_question_up() {
  local id
  e2e_is_running || return 0
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $id != "$1" && $id != "$E2E_WINDOW" ]] || continue
    E2E_BOX=$id
    return 0
  done
  return 1
}

for row in "${modal_end_rows[@]}"; do
  IFS='|' read -r name text keys <<<"$row"
  eval "case_modal_end_sigterm_in_${name}() { modal_end '$keys' '$text' TERM; }"
  eval "case_modal_end_ctrl_q_in_${name}() { modal_end '$keys' '$text' ctrl+q; }"
done
unset row name text keys

# A second start hands a plain text document over while Format's box about
# the document that is not well-formed is open: the box's command goes on
# over its own document after OK, and the text document opens then, in
# front, with the program running.
case_modal_hand_over_waits_for_the_box_of_a_command() {
  e2e_file bad.xml $'<r><a></r>\n'
  e2e_file notes.txt $'plain text\n'
  e2e_start bad.xml
  e2e_keys ctrl+m
  e2e_poll 10 e2e_box_up || e2e_fail "Ctrl+M showed no box"
  local box=$E2E_BOX status=0
  env "${E2E_ENV[@]}" timeout 60 "$E2E_PROGRAM" "$E2E_HOME/work/notes.txt" </dev/null \
    >"$E2E_CASE_DIR/second.stdout" 2>"$E2E_CASE_DIR/second.stderr" || status=$?
  ((status == 0)) || e2e_fail "the second start ended with status $status (see $E2E_CASE_DIR/second.stderr)"
  sleep 1
  e2e_is_running || e2e_fail "the program ended while the box was open"
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$box" 2>/dev/null || e2e_fail "the box took no focus"
  e2e_keys Return
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == "notes.txt - Tarnwick" ]]' ||
    e2e_fail "notes.txt did not come to the front after the box: $(xdotool getwindowname "$E2E_WINDOW")"
  sleep 1
  e2e_is_running || e2e_fail "the program ended after the box"
  if e2e_box_up; then
    e2e_read_box after
    e2e_fail "a box came up after OK: $E2E_BOX_TEXT"
  fi
  e2e_quit
}
