# The program started as a desktop starts it, with a session bus, on a
# server's URL: one whose certificate no CA vouches for (a loopback https
# server that writes down every byte it receives), or an SSH server whose
# host key is not in known_hosts. The question comes during the start-up's
# open and waits idle, not costing a core while nobody answers, and takes the
# answer at once, by Return or by a click on its button. The log-on box that
# follows waits idle too; a log-out while it waits ends the program in order,
# and the SSH server's document opens once the log-on is answered. The
# answers by Return start with a fresh HOME (no settings yet, the light
# scheme), those by a click in the dark scheme.

startq_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_PID/stat"; }

# startq_button_centre PICTURE CROP CAPTION: "X Y" of the middle of the
# button reading CAPTION in the part CROP (WxH+X+Y) of PICTURE. Captions on
# buttons are read in black and white, as one block of text; light text on
# dark is made dark on light first.
startq_button_centre() {
  local x y dark negate=() threshold=60%
  x=$(sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+[0-9]+$/\1/' <<<"$2")
  y=$(sed -E 's/^[0-9]+x[0-9]+\+[0-9]+\+([0-9]+)$/\1/' <<<"$2")
  dark=$(convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean < 0.5]' info:)
  # The default button's lit face, made dark with the rest, stays light
  # below the lower threshold.
  ((dark == 0)) || { negate=(-negate); threshold=40%; }
  convert "$1" -crop "$2" +repage -colorspace Gray "${negate[@]}" -normalize -resize 400% -threshold "$threshold" \
    -bordercolor white \
    -border 30 "$E2E_HOME/buttons.png" || e2e_fail "convert could not prepare $1 for reading"
  OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/buttons.png" stdout --psm 6 tsv 2>/dev/null |
    awk -F'\t' -v x="$x" -v y="$y" -v caption="$3" \
      'NR > 1 && $12 == caption { print x + int(($7 - 30 + $9 / 2) / 4), y + int(($8 - 30 + $10 / 2) / 4); exit }'
}

# startq_expect_idle WHAT: over two seconds of nobody answering WHAT, the
# process uses a small part of one core (a box that spins takes all of it).
# Not judged under a sanitizer, whose threads keep busy by themselves.
startq_expect_idle() {
  local hertz before after
  hertz=$(getconf CLK_TCK)
  before=$(startq_cpu_ticks)
  sleep 2
  after=$(startq_cpu_ticks)
  printf 'CPU while %s waits: %d ticks of %d in 2 s\n' "$1" "$((after - before))" "$((2 * hertz))" \
    >>"$E2E_CASE_DIR/cpu.txt"
  e2e_sanitized || (((after - before) * 4 < 2 * hertz)) ||
    e2e_fail "$1 used $((after - before)) of $((2 * hertz)) ticks of a core in 2 s while it waited"
}

# startq_start URL return|click: the program started on URL, a question
# expected at once.
startq_start() {
  e2e_session_bus
  if [[ $2 == return ]]; then
    E2E_FRESH_HOME=1 E2E_START_MAY_ASK=1 e2e_start "$1"
  else
    E2E_START_MAY_ASK=1 e2e_start --theme dark "$1"
  fi
}

# startq_answer return|click: Yes to the question in E2E_BOX, by Return or by
# a click on the button whose caption reads Yes, found on the screen as a
# person finds it, and clicked in its middle.
startq_answer() {
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || e2e_fail "the question took no focus"
  E2E_WINDOW=root e2e_picture question
  if [[ $1 == return ]]; then
    e2e_keys Return
  else
    local yes
    yes=$(startq_button_centre "$E2E_PICTURES/EndToEnd-$E2E_CASE-question.png" "$(e2e_window_box "$E2E_BOX" 50)" Yes)
    [[ -n $yes ]] || e2e_fail "no Yes button could be read on the question"
    xdotool mousemove ${yes} click 1
  fi
}

# startq_answer_by return|click
startq_answer_by() {
  webdav_start_untrusted
  local port=$WEBDAV_HTTPS received=$WEBDAV_RECEIVED
  startq_start "https://anna@127.0.0.1:$port/dav/doc.xml" "$1"
  e2e_poll 20 e2e_box_up || e2e_fail "no question about the certificate at the start"
  sleep 1
  startq_expect_idle "the certificate question"
  [[ ! -s $received ]] || e2e_fail "the server received before the answer"
  startq_answer "$1"
  # Yes: the request goes at once, and the server asks for the password.
  e2e_poll 5 grep -q " /dav/doc.xml" "$received" ||
    e2e_fail "the answer by $1 was not taken: nothing was requested"
  e2e_poll 10 e2e_box_up || e2e_fail "no login dialog after the answer"
  sleep 1
  startq_expect_idle "the log-on box"
  # A log-out while the start-up's log-on box waits ends in the orderly close.
  kill -TERM "$E2E_PID"
  e2e_expect_exit 0 "after SIGTERM with the log-on box of the start-up open"
}
case_startup_question_waits_idle_and_takes_return() { startq_answer_by return; }
case_startup_question_waits_idle_and_takes_a_click() { startq_answer_by click; }

# startq_host_key_by return|click
startq_host_key_by() {
  sftp_server_start "tw-e2e-sq-$1-$BASHPID"
  printf '<doc>at the start</doc>\n' >"$SFTP_ROOT/data/doc.xml"
  chown "$SFTP_USER:" "$SFTP_ROOT/data/doc.xml"
  startq_start "sftp://127.0.0.1:$SFTP_PORT$SFTP_ROOT/data/doc.xml" "$1"
  e2e_poll 20 e2e_box_up || e2e_fail "no question about the host key at the start"
  sleep 1
  startq_expect_idle "the host-key question"
  [[ ! -e $E2E_HOME/home/.ssh/known_hosts ]] || e2e_fail "a host key was kept before the answer"
  startq_answer "$1"
  e2e_poll 10 grep -q "127.0.0.1\]:$SFTP_PORT ssh-ed25519" "$E2E_HOME/home/.ssh/known_hosts" ||
    e2e_fail "the answer by $1 was not taken: the host key is not in known_hosts"
  e2e_poll 10 e2e_box_up || e2e_fail "no login dialog after the answer"
  sleep 1
  startq_expect_idle "the log-on box"
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || e2e_fail "the log-on box took no focus"
  sftp_log_on
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == "doc.xml - Tarnwick" ]]' ||
    e2e_fail "doc.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text $'<doc>at the start</doc>\n.' "the text of the document named at the start" strip
  e2e_settle
  e2e_picture opened
  e2e_quit
}
case_startup_host_key_question_waits_idle_and_takes_return() { startq_host_key_by return; }
case_startup_host_key_question_waits_idle_and_takes_a_click() { startq_host_key_by click; }
