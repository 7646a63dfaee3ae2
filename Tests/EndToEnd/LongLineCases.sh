# Documents whose only line is megabytes long: the program rests while
# nobody types (its CPU time over an idle spell, read from /proc), paints the
# first screen of a 100 MB line at once with its memory bounded, and goes to
# the end of a 44 MB line and answers the next key there. The documents are
# written by the cases themselves.

# long_line_document FILE BYTES: one line of XML elements of about BYTES
# bytes, "<root>" first and "</root>" last.
long_line_document() {
  awk -v n="$2" 'BEGIN {
    unit = "<item id=\"n1\" kind=\x27a\x27>Text &amp; more</item> "
    printf "<root>"
    for (size = 13; size + length(unit) <= n; size += length(unit)) printf "%s", unit
    printf "</root>"
  }' >"$E2E_HOME/work/$1"
}

# The program's CPU time so far in clock ticks (user and system, all threads).
long_line_ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_PID/stat"; }

long_line_rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_PID/status"; }

long_line_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }

# long_line_start [--theme T] FILE: starts the program on FILE without
# reading the text back (too big for the clipboard or the shell; the case
# reads what it needs itself) and waits until the caption names it.
long_line_start() {
  e2e_expect_text() { :; }
  cat() { :; }
  e2e_start "$@"
  unset -f cat
  e2e_poll "$E2E_WAIT" long_line_caption_is "${!#} - Tarnwick" || e2e_fail "the caption did not name ${!#} in $E2E_WAIT s"
}

# long_line_ink_rows PICTURE: the rows of PICTURE along which text covers the
# band from a third of its width to 40 pixels short of its right edge (the
# scroll bar), as a long line of text does and no menu, tool bar, panel or
# status bar does: a 16-pixel cell counts when its lightest and darkest
# pixels differ by more than 60 of 255, in either theme.
long_line_ink_rows() {
  local width
  width=$(identify -format '%w' "$1") || return 1
  convert "$1" -crop "$((width - 40 - width / 3))x100000+$((width / 3))+0" -colorspace Gray -depth 8 txt:- |
    awk -F'[,: ()]+' 'NR > 1 {
      k = $2 " " int($1 / 16); g = $4
      if (!(k in lo) || g < lo[k]) lo[k] = g
      if (!(k in hi) || g > hi[k]) hi[k] = g
      if (int($1 / 16) > cells) cells = int($1 / 16)
    }
    END {
      for (k in lo) { split(k, a, " "); if (hi[k] - lo[k] > 60) ++inked[a[1]] }
      for (y in inked) if (inked[y] >= 0.9 * (cells + 1)) print y
    }'
}

long_line_shows_text() {
  import -window "$E2E_WINDOW" "$E2E_HOME/screen.png" 2>/dev/null || return 1
  [[ -n $(long_line_ink_rows "$E2E_HOME/screen.png") ]]
}

# long_line_cpu SECONDS: sets LONG_LINE_CPU to the program's CPU time over
# SECONDS, in per cent of one processor.
long_line_cpu() {
  local before after
  before=$(long_line_ticks)
  sleep "$1"
  after=$(long_line_ticks)
  LONG_LINE_CPU=$(awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$1" \
    'BEGIN { printf "%.2f", 100 * t / hz / s }')
}

# The work of the start that runs once, whatever the user does (the
# document's load, colouring and checks), is over: a second with less than 10 % of a processor.
long_line_started_up() {
  long_line_cpu 1
  awk -v c="$LONG_LINE_CPU" 'BEGIN { exit !(c < 10) }'
}

# An editor with the caret blinking in it and nothing typed: under 1 % of a
# processor, for lines of any length (a blink wakes the program twice a
# second and must cost next to nothing).
long_line_idle() {
  if [[ $1 == lines ]]; then
    e2e_lines 2000 >"$E2E_HOME/work/doc.xml"
    e2e_start doc.xml
  else
    long_line_document doc.xml 1600000
    long_line_start doc.xml
    e2e_poll "$E2E_WAIT" long_line_shows_text || e2e_fail "the document's text did not show in $E2E_WAIT s"
  fi
  # After the start's own work, a click in the text, then 2 s without input:
  # the CPU time over the next 10 s without input; on the long line again
  # with the caret at its end, where a blink repaints the line's last cells.
  e2e_poll "$E2E_WAIT" long_line_started_up || e2e_fail "the program kept working for $E2E_WAIT s after its start"
  e2e_click
  local place
  for place in "after a click" "after End"; do
    [[ $place == "after a click" ]] || { [[ $1 == one-line ]] && e2e_keys End; } || continue
    sleep 2
    # Ten seconds: a clock tick is a hundredth of a second, 0.1 % of them.
    long_line_cpu 10
    echo "idle CPU with $1 $place: $LONG_LINE_CPU %"
    awk -v c="$LONG_LINE_CPU" 'BEGIN { exit !(c + 0 < 1) }' || e2e_sanitized ||
      e2e_fail "the program used $LONG_LINE_CPU % of a processor while idle with $1 $place (goal: under 1 %)"
  done
  e2e_quit
}
case_long_line_idle_lines() { long_line_idle lines; }
case_long_line_idle_one_line() { long_line_idle one-line; }

# A 100 MB line paints its first screen as soon as it is loaded, and the
# program's memory stays within the text (two bytes a character) and what
# it holds without a document.
long_line_first_screen() {
  local bytes=100000000 rss peak=0 i
  long_line_document big.xml "$bytes"
  long_line_start --theme "$1" big.xml
  e2e_poll "$E2E_WAIT" long_line_shows_text || e2e_fail "the first screen of the 100 MB line did not show in $E2E_WAIT s"
  e2e_picture "$1"
  # Then at rest: the memory neither grows nor passes the bound.
  for ((i = 0; i < 10; ++i)); do
    rss=$(long_line_rss_kib)
    ((rss > peak)) && peak=$rss
    sleep 1
  done
  echo "resident memory with the 100 MB line: $((peak / 1024)) MiB at most"
  ((peak < (2 * bytes + 300 * 1024 * 1024) / 1024)) || e2e_sanitized ||
    e2e_fail "the program held $((peak / 1024)) MiB with a 100 MB line (goal: under $(((2 * bytes) / 1048576 + 300)) MiB)"
  e2e_quit
}
case_long_line_first_screen_light() { long_line_first_screen light; }
case_long_line_first_screen_dark() { long_line_first_screen dark; }

# End on a 44 MB line shows its end, and the keys after it are answered:
# the last seven characters are selected and copied from there.
long_line_at_end() {
  e2e_keys End $(e2e_times 7 shift+Left)
  e2e_copy ctrl+c
  [[ $E2E_TEXT == "</root>" ]]
}

case_long_line_end() {
  long_line_document big.xml 43700000
  long_line_start big.xml
  e2e_poll "$E2E_WAIT" long_line_shows_text || e2e_fail "the 44 MB line did not show in $E2E_WAIT s"
  e2e_click
  e2e_poll "$E2E_WAIT" long_line_at_end || e2e_fail "End did not reach the end of the 44 MB line in $E2E_WAIT s"
  e2e_keys End
  e2e_settle
  e2e_picture end
  # The next key, typed at the end, comes back through the clipboard.
  e2e_type "z"
  e2e_copy shift+Left ctrl+c
  e2e_expect_equal "z" "$E2E_TEXT" "the key typed at the end of the line"
  e2e_quit
}
