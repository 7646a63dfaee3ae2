# JSON documents in the program: validate-as-you-type runs the JSON parser,
# the bar under the editor shows its message for the first syntax error
# (marked in the text at its line and column), and mending the text clears
# it; light and dark. A big document is formatted by its key.

readonly E2E_JSON_ERROR_INK='#D9342B'

# e2e_json_shows_ink NAME COLOUR: a picture NAME of the window holds COLOUR.
e2e_json_shows_ink() {
  e2e_picture "$1"
  local colours
  colours=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -format %c histogram:info:- 2>/dev/null)
  grep -qi "$2" <<<"$colours"
}

# e2e_json_reads NAME TEXT: the picture NAME shows TEXT (read by tesseract).
e2e_json_reads() {
  local WIDTH HEIGHT
  e2e_window_size
  e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "${WIDTH}x${HEIGHT}+0+0" >"$E2E_CASE_DIR/$1.txt"
  grep -qF "$2" "$E2E_CASE_DIR/$1.txt"
}

e2e_json_mended() { ! e2e_json_shows_ink "mended-$1" "$E2E_JSON_ERROR_INK"; }

json_missing_comma_is_shown_until_typed() {
  e2e_file person.json '{
  "name": "Ann"
  "age": 7
}
'
  e2e_start --theme "$1" person.json
  # The caret on the line of the error: the bar shows the parser's reason.
  printf 'goto 3\n' >&"$E2E_CONTROL"
  e2e_poll 10 e2e_json_shows_ink "missing-comma-$1" "$E2E_JSON_ERROR_INK" ||
    e2e_fail "no error was shown for the missing comma"
  e2e_json_reads "missing-comma-$1" "found string" ||
    e2e_fail "the bar did not show the parser's message (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/missing-comma-$1.txt"))"
  # The comma typed at the end of line 2 mends the text.
  printf 'goto 2\n' >&"$E2E_CONTROL"
  e2e_keys End
  e2e_type ','
  e2e_expect_text '{
  "name": "Ann",
  "age": 7
}
' "the comma typed after Ann"
  printf 'goto 3\n' >&"$E2E_CONTROL"
  e2e_poll 10 e2e_json_mended "$1" || e2e_fail "the error stayed after the comma was typed"
  e2e_json_reads "mended-$1" "is valid" ||
    e2e_fail "the bar did not tell that the document is valid (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/mended-$1.txt"))"
  e2e_quit
}
case_json_missing_comma_is_shown_until_typed_light() { json_missing_comma_is_shown_until_typed light; }
case_json_missing_comma_is_shown_until_typed_dark() { json_missing_comma_is_shown_until_typed dark; }

# json_records N FORMATTED: N records on one line, or (FORMATTED 1) as
# JSON > Format lays them out.
json_records() {
  awk -v n="$1" -v f="$2" 'BEGIN {
    if (!f) {
      printf "["
      for (i = 0; i < n; ++i) printf "%s{\"id\":%d,\"tags\":[\"a\",true,null],\"o\":{}}", i ? "," : "", i
      printf "]"
      exit
    }
    printf "[\n"
    for (i = 0; i < n; ++i)
      printf "%s    {\n        \"id\": %d,\n        \"tags\": [\n            \"a\",\n            true,\n            null\n        ],\n        \"o\": {}\n    }", i ? ",\n" : "", i
    printf "\n]"
  }'
}

# While a big document is being formatted the program refuses shortcuts, so
# a copy then reaches no clipboard: each try waits a few seconds and fails
# alone, and the caller polls.
json_text_is() {
  local got
  got=$(
    E2E_WAIT=5
    e2e_text
    printf '%s.' "$E2E_TEXT"
  ) 2>/dev/null || return 1
  [[ ${got%.} == "$1" ]]
}

# A document long enough to be formatted on a worker thread: Ctrl+M lays it
# out (the editor goes on taking keys meanwhile: selecting and copying read
# the text as it stands until the result is in), a key typed at its head
# then lands in the formatted text, and the format is one undo step; redo
# and undo move the two texts back and forth whole.
json_big_document_formats_in_one_undo() {
  local text formatted
  text=$(json_records 20000 0)
  formatted=$(json_records 20000 1)
  e2e_file big.json "$text"
  e2e_start --theme "$1" big.json
  e2e_keys ctrl+m
  e2e_poll "$E2E_WAIT" json_text_is "$formatted" || e2e_fail "Ctrl+M did not lay the document out"
  # The caret back where the format put it, out of the copy's selection.
  e2e_keys ctrl+Home
  e2e_picture formatted
  e2e_type x
  e2e_expect_text "x$formatted" "Ctrl+M and x"
  e2e_keys ctrl+z
  e2e_expect_text "$formatted" "one Ctrl+Z after the x"
  e2e_keys ctrl+z
  e2e_expect_text "$text" "a second Ctrl+Z after formatting"
  e2e_keys ctrl+y
  e2e_expect_text "$formatted" "Ctrl+Y after undoing the format"
  e2e_keys ctrl+z
  e2e_expect_text "$text" "Ctrl+Z after redoing the format"
  e2e_quit
}
case_json_big_document_formats_by_its_key_in_one_undo_light() { json_big_document_formats_in_one_undo light; }
case_json_big_document_formats_by_its_key_in_one_undo_dark() { json_big_document_formats_in_one_undo dark; }

# A key that X sends while a big document is being formatted is taken at
# once: the user's edit stands, the format is dropped with a message that
# says so, and the key is one undo step of its own.
case_json_key_typed_while_formatting_stands() {
  local text
  text=$(json_records 150000 0)
  e2e_file big.json "$text"
  e2e_start big.json
  # The caret at the head, the start's selection gone.
  e2e_keys ctrl+Home
  e2e_keys ctrl+m
  e2e_type x
  e2e_poll 30 e2e_box_up || e2e_fail "no message said that the format was dropped"
  e2e_read_box dropped
  [[ $E2E_BOX_TEXT == *changed* ]] || e2e_fail "the message does not tell why: $(e2e_show "$E2E_BOX_TEXT")"
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" || e2e_fail "the message did not take the focus"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the message stayed after Return"
  e2e_focus
  E2E_WAIT=20 e2e_text
  [[ $E2E_TEXT == "x$text" ]] || e2e_fail "the typed key did not stand in the old text: $(e2e_show "${E2E_TEXT:0:60}")"
  e2e_keys ctrl+Home ctrl+z
  E2E_WAIT=20 e2e_text
  [[ $E2E_TEXT == "$text" ]] || e2e_fail "Ctrl+Z did not take the key back: $(e2e_show "${E2E_TEXT:0:60}")"
  e2e_quit
}
