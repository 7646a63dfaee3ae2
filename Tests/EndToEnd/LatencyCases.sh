# Key to screen: the median time from a key sent through the X test
# extension until the window shows it, in the program's editor and in a bare
# QPlainTextEdit with the same font, size and text (bench_KeyToScreenProbe,
# built with the benchmarks beside the program), at line 1 of 1,000 lines
# and at line 500,000 of 1,000,000 coloured XML lines. The case reports the
# ratio (goal: at most 1.5) in its log and in build/EndToEnd/key-to-screen.txt;
# it never fails on time, only when the program or the probe cannot run. A
# build without the benchmarks has no probe: the case then says so and
# measures nothing.

# latency_document FILE COUNT: COUNT lines of XML, an element a line; with
# LATENCY_NESTED set, sections nested two deep and indented with spaces, as
# a book's markup is; with LATENCY_ORDINARY set, records of a catalogue with
# attributes, prose, inline elements and entities, lines of 20 to 110
# characters.
latency_document() {
  if [[ -n ${LATENCY_ORDINARY:-} ]]; then
    awk -v n="$2" 'BEGIN {
      print "<catalog>"
      for (i = 2; i + 8 < n; i += 8) {
        printf "  <book id=\"b%d\" lang=\"en\" status=\"available\">\n    <title>Title %d of the series</title>\n", i, i
        printf "    <author><name>First %d</name> <surname>Last</surname></author>\n", i
        printf "    <para>Some prose %d with <emph>inline</emph> markup &amp; an entity, as books have.</para>\n", i
        printf "    <para>A second paragraph, longer, that runs on for a while before it ends.</para>\n"
        printf "    <price currency=\"EUR\">%d.95</price>\n    <isbn>978-3-16-%06d-0</isbn>\n  </book>\n", i % 90, i % 1000000
      }
      printf "</catalog>"
    }' >"$E2E_HOME/work/$1"
    return 0
  fi
  if [[ -n ${LATENCY_NESTED:-} ]]; then
    awk -v n="$2" 'BEGIN {
      print "<root>"
      for (i = 2; i + 7 < n; i += 7) {
        printf "  <section>\n    <title>Section %d</title>\n    <para>Text %d &amp; more</para>\n", i, i
        printf "    <section>\n      <para>Deeper %d</para>\n    </section>\n  </section>\n", i
      }
      printf "</root>"
    }' >"$E2E_HOME/work/$1"
    return 0
  fi
  awk -v n="$2" 'BEGIN {
    print "<root>"
    for (i = 2; i < n; ++i) printf "  <item id=\"n%d\" kind=\x27a\x27>Text %d &amp; more</item>\n", i, i
    printf "</root>"
  }' >"$E2E_HOME/work/$1"
}

# latency_measure LINES LINE [ours]: sets LATENCY_OURS and LATENCY_REFERENCE
# to the median milliseconds and LATENCY_OURS_P90 to the program's 90th
# percentile, or leaves them empty when there is no probe. With "ours" only
# the program is measured (a bare QPlainTextEdit takes minutes to show 100 MB).
latency_measure() {
  local count=$1 line=$2 only=${3:-} probe
  LATENCY_OURS= LATENCY_REFERENCE= LATENCY_OURS_P90=
  probe=$(dirname "$E2E_PROGRAM")/bench_KeyToScreenProbe
  if [[ ! -x $probe ]]; then
    echo "no $probe: nothing measured (build the target bench_KeyToScreenProbe)"
    return 0
  fi
  latency_document doc.xml "$count"

  # The document is too big to read back through the clipboard: the caption
  # tells that it is open.
  e2e_expect_text() { :; }
  e2e_start doc.xml
  e2e_poll "$E2E_WAIT" latency_caption_is "doc.xml - Tarnwick" ||
    e2e_fail "the caption did not name doc.xml in $E2E_WAIT s"
  # A big document goes on loading after its first screen shows: asked
  # again until the line is there.
  latency_at_line() {
    printf 'goto %d\n' "$line" >&"$E2E_CONTROL"
    sleep 0.2
    e2e_has_stderr_line "Tarnwick went to $line\$"
  }
  e2e_poll "$E2E_WAIT" latency_at_line || e2e_fail "the caret did not reach line $line"
  # The reference types at the third column: so does the program, inside the
  # element name. At the first column of line 1 each x would stand before the
  # root element, and the document would change from XML to text and back at
  # every key. LATENCY_KEYS moves the caret elsewhere.
  e2e_focus
  # shellcheck disable=SC2086
  e2e_keys ${LATENCY_KEYS:-Right Right}
  # A first key in an attribute value has the completion learn its grammars
  # once, which may take longer than the probe waits for a frame.
  if [[ -n ${LATENCY_KEYS:-} ]]; then
    e2e_keys x BackSpace
    sleep 3
  fi
  e2e_window_size
  local width=$WIDTH height=$HEIGHT ours reference
  ours=$(QT_QPA_PLATFORM=xcb "$probe" probe "$E2E_WINDOW" 40) || e2e_fail "the probe failed on the program"
  e2e_quit
  LATENCY_OURS=$(sed -n 's/^median_ms=\([0-9.]*\).*/\1/p' <<<"$ours")
  LATENCY_OURS_P90=$(sed -n 's/^.* p90_ms=\([0-9.]*\).*/\1/p' <<<"$ours")
  if [[ $only == ours ]]; then
    printf 'program:   %s\n' "$ours"
    return 0
  fi

  QT_QPA_PLATFORM=xcb "$probe" reference "$E2E_HOME/work/doc.xml" "$line" "DejaVu Sans Mono" 13 "$width" "$height" \
    2>"$E2E_CASE_DIR/reference.stderr" &
  latency_probe_role $! "$probe" reference.stderr "reference editor"
  reference=$LATENCY_PROBED

  printf 'program:   %s\nreference: %s\n' "$ours" "$reference"
  LATENCY_REFERENCE=$(sed -n 's/^median_ms=\([0-9.]*\).*/\1/p' <<<"$reference")
}

# latency_probe_role PID PROBE LOG WHAT: once the probe's role started as
# PID says in the case's LOG that it is ready, 40 keys into its window,
# their figures left in LATENCY_PROBED; then the role is ended. WHAT names
# it in a failure.
latency_probe_role() {
  local pid=$1 probe=$2 log=$3 what=$4 window
  latency_role_ready() { grep -q "reference ready" "$E2E_CASE_DIR/$log"; }
  e2e_poll "$E2E_WAIT" latency_role_ready || { kill "$pid"; e2e_fail "the $what did not start"; }
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [[ -n $window ]] || { kill "$pid"; e2e_fail "the $what showed no window"; }
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$window" || true
  LATENCY_PROBED=$(QT_QPA_PLATFORM=xcb "$probe" probe "$window" 40) || { kill "$pid"; e2e_fail "the probe failed on the $what"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

latency_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }

# latency_report WHAT [GOAL]: the ratio to the bare editor, with its goal
# (1.5 unless given).
latency_report() {
  local what=$1 goal=${2:-1.5} line
  [[ -n $LATENCY_OURS && -n $LATENCY_REFERENCE ]] || return 0
  line=$(awk -v o="$LATENCY_OURS" -v r="$LATENCY_REFERENCE" -v w="$what" -v g="$goal" \
    'BEGIN { printf "key to screen %s: %.2f ms, bare QPlainTextEdit %.2f ms, ratio %.2f (goal: at most %.1f)", w, o, r, o / r, g }')
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/key-to-screen.txt"
}

case_key_to_screen_line_1_of_1000() {
  latency_measure 1000 1
  latency_report "at line 1 of 1,000"
}

case_key_to_screen_line_500000_of_1000000() {
  latency_measure 1000000 500000
  latency_report "at line 500,000 of 1,000,000"
}

# latency_floor: the key to screen of a bare widget of the program's window
# size that paints a row on each key (bench_KeyToScreenProbe floor): what the
# toolkit and the X server cost a key without any editor, printed beside the
# others and written to key-to-screen.txt.
latency_floor() {
  local probe out line
  probe=$(dirname "$E2E_PROGRAM")/bench_KeyToScreenProbe
  [[ -x $probe ]] || return 0
  QT_QPA_PLATFORM=xcb "$probe" floor "${WIDTH:-800}" "${HEIGHT:-600}" 2>"$E2E_CASE_DIR/floor.stderr" &
  latency_probe_role $! "$probe" floor.stderr "floor widget"
  out=$LATENCY_PROBED
  printf 'floor:     %s\n' "$out"
  line="key to screen of a bare widget that paints a row (the toolkit and the X server alone): $(sed -n 's/^median_ms=\([0-9.]*\).*/\1/p' <<<"$out") ms"
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/key-to-screen.txt"
}

# A key in a nested document of 1,402 lines: in a line's indentation (which
# moves the active indentation guide), in its text, and at its end; line 6
# is "      <para>Deeper 2</para>". And the same key in vim (its keys to the
# same place in insert mode come third), and a bare widget that paints a row
# for the floor. Anywhere in a line the key is to cost at most 1.3 times the
# bare editor's.
latency_nested() {
  local LATENCY_NESTED=1 LATENCY_KEYS=$2
  latency_measure 1402 6
  latency_report "$1 in a nested document of 1,402 lines" 1.3
  local ours=$LATENCY_OURS line
  [[ -n $ours ]] || return 0
  latency_floor
  # shellcheck disable=SC2086
  latency_vim 6 $3
  [[ -n $LATENCY_VIM ]] || return 0
  line=$(awk -v o="$ours" -v v="$LATENCY_VIM" -v w="$1" 'BEGIN {
    printf "key to screen %s in a nested document of 1,402 lines against vim in an xterm: %.2f ms against %.2f ms, ratio %.2f (goal: at most 1.0)", w, o, v, o / v }')
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/key-to-screen.txt"
}
case_key_to_screen_nested_in_indentation() { latency_nested "in the indentation" "Right Right" "0 Right Right i"; }
case_key_to_screen_nested_in_text() {
  latency_nested "in the text" "End Left Left Left Left Left Left Left Left Left" "dollar h h h h h h h h i"
}
case_key_to_screen_nested_at_line_end() { latency_nested "at the end of a line" "End" "A"; }

# latency_vim LINE [KEYS...]: sets LATENCY_VIM to the median milliseconds of
# a key at the third column of LINE of doc.xml (or where vim's KEYS leave
# insert mode) in vim, in an xterm of the program's font, in insert mode;
# empty without xterm or vim. Vim runs as the memory case runs it: no
# settings files, no swap file, its syntax colouring on.
latency_vim() {
  local line=$1 probe pid window out keys=("${@:2}")
  ((${#keys[@]})) || keys=(0 Right Right i)
  LATENCY_VIM=
  probe=$(dirname "$E2E_PROGRAM")/bench_KeyToScreenProbe
  command -v xterm >/dev/null && command -v vim >/dev/null || { echo "no xterm or vim: no peer measured"; return 0; }
  rm -f "$E2E_HOME/work/.doc.xml.swp"
  (cd "$E2E_HOME/work" && exec env HOME="$E2E_HOME/home" xterm -geometry 120x40 -fa "DejaVu Sans Mono" -fs 10 \
    -e vim -n -u NONE -N -c 'syntax on' "+$line" doc.xml) 2>/dev/null &
  pid=$!
  latency_vim_window() { window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [[ -n $window ]]; }
  e2e_poll "$E2E_WAIT" latency_vim_window || { kill "$pid"; e2e_fail "xterm showed no window"; }
  # vim reads the whole file before it shows it and takes keys.
  sleep 3
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$window" || true
  xdotool key --delay 50 "${keys[@]}"
  sleep 0.5
  out=$(QT_QPA_PLATFORM=xcb "$probe" probe "$window" 40) || { kill "$pid"; e2e_fail "the probe failed on vim"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -f "$E2E_HOME/work/.doc.xml.swp"
  printf 'vim:       %s\n' "$out"
  LATENCY_VIM=$(sed -n 's/^median_ms=\([0-9.]*\).*/\1/p' <<<"$out")
}

# A key deep in a 100 MB document (1,650,000 lines) against a key near the
# top of a 1,000-line one, both in the program: the work of a key and of the
# pauses between keys must not grow with the document (goal: at most 1.2,
# and the big document's 90th percentile at most 1.5 times its median). And
# the same key in vim in an xterm on the same document (goal: at most 1.2).
case_key_to_screen_line_500000_of_100mb() {
  latency_measure 1000 5
  local small=$LATENCY_OURS
  latency_report "at line 5 of 1,000"
  # Without the probe no program was started, so there is no pipe to close.
  [[ -n $small ]] || return 0
  # The second program gets a control pipe of its own.
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  latency_measure 1650000 500000 ours
  [[ -n $small && -n $LATENCY_OURS && -n $LATENCY_OURS_P90 ]] || return 0
  local line
  line=$(awk -v b="$LATENCY_OURS" -v s="$small" -v p="$LATENCY_OURS_P90" 'BEGIN {
    printf "key at line 500,000 of 100 MB against line 5 of 1,000: %.2f ms against %.2f ms, ratio %.2f (goal: at most 1.2); 90th percentile %.2f ms, %.2f times the median (goal: at most 1.5)", b, s, b / s, p, p / b }')
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/key-to-screen.txt"
  local ours=$LATENCY_OURS
  latency_vim 500000
  [[ -n $LATENCY_VIM ]] || return 0
  line=$(awk -v o="$ours" -v v="$LATENCY_VIM" 'BEGIN {
    printf "key at line 500,000 of 100 MB against vim in an xterm: %.2f ms against %.2f ms, ratio %.2f (goal: at most 1.2)", o, v, o / v }')
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/key-to-screen.txt"
}

# A key in the text of line 500,000 of a 100 MB catalogue of ordinary markup
# against vim in an xterm on the same document (goal: at most 1.2).
case_key_to_screen_line_500000_of_100mb_ordinary() {
  local LATENCY_ORDINARY=1 LATENCY_KEYS="End Left Left Left Left Left Left Left Left Left" line
  latency_measure 1820000 500000 ours
  [[ -n $LATENCY_OURS ]] || return 0
  local ours=$LATENCY_OURS
  latency_vim 500000 dollar h h h h h h h h i
  [[ -n $LATENCY_VIM ]] || return 0
  line=$(awk -v o="$ours" -v v="$LATENCY_VIM" 'BEGIN {
    printf "key in the text at line 500,000 of a 100 MB catalogue against vim in an xterm: %.2f ms against %.2f ms, ratio %.2f (goal: at most 1.2)", o, v, o / v }')
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/key-to-screen.txt"
}

# A key in an attribute value at line 1,600,000 of a 100 MB document against
# one in an attribute value at line 5 of 1,000 lines: the completion that
# follows each key there and the checks between keys look for the elements
# around the caret, which must not cost a walk over every line above it
# (goal: at most 1.2).
case_key_to_screen_attribute_value_line_1600000_of_100mb() {
  # The caret before the "n" of id="n…".
  local LATENCY_KEYS="Right Right Right Right Right Right Right Right Right Right Right Right"
  latency_measure 1000 5 ours
  local small=$LATENCY_OURS
  [[ -n $small ]] || return 0
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  latency_measure 1650000 1600000 ours
  [[ -n $LATENCY_OURS ]] || return 0
  local line
  line=$(awk -v b="$LATENCY_OURS" -v s="$small" 'BEGIN {
    printf "key in an attribute value at line 1,600,000 of 100 MB against line 5 of 1,000: %.2f ms against %.2f ms, ratio %.2f (goal: at most 1.2)", b, s, b / s }')
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/key-to-screen.txt"
}

# Saving a 100 MB document after a key typed at LINE, while the background
# check that the key started runs: the time from Ctrl+S until the file holds
# the edit, against cp and fsync of the same file (goal: at most 1.5). Three
# keys and saves, and three copies after the program ended: the medians are
# compared, as one save on a machine shared with other work says little. It
# writes the figures to build/EndToEnd/save-time.txt and never fails on time.
save_measure() {
  local line=$1 count=1650000 rounds=3
  latency_document doc.xml "$count"
  # The case's own 100 MB are on the disk before anything is timed: a save
  # must not share the disk with the writing back of the document the case
  # just made, which the copy after it never meets.
  sync "$E2E_HOME/work/doc.xml"
  local size
  size=$(stat -c %s "$E2E_HOME/work/doc.xml")
  e2e_expect_text() { :; }
  e2e_start doc.xml
  e2e_poll "$E2E_WAIT" latency_caption_is "doc.xml - Tarnwick" ||
    e2e_fail "the caption did not name doc.xml in $E2E_WAIT s"
  latency_at_line() {
    printf 'goto %d\n' "$line" >&"$E2E_CONTROL"
    sleep 0.2
    e2e_has_stderr_line "Tarnwick went to $line\$"
  }
  e2e_poll "$E2E_WAIT" latency_at_line || e2e_fail "the caret did not reach line $line"
  e2e_focus
  # Inside the element name: the check runs on the changed document, and
  # the end tag follows its start tag's new name (two characters a key).
  e2e_keys Right Right Right Right
  # Ctrl+S comes from an xdotool started and connected beforehand: one
  # started at the moment spends tens of milliseconds starting and reading
  # the keyboard map before it sends the key, which no user's Ctrl+S costs
  # and the copy has no counterpart of.
  mkfifo "$E2E_HOME/keys"
  xdotool - <"$E2E_HOME/keys" >"$E2E_CASE_DIR/xdotool.log" 2>&1 &
  local keys_pid=$! keys
  exec {keys}>"$E2E_HOME/keys"
  # The watch forks nothing while the save runs: a stat and a sleep started
  # every round of the wait cost more than the wait's step on a busy
  # machine, and the program's file was found tens of milliseconds late. The
  # saved file takes the old one's place at once (renamed over it), so the
  # first time the name is newer than the mark it holds the whole text.
  local tick saves=() copies=() round start end
  mkfifo "$E2E_HOME/tick"
  exec {tick}<>"$E2E_HOME/tick"
  for ((round = 1; round <= rounds; ++round)); do
    e2e_keys x
    # The check settles for half a second, then runs.
    sleep 1.5
    touch "$E2E_HOME/mark"
    start=${EPOCHREALTIME/./}
    printf 'key --delay %d ctrl+s\n' "$E2E_KEY_DELAY" >&"$keys"
    until [[ $E2E_HOME/work/doc.xml -nt $E2E_HOME/mark ]]; do
      ((${EPOCHREALTIME/./} - start < E2E_WAIT * 1000000)) || e2e_fail "the file was not saved in $E2E_WAIT s"
      read -r -t 0.002 -u "$tick" || :
    done
    end=${EPOCHREALTIME/./}
    saves+=($((end - start)))
    [[ $(stat -c %s "$E2E_HOME/work/doc.xml") == $((size + 2 * round)) ]] ||
      e2e_fail "the saved file has $(stat -c %s "$E2E_HOME/work/doc.xml") bytes, not $((size + 2 * round))"
  done
  exec {tick}>&-
  exec {keys}>&-
  wait "$keys_pid" || e2e_fail "xdotool could not press ctrl+s (see $E2E_CASE_DIR/xdotool.log)"
  [[ $(sed -n "${line}p" "$E2E_HOME/work/doc.xml") == "  <ixxxtem "*"</ixxxtem>" ]] ||
    e2e_fail "line $line of the saved file is not the edited one: $(sed -n "${line}p" "$E2E_HOME/work/doc.xml" | head -c 40)"
  e2e_quit

  for ((round = 1; round <= rounds; ++round)); do
    start=${EPOCHREALTIME/./}
    cp "$E2E_HOME/work/doc.xml" "$E2E_HOME/work/copy.xml"
    sync "$E2E_HOME/work/copy.xml"
    end=${EPOCHREALTIME/./}
    copies+=($((end - start)))
    rm -f "$E2E_HOME/work/copy.xml"
  done
  local report
  report=$(printf '%s\n' "${saves[@]}" | sort -n | sed -n 2p; printf '%s\n' "${copies[@]}" | sort -n | sed -n 2p)
  report=$(awk -v l="$line" -v all="${saves[*]} / ${copies[*]}" 'NR == 1 { s = $1 } NR == 2 { c = $1 } END {
    printf "save of 100 MB after a key at line %d: %.0f ms, cp and fsync %.0f ms, ratio %.2f (goal: at most 1.5); medians of 3 (us: %s)", l, s / 1000, c / 1000, s / c, all }' <<<"$report")
  echo "$report"
  echo "$report" >>"$E2E_ARTEFACTS/save-time.txt"
}

case_save_100mb_after_a_key_at_line_5() { save_measure 5; }
case_save_100mb_after_a_key_at_line_1600000() { save_measure 1600000; }
