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
  e2e_goto 3
  e2e_poll 10 e2e_json_shows_ink "missing-comma-$1" "$E2E_JSON_ERROR_INK" ||
    e2e_fail "no error was shown for the missing comma"
  e2e_json_reads "missing-comma-$1" "found string" ||
    e2e_fail "the bar did not show the parser's message (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/missing-comma-$1.txt"))"
  # The comma typed at the end of line 2 mends the text.
  e2e_goto 2
  e2e_keys End
  e2e_type ','
  e2e_expect_text '{
  "name": "Ann",
  "age": 7
}
' "the comma typed after Ann"
  e2e_goto 3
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

# json_service_records FILE BYTES: records as a service returns them,
# written without layout, until the file holds about BYTES; every kind of
# value, escapes, non-ASCII text, empty pairs. The count of records goes to
# FILE.count.
json_service_records() {
  LC_ALL=C awk -v bytes="$2" -v count="$1.count" 'BEGIN {
    srand(118)
    n = split("alpha|beta|gamma|\\\"quoted\\\"|caf\303\251|line\\nbreak|\\u00e9t\303\251", w, "|")
    printf "["
    size = 1
    for (i = 0; size < bytes; ++i) {
      d = w[int(rand() * n) + 1]
      for (k = 1; k < 12; ++k) d = d " " w[int(rand() * n) + 1]
      r = sprintf("%s{\"id\":%d,\"name\":\"%s\",\"score\":%.9g,\"active\":%s,\"parent\":null,\"tags\":[\"%s\",[],{}],\"where\":{\"x\":%d,\"y\":-1.5e-3},\"description\":\"%s\"}",
        i ? "," : "", i, w[int(rand() * n) + 1], rand() * 1000, rand() < 0.5 ? "true" : "false",
        w[int(rand() * n) + 1], int(rand() * 1000), d)
      printf "%s", r
      size += length(r)
    }
    printf "]"
    print i >count
  }' >"$1"
}

# json_coordinates FILE BYTES: a coordinates dump another tool laid out (a
# tab a level, LF line ends, a line break at the end, as `jq --tab` lays out),
# until the file holds about BYTES: polygons nested seven deep, so most
# lines are short and hold one number.
json_coordinates() {
  LC_ALL=C awk -v bytes="$2" 'BEGIN {
    srand(130)
    printf "{\n\t\"type\": \"FeatureCollection\",\n\t\"features\": [\n"
    for (i = 0; size < bytes; ++i) {
      x = rand() * 360 - 180
      y = rand() * 170 - 85
      f = sprintf("%s\t\t{\n\t\t\t\"type\": \"Feature\",\n\t\t\t\"id\": %d,\n\t\t\t\"properties\": {\n\t\t\t\t\"name\": \"parcel %d\",\n\t\t\t\t\"tags\": [],\n\t\t\t\t\"area\": %.2f\n\t\t\t},\n\t\t\t\"geometry\": {\n\t\t\t\t\"type\": \"Polygon\",\n\t\t\t\t\"coordinates\": [\n\t\t\t\t\t[\n",
        i ? ",\n" : "", i, i, rand() * 1e4)
      for (p = 0; p < 24; ++p)
        f = f sprintf("\t\t\t\t\t\t[\n\t\t\t\t\t\t\t%.7f,\n\t\t\t\t\t\t\t%.7f\n\t\t\t\t\t\t]%s\n",
          x + rand() * 0.01, y + rand() * 0.01, p < 23 ? "," : "")
      f = f "\t\t\t\t\t]\n\t\t\t\t]\n\t\t\t}\n\t\t}"
      printf "%s", f
      size += length(f)
    }
    printf "\n\t]\n}\n"
  }' >"$1"
}

# json_kib FIELD: the program's resident memory now (VmRSS) or at its peak
# (VmHWM), in KiB.
json_kib() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$E2E_PID/status"; }

# The peak starts afresh from what is resident now.
json_new_peak() { echo 5 >"/proc/$E2E_PID/clear_refs"; }

# The work a step set off is over: a second and a half with less than 10 %
# of a processor.
json_at_rest() {
  local before
  before=$(awk '{ print $14 + $15 }' "/proc/$E2E_PID/stat")
  sleep 1.5
  awk -v t="$(($(awk '{ print $14 + $15 }' "/proc/$E2E_PID/stat") - before))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { exit !(t / hz / 1.5 < 0.1) }'
}

# json_went_to LINE [REACHED]: a go-to of LINE lands on line REACHED (LINE
# itself when not given; the last line when the document is shorter).
json_went_to() {
  e2e_goto "$1"
  sleep 0.2
  e2e_has_stderr_line "Tarnwick went to ${2:-$1}\$"
}

json_bar_reads() {
  e2e_picture "$1"
  e2e_json_reads "$1" "$2"
}

# A 50 MB document is opened and checked, formatted by Ctrl+M and checked,
# then checked once more after a space typed at its head, as a person does:
# records written without layout (SHAPE "records") or a coordinates dump
# another tool laid out on millions of short lines ("coordinates"). The
# program's resident memory at rest after each step and at its peak during
# it, over the file's size, go to the log with the goals (each peak at most
# the end state and the file once more, the end state at most four times
# the file). The check reads the text as it goes: what its run adds to the
# memory at rest must stay a sliver of the file.
json_big_document_memory() {
  local file=$E2E_HOME/work/big.json size lines beyond open_peak open_rest format_peak rest check_peak
  if [[ $1 == records ]]; then
    json_service_records "$file" 50000000
    # Formatted, each record takes 17 lines, between the brackets' two.
    lines=$((17 * $(<"$file.count") + 2))
    beyond=$lines
  else
    json_coordinates "$file" 50000000
    # Formatted, every line stays a line but the empty one after the
    # file's last line break: a go-to of that one lands on the line before.
    lines=$(wc -l <"$file")
    beyond=$((lines + 1))
  fi
  size=$(stat -c %s "$file")
  # Too big to be read back through the clipboard or into the shell.
  e2e_expect_text() { :; }
  cat() { :; }
  e2e_start big.json
  unset -f cat
  e2e_poll "$E2E_WAIT" json_at_rest || e2e_fail "the program did not come to rest after opening"
  open_peak=$(json_kib VmHWM)
  open_rest=$(json_kib VmRSS)
  json_new_peak
  e2e_keys ctrl+m
  e2e_poll 120 json_went_to "$beyond" "$lines" || e2e_fail "Ctrl+M did not lay the document out in $lines lines"
  e2e_poll "$E2E_WAIT" json_at_rest || e2e_fail "the program did not come to rest after formatting"
  e2e_poll 10 json_bar_reads formatted "is valid" ||
    e2e_fail "the bar did not tell that the formatted document is valid (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/formatted.txt"))"
  format_peak=$(json_kib VmHWM)
  rest=$(json_kib VmRSS)
  # Where the memory at rest lies: the mappings behind the figures, for a
  # look when a goal is missed.
  cp "/proc/$E2E_PID/smaps" "$E2E_CASE_DIR/formatted.smaps" 2>/dev/null
  echo "formatted at rest: anonymous $(json_kib RssAnon) KiB, files $(json_kib RssFile) KiB, shared memory $(json_kib RssShmem) KiB"
  # A space at the head changes the text, and its check reads all of it.
  json_new_peak
  e2e_keys ctrl+Home space
  e2e_poll "$E2E_WAIT" json_at_rest || e2e_fail "the program did not come to rest after the space"
  e2e_poll 10 json_bar_reads spaced "is valid" ||
    e2e_fail "the bar did not tell that the document is still valid (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/spaced.txt"))"
  check_peak=$(json_kib VmHWM)
  local verdict
  verdict=$(awk -v shape="$1" -v f="$size" -v op="$open_peak" -v or="$open_rest" -v fp="$format_peak" -v r="$rest" -v cp="$check_peak" 'BEGIN {
    k = 1024 / f
    printf "memory over the file (%s, %.0f MB): opened and checked: peak %.2f, at rest %.2f; formatted and checked: peak %.2f, at rest %.2f (goals: peaks at most %.2f, at rest at most 4); a check: peak %.2f\n",
      shape, f / 1e6, op * k, or * k, fp * k, r * k, r * k + 1, cp * k
    if ((cp - r) * k > 0.25) printf "a check of the text added %.2f times the file to the memory at rest (goal: under 0.25)", (cp - r) * k
    # The bytes read are held while the line is decoded into its own text;
    # a decoded copy beside them would add two more times the file.
    else if ((op - or) * k > 1.75) printf "opening and checking held %.2f times the file beside the memory at rest (goal: at most 1.75)", (op - or) * k }')
  echo "${verdict%%$'\n'*}"
  [[ $verdict != *$'\n'* ]] || e2e_sanitized || e2e_fail "${verdict#*$'\n'}"
  e2e_quit
}
case_json_big_document_memory_through_open_format_and_check() { json_big_document_memory records; }
case_json_big_laid_out_document_memory_through_open_format_and_check() { json_big_document_memory coordinates; }
