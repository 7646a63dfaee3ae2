# Steps that drive the real program as a person does: its own X server, keys
# and text through XTEST (xdotool), the clipboard through another X client
# (xclip), pictures with ImageMagick. Sourced by run.sh. Each case runs in a
# subshell of its own with a scratch HOME and XDG folders; a failing step ends
# its case with a message naming it, and the exit trap stops the program.
#
# Set by run.sh: E2E_PROGRAM, E2E_ARTEFACTS (build/EndToEnd), E2E_PICTURES
# (build/pictures), DISPLAY. Set per case: E2E_CASE, E2E_CASE_DIR, E2E_HOME.

E2E_WAIT=${E2E_WAIT:-60}        # seconds that any one wait may take
E2E_KEY_DELAY=${E2E_KEY_DELAY:-15}  # milliseconds between keys

e2e_fail() {
  printf 'FAIL %s: %s\n' "$E2E_CASE" "$*" >&2
  exit 1
}

# A program built with a sanitizer keeps shadow memory and runs several times
# slower: its memory and processor goals say nothing about the program, so
# cases print those figures there without judging them.
# The whole list is read before it is searched: "grep -q" stops reading at
# the first match, and under pipefail the writer's SIGPIPE would make a
# sanitized build look plain.
# clang links its sanitizer into the program itself, where ldd cannot see it.
e2e_sanitized() {
  [[ $(ldd "$E2E_PROGRAM" 2>/dev/null) == *lib[at]san* ]] || LC_ALL=C grep -aqF -e __asan_init -e __tsan_init "$E2E_PROGRAM"
}

e2e_now_us() { echo "${EPOCHREALTIME/./}"; }

# e2e_poll SECONDS COMMAND...: runs COMMAND until it succeeds; false when
# SECONDS pass first.
e2e_poll() {
  local limit=$(($(e2e_now_us) + $1 * 1000000))
  shift
  until "$@"; do
    (($(e2e_now_us) < limit)) || return 1
    sleep 0.05
  done
}

# Shows a text with its control characters, for failure messages.
e2e_show() { printf '%q' "$1"; }

# --- Files ------------------------------------------------------------------

# e2e_file NAME TEXT: writes TEXT exactly into the case's work folder.
e2e_file() {
  printf '%s' "$2" >"$E2E_HOME/work/$1"
}

# e2e_lines COUNT: "row 1" to "row COUNT", each on its own LF-ended line.
e2e_lines() {
  local i
  for ((i = 1; i <= $1; ++i)); do printf 'row %d\n' "$i"; done
}

# --- The program --------------------------------------------------------------

e2e_has_stderr_line() { grep -q "$1" "$E2E_CASE_DIR/tarnwick.stderr" 2>/dev/null; }
e2e_is_running() { [[ -n ${E2E_PID:-} ]] && kill -0 "$E2E_PID" 2>/dev/null; }

# The program's one visible top-level window.
e2e_find_window() {
  local ids
  ids=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null) || return 1
  [[ -n $ids ]] || return 1
  if (($(wc -l <<<"$ids") > 1)); then
    # A start that may ask something at once: the main window is the one
    # that belongs to no other (a box is transient for it).
    if [[ -n ${E2E_START_MAY_ASK:-} ]]; then
      local id
      for id in $ids; do
        if ! xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; then
          E2E_WINDOW=$id
          return 0
        fi
      done
      return 1
    fi
    e2e_picture "windows"
    e2e_fail "more than one window is up (a message box?): see $E2E_PICTURES/EndToEnd-$E2E_CASE-windows.png"
  fi
  E2E_WINDOW=$ids
}

# e2e_start [--theme light|dark] [FILE...]: starts the program on FILE...
# (names in the work folder, or URLs), waits for its message loop and its window, and
# gives the window the keyboard focus (unless E2E_START_NO_FOCUS is set). With a file last, it waits until the editor
# shows that file's text (read back as e2e_text does). E2E_START_FOLDER, when
# set, names a folder given to the program after the files; E2E_PREFERENCES_SED,
# when set, is a sed expression that changes the preferences it starts with.
# e2e_prepare THEME: the case's preferences, and in E2E_ENV the environment
# the program runs in (its scratch HOME and XDG folders, X, the locale).
e2e_prepare() {
  local settings="$E2E_HOME/data/Tarnwick 22/Settings"
  # E2E_LOCALE, when set: the locale the program starts in (C.UTF-8 else).
  # E2E_FRESH_HOME, when set: a first start, whose per-user folder holds
  # nothing yet (the theme is then the program's default).
  if [[ -z ${E2E_FRESH_HOME:-} ]]; then
    mkdir -p "$settings"
    sed -e "s|<active>Tarnwick Light</active>|<active>Tarnwick $1</active>|" \
      ${E2E_PREFERENCES_SED:+-e "$E2E_PREFERENCES_SED"} \
      "$(dirname "$E2E_PROGRAM")/Settings/Preferences.xml" >"$settings/Preferences.xml"
  fi
  E2E_ENV=(HOME="$E2E_HOME/home" XDG_DATA_HOME="$E2E_HOME/data" XDG_CONFIG_HOME="$E2E_HOME/config"
    XDG_CACHE_HOME="$E2E_HOME/cache" XDG_RUNTIME_DIR="$E2E_HOME/run"
    DBUS_SESSION_BUS_ADDRESS="${E2E_BUS_ADDRESS:-unix:path=$E2E_HOME/run/no-bus}"
    QT_QPA_PLATFORM=xcb QT_IM_MODULE=compose LC_ALL="${E2E_LOCALE:-C.UTF-8}")
}

e2e_start() {
  local theme=Light
  if [[ ${1:-} == --theme ]]; then
    theme=${2^}
    shift 2
  fi
  e2e_prepare "$theme"
  local files=() f
  # A URL ("zip:file:///…") or an option ("-Embedding") goes to the program as it is.
  for f in "$@"; do
    if [[ $f == *://* || $f == -* ]]; then files+=("$f"); else files+=("$E2E_HOME/work/$f"); fi
  done
  local folder=()
  [[ -z ${E2E_START_FOLDER:-} ]] || folder=("$E2E_HOME/work/$E2E_START_FOLDER")
  e2e_browser_install
  mkfifo "$E2E_HOME/control"
  # The test line "Tarnwick running" tells that the loop runs; the control
  # pipe stays open while the case runs (its end closes the main window).
  # E2E_LAUNCH: a command that runs the program in its place (same process),
  # such as one that mounts something in a namespace of its own first.
  env "${E2E_ENV[@]}" TARNWICK_TEST_CLOSE=stdin \
    ${E2E_LAUNCH[@]+"${E2E_LAUNCH[@]}"} "$E2E_PROGRAM" "${files[@]}" "${folder[@]}" <"$E2E_HOME/control" >"$E2E_CASE_DIR/tarnwick.stdout" \
    2>"$E2E_CASE_DIR/tarnwick.stderr" &
  E2E_PID=$!
  exec {E2E_CONTROL}>"$E2E_HOME/control"
  e2e_poll "$E2E_WAIT" e2e_started ||
    e2e_fail "the program did not reach its message loop in $E2E_WAIT s (see $E2E_CASE_DIR/tarnwick.stderr)"
  e2e_is_running || e2e_fail "the program ended during start-up (see $E2E_CASE_DIR/tarnwick.stderr)"
  e2e_poll "$E2E_WAIT" e2e_find_window || e2e_fail "the program showed no window in $E2E_WAIT s"
  # E2E_START_NO_FOCUS: the window manager, not the case, decides where the
  # focus goes at the start.
  [[ -n ${E2E_START_NO_FOCUS:-} ]] || e2e_focus
  if (($#)) && [[ ${files[-1]} != *://* && ${files[-1]} != -* ]]; then
    e2e_click
    # The last document named is the one in front.
    e2e_expect_text "$(cat "${files[-1]}"; printf .)" "the text of ${!#} after the start" strip
  fi
}

e2e_started() { e2e_has_stderr_line "Tarnwick running" || ! e2e_is_running; }

# e2e_session_bus: a session bus of the case's own for the program and for
# gdbus, stopped at the case's end. Without it the program finds no bus (no
# case reaches the bus of the machine or of another case).
e2e_session_bus() {
  dbus-daemon --session --nofork --print-address=1 --address="unix:path=$E2E_HOME/run/bus" \
    >"$E2E_HOME/bus-address" 2>"$E2E_CASE_DIR/dbus-daemon.log" &
  E2E_BUS_PID=$!
  e2e_poll "$E2E_WAIT" test -s "$E2E_HOME/bus-address" ||
    e2e_fail "dbus-daemon did not start (see $E2E_CASE_DIR/dbus-daemon.log)"
  E2E_BUS_ADDRESS=$(head -n 1 "$E2E_HOME/bus-address")
  export DBUS_SESSION_BUS_ADDRESS=$E2E_BUS_ADDRESS
}

# The desktop's default web browser in the scratch folders is a recorder, so
# no case starts a real one: each start writes its arguments, each ended by a
# NUL, to a file of its own in browser-calls/. A case that wrote its own
# mimeapps.list before e2e_start keeps it.
e2e_browser_install() {
  [[ ! -e $E2E_HOME/config/mimeapps.list ]] || return 0
  mkdir -p "$E2E_HOME/data/applications" "$E2E_HOME/browser-calls"
  cat >"$E2E_HOME/browser" <<EOF
#!/bin/sh
call=\$(mktemp "$E2E_HOME/browser-calls/.call.XXXXXX")
printf '%s\\0' "\$@" >"\$call"
mv "\$call" "$E2E_HOME/browser-calls/\${call##*/.}"
EOF
  chmod +x "$E2E_HOME/browser"
  printf '[Desktop Entry]\nType=Application\nName=Recording Browser\nExec="%s" %%u\n' "$E2E_HOME/browser" \
    >"$E2E_HOME/data/applications/firefox.desktop"
  printf '[Default Applications]\nx-scheme-handler/https=firefox.desktop\n' >"$E2E_HOME/config/mimeapps.list"
}

# e2e_browser_calls: how many times the recording browser was started.
e2e_browser_calls() { find "$E2E_HOME/browser-calls" -maxdepth 1 -name 'call.*' 2>/dev/null | wc -l; }

# e2e_browser_arguments: sets BROWSER_ARGUMENTS to the arguments of the one
# start of the recording browser.
e2e_browser_arguments() {
  local calls=("$E2E_HOME"/browser-calls/call.*)
  ((${#calls[@]} == 1)) && [[ -e ${calls[0]} ]] || e2e_fail "the browser was started $(e2e_browser_calls) times, not once"
  mapfile -d '' -t BROWSER_ARGUMENTS <"${calls[0]}"
}

# Gives the main window the X input focus, as a window manager would.
e2e_focus() {
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_WINDOW" ||
    e2e_fail "the main window did not take the focus"
}

# e2e_click: a left click in the middle of the main window, which lies in the
# editor's text. A click closer in time to the last than the double-click
# interval would count as a double click.
E2E_LAST_CLICK=0
e2e_click() {
  e2e_window_size
  e2e_click_at $((WIDTH / 2)) $((HEIGHT / 2))
}

# e2e_click_at X Y: a left click at X, Y of the main window.
e2e_click_at() {
  local wait_us=$((E2E_LAST_CLICK + 600000 - $(e2e_now_us)))
  ((wait_us <= 0)) || sleep "$(printf '0.%06d' "$wait_us")"
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" click 1 || e2e_fail "xdotool could not click"
  E2E_LAST_CLICK=$(e2e_now_us)
}

# Sets WIDTH and HEIGHT to the main window's size.
e2e_window_size() {
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
}

# e2e_keys KEY...: presses keys as xdotool names them (ctrl+a, Delete,
# shift+Tab, Page_Down), one after the other.
e2e_keys() {
  xdotool key --delay "$E2E_KEY_DELAY" -- "$@" || e2e_fail "xdotool could not press $*"
}

# e2e_type TEXT: types TEXT character by character; a line feed is Return.
e2e_type() {
  e2e_keyboard_for "$1"
  local line first=1
  while IFS= read -r -d $'\n' line; do
    ((first)) || e2e_keys Return
    first=0
    [[ -z $line ]] || xdotool type --delay "$E2E_KEY_DELAY" -- "$line" || e2e_fail "xdotool could not type $(e2e_show "$line")"
  done <<<"$1"
}

# e2e_keyboard_for TEXT: puts each character of TEXT beyond ASCII that has no
# key yet on a free key of its own, as a keyboard with such keys sends them.
# Otherwise xdotool binds a spare key for each character and unbinds it at
# once, and the program may read the key map after it was unbound.
e2e_keyboard_for() {
  local i ch code keysyms=()
  for ((i = 0; i < ${#1}; ++i)); do
    ch=${1:i:1}
    [[ $ch != [[:ascii:]] ]] || continue
    printf -v code 'U%X' "'$ch"
    [[ " ${E2E_BOUND:-} " != *" $code "* ]] || continue
    E2E_BOUND+=" $code"
    keysyms+=("$code")
  done
  ((${#keysyms[@]})) || return 0
  local free bind=() k
  mapfile -t free < <(xmodmap -pke | awk '$1 == "keycode" && NF == 3 && $2 > 8 { print $2 }')
  ((${#free[@]} >= ${#keysyms[@]})) || e2e_fail "too few free keys for $(e2e_show "$1")"
  for k in "${!keysyms[@]}"; do bind+=(-e "keycode ${free[k]} = ${keysyms[k]}"); done
  xmodmap "${bind[@]}" || e2e_fail "xmodmap could not bind ${keysyms[*]}"
  E2E_KEYMAP_CHANGED=1
}

# e2e_picture NAME: the main window as a person sees it, under build/pictures.
e2e_picture() {
  mkdir -p "$E2E_PICTURES"
  import -window "${E2E_WINDOW:-root}" "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" 2>/dev/null ||
    printf 'no picture %s\n' "$1" >&2
}

# e2e_read PICTURE CROP: the text a reader (tesseract) finds in the part CROP
# (WxH+X+Y) of PICTURE, as a person reads it off the screen: enlarged three
# times, light text on dark made dark on light.
e2e_read() {
  local dark negate=()
  dark=$(convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean < 0.5]' info:)
  ((dark == 0)) || negate=(-negate)
  convert "$1" -crop "$2" +repage -colorspace Gray "${negate[@]}" -resize 300% "$E2E_HOME/read.png" ||
    e2e_fail "convert could not prepare $1 for reading"
  OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/read.png" stdout 2>/dev/null
}

# e2e_words PICTURE CROP: the words tesseract reads in the part CROP
# (WxH+X+Y) of PICTURE, one a line: left, top, width, height, text, in the
# picture's coordinates.
e2e_words() {
  local dark negate=() x y
  x=$(sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+[0-9]+$/\1/' <<<"$2")
  y=$(sed -E 's/^[0-9]+x[0-9]+\+[0-9]+\+([0-9]+)$/\1/' <<<"$2")
  dark=$(convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean < 0.5]' info:)
  ((dark == 0)) || negate=(-negate)
  convert "$1" -crop "$2" +repage -colorspace Gray "${negate[@]}" -normalize -resize 300% -bordercolor white -border 30 \
    "$E2E_HOME/words.png" ||
    e2e_fail "convert could not prepare $1 for reading"
  OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/words.png" stdout tsv 2>/dev/null |
    awk -F'\t' -v x="$x" -v y="$y" \
      'NR > 1 && $12 != "" { print x + int(($7 - 30) / 3), y + int(($8 - 30) / 3), int($9 / 3), int($10 / 3), $12 }'
}

# e2e_goto LINE: the active editor's caret goes to LINE through the control
# pipe, and the case waits until the program says it went: keys sent through
# the X server after it could overtake it otherwise.
e2e_goto() {
  local before
  before=$(e2e_went_count)
  printf 'goto %d\n' "$1" >&"$E2E_CONTROL"
  e2e_poll 10 e2e_went_since "$before" || e2e_fail "the program did not say it went to line $1"
}
e2e_went_count() {
  local n
  n=$(grep -c '^Tarnwick went to ' "$E2E_CASE_DIR/tarnwick.stderr" 2>/dev/null) || true
  echo "${n:-0}"
}
e2e_went_since() { (($(e2e_went_count) > $1)); }

# e2e_box_words PICTURE: takes a picture named PICTURE of the screen and
# leaves the words read in the dialog E2E_BOX, as e2e_words gives them, in
# E2E_WORDS.
e2e_box_words() {
  (E2E_WINDOW=root && e2e_picture "$1")
  E2E_WORDS=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "$(e2e_window_box "$E2E_BOX")")
}

# e2e_word_at WORD: the middle "X Y" of the first WORD in E2E_WORDS, in
# E2E_AT; the case fails when none was read.
e2e_word_at() {
  E2E_AT=$(awk -v w="$1" '$5 == w { print $1 + $3 / 2, $2 + $4 / 2; exit }' <<<"$E2E_WORDS")
  [[ -n $E2E_AT ]] || e2e_fail "no \"$1\" read in the dialog: $(awk '{ print $5 }' <<<"$E2E_WORDS" | tr '\n' ' ')"
}

# e2e_box_lacks WHAT WORD...: the case fails when the text read from the
# dialog (E2E_BOX_TEXT) holds any WORD; WHAT names the dialog.
e2e_box_lacks() {
  local what=$1 word
  shift
  for word in "$@"; do
    [[ $E2E_BOX_TEXT != *"$word"* ]] || e2e_fail "$what reads \"$word\": $E2E_BOX_TEXT"
  done
}

# e2e_has_focus_named TITLE-START: true when the window that holds the input
# focus is a visible one of the program whose title begins with TITLE-START;
# its id is left in E2E_FOCUSED. Keys typed into a dialog that is shown but
# not yet given the focus by the window manager are lost.
e2e_has_focus_named() {
  local focus
  focus=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
  xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$focus" || return 1
  [[ $(xdotool getwindowname "$focus" 2>/dev/null) == "$1"* ]] || return 1
  E2E_FOCUSED=$focus
}

# e2e_caption_is TEXT: the main window's caption is TEXT.
e2e_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }

# e2e_box_up: true once the program shows a window besides the main one (a
# message box or a dialog); its id is left in E2E_BOX.
e2e_box_up() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $id != "$E2E_WINDOW" ]] || continue
    E2E_BOX=$id
    return 0
  done
  return 1
}

# e2e_window_box ID [FOOT]: the client area of window ID as WxH+X+Y for
# e2e_read; with FOOT, only its lowest FOOT rows.
e2e_window_box() {
  local info x y w h
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  w=$(awk '/Width:/ { print $NF }' <<<"$info")
  h=$(awk '/Height:/ { print $NF }' <<<"$info")
  if [[ -n ${2:-} ]]; then
    y=$((y + h - $2))
    h=$2
  fi
  echo "${w}x${h}+${x}+${y}"
}

# e2e_read_box NAME: a picture of the screen (NAME under build/pictures) and
# the text read over the window E2E_BOX, left in E2E_BOX_TEXT on one line.
e2e_read_box() {
  mkdir -p "$E2E_PICTURES"
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png"
  import -window root "$shot" 2>/dev/null || e2e_fail "no picture $1"
  E2E_BOX_TEXT=$(e2e_read "$shot" "$(e2e_window_box "$E2E_BOX")" | tr '\n' ' ')
  printf '%s\n' "$E2E_BOX_TEXT" >"$E2E_CASE_DIR/$1.txt"
}

# e2e_quit: closes the main window through its usual path and expects the
# program to end with code 0.
e2e_quit() {
  printf 'close\n' >&"$E2E_CONTROL"
  # A case that typed leaves its document modified: the program asks whether
  # to save it, and the case answers No as a person would, with the button's
  # mnemonic.
  if ! e2e_poll 5 e2e_ended; then
    xdotool key --clearmodifiers alt+n 2>/dev/null || true
  fi
  e2e_expect_exit 0 "after its main window was closed"
}

# e2e_expect_exit CODE WHAT: the program ends by itself with CODE.
e2e_expect_exit() {
  e2e_poll "$E2E_WAIT" e2e_ended || e2e_fail "the program was still running $E2E_WAIT s $2"
  local code=0
  wait "$E2E_PID" || code=$?
  E2E_PID=
  ((code == $1)) || e2e_fail "the program ended with code $code $2, expected $1"
}

e2e_ended() { ! e2e_is_running; }

# e2e_window_manager: a window manager (openbox, its shipped settings) on the
# server for the rest of the case, for cases about what it does: frames with
# title bars, maximising, placing. Other cases run without one.
e2e_window_manager() {
  local tries
  for ((tries = 0; tries < 3; ++tries)); do
    env HOME="$E2E_HOME/home" XDG_CONFIG_HOME="$E2E_HOME/config" openbox --sm-disable \
      >>"$E2E_CASE_DIR/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    # Once seen to end at once, not reaching the display: it is started again.
    e2e_poll "$E2E_WAIT" e2e_window_manager_settled || break
    ! kill -0 "$E2E_WM_PID" 2>/dev/null || return 0
  done
  e2e_fail "openbox did not start (see $E2E_CASE_DIR/openbox.log)"
}

# openbox ended, or it manages the screen.
e2e_window_manager_settled() {
  ! kill -0 "$E2E_WM_PID" 2>/dev/null || xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# What a failure that shows only now and then leaves to go on: the X
# server's window tree and the program's thread stacks, beside the picture.
e2e_failure_state() {
  # Neither may end the exit trap before the program is stopped.
  xwininfo -root -tree >"$E2E_CASE_DIR/windows.txt" 2>&1 || true
  if command -v gdb >/dev/null; then
    timeout 120 gdb -p "$E2E_PID" -batch -ex "thread apply all bt 40" >"$E2E_CASE_DIR/stacks.txt" 2>&1 || true
  fi
}

# Stops what the case left running; on failure keeps a picture of the screen
# and the state above.
e2e_case_end() {
  local status=$?
  if e2e_is_running; then
    if ((status != 0)); then
      # The whole screen: a message box or dialog over the main window is
      # often what the failure is about.
      E2E_WINDOW=root e2e_picture "failure"
      e2e_failure_state
    fi
    kill -TERM "$E2E_PID" 2>/dev/null
    e2e_poll 5 e2e_ended || kill -KILL "$E2E_PID" 2>/dev/null
    wait "$E2E_PID" 2>/dev/null
  fi
  if [[ -n ${E2E_WM_PID:-} ]]; then
    kill -TERM "$E2E_WM_PID" 2>/dev/null
    wait "$E2E_WM_PID" 2>/dev/null
  fi
  if [[ -n ${E2E_BUS_PID:-} ]]; then
    kill -TERM "$E2E_BUS_PID" 2>/dev/null
    wait "$E2E_BUS_PID" 2>/dev/null
  fi
  [[ -z ${E2E_KEYMAP_CHANGED:-} ]] || setxkbmap -layout us 2>/dev/null
  # A file a case made immutable could not be removed.
  [[ -z ${E2E_IMMUTABLE:-} ]] || chattr -i "$E2E_IMMUTABLE" 2>/dev/null || true
  rm -rf "$E2E_HOME"
  exit "$status"
}

# e2e_keymap ARG...: the X server's keyboard map as setxkbmap sets it, for
# the rest of the case (run.sh's map comes back at its end).
e2e_keymap() {
  setxkbmap "$@" || e2e_fail "setxkbmap $* failed"
  E2E_KEYMAP_CHANGED=1
}

# --- The clipboard, as another X client sees it ------------------------------

# e2e_clipboard: prints the clipboard's text exactly; fails when it offers
# none (xclip itself hands its data out under any name asked for).
e2e_clipboard() {
  e2e_clipboard_targets_have UTF8_STRING && xclip -selection clipboard -o -t UTF8_STRING 2>/dev/null
}

e2e_clipboard_is() {
  local text
  text=$(e2e_clipboard && printf .) || return 1
  [[ ${text%.} == "$1" ]]
}

e2e_clipboard_targets_have() {
  xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx "$1"
}

# e2e_set_clipboard TEXT: another client (xclip) offers TEXT as UTF-8 text.
e2e_set_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -t UTF8_STRING -i >/dev/null || e2e_fail "xclip could not take the clipboard"
  e2e_poll "$E2E_WAIT" e2e_clipboard_is "$1" || e2e_fail "the clipboard did not take $(e2e_show "$1")"
}

# e2e_set_clipboard_image: another client offers only a PNG image.
e2e_set_clipboard_image() {
  local png="$E2E_HOME/picture.png"
  convert -size 8x8 xc:red "png:$png" || e2e_fail "convert could not make a PNG"
  xclip -selection clipboard -t image/png -i "$png" >/dev/null || e2e_fail "xclip could not take the clipboard"
  e2e_poll "$E2E_WAIT" e2e_clipboard_targets_have image/png || e2e_fail "the clipboard did not take the image"
}

# After a copy key: the text that reached the clipboard (E2E_TEXT), once it
# differs from what the clipboard held before the key (E2E_SENTINEL).
e2e_clipboard_changed() {
  local text
  text=$(e2e_clipboard && printf .) || return 1
  text=${text%.}
  [[ $text != "$E2E_SENTINEL" ]] || return 1
  E2E_TEXT=$text
}

# e2e_paste: Ctrl+V. The program reads the clipboard only when it handles the
# key, so the clipboard must stay as it is until then: the next e2e_copy takes
# what it holds now as its sentinel instead of putting one there.
e2e_paste() {
  e2e_keys ctrl+v
  E2E_PASTE_PENDING=1
}

# e2e_copy KEY...: presses the keys that copy or cut and waits until the
# clipboard holds what they put there (E2E_TEXT). Keys reach the program in
# order, so everything typed before has been handled by then.
e2e_copy() {
  if [[ -n ${E2E_PASTE_PENDING:-} ]]; then
    E2E_PASTE_PENDING=
    E2E_SENTINEL=$(e2e_clipboard && printf .) && E2E_SENTINEL=${E2E_SENTINEL%.} || E2E_SENTINEL=$'\1 no text'
  else
    E2E_SENTINEL="e2e sentinel $RANDOM$RANDOM"
    e2e_set_clipboard "$E2E_SENTINEL"
  fi
  e2e_keys "$@"
  e2e_poll "$E2E_WAIT" e2e_clipboard_changed ||
    e2e_fail "nothing reached the clipboard in $E2E_WAIT s after $* (empty selection, or the editor has no focus)"
}

# e2e_text: the editor's whole text as a person gets it out (select all, copy,
# read the clipboard from another client), in E2E_TEXT.
e2e_text() { e2e_copy ctrl+a ctrl+c; }

# e2e_expect_text EXPECTED WHAT [strip]: the editor's text is EXPECTED
# exactly; "strip" drops a trailing "." that protected EXPECTED's newlines
# from command substitution.
e2e_expect_text() {
  local expected=$1
  [[ ${3:-} != strip ]] || expected=${expected%.}
  e2e_text
  e2e_expect_equal "$expected" "$E2E_TEXT" "$2"
}

# e2e_expect_equal EXPECTED ACTUAL WHAT
e2e_expect_equal() {
  [[ $2 == "$1" ]] && return 0
  local hint=
  [[ ${2//$'\r\n'/$'\n'} != "$1" ]] || hint=" (equal but for CR LF line ends)"
  e2e_fail "$3: expected $(e2e_show "$1"), got $(e2e_show "$2")$hint"
}

# e2e_line_of MARK: the 1-based line of E2E_TEXT that holds MARK.
e2e_line_of() {
  local n
  n=$(grep -nF -- "$1" <<<"$E2E_TEXT" | head -1 | cut -d: -f1)
  [[ -n $n ]] || e2e_fail "the mark $(e2e_show "$1") is not in the text"
  echo "$n"
}

# e2e_times COUNT KEY: KEY COUNT times, for e2e_keys.
e2e_times() {
  local i
  for ((i = 0; i < $1; ++i)); do printf '%s ' "$2"; done
}

# e2e_edit BASE PLACE ACTION EXPECTED: types BASE over the whole text, puts the
# caret with the PLACE keys, presses the ACTION keys and expects EXPECTED.
# PLACE and ACTION are lists of key names separated by blanks.
e2e_edit() {
  e2e_keys ctrl+a
  e2e_type "$1"
  # shellcheck disable=SC2086 # the key lists split at blanks
  e2e_keys $2 $3
  e2e_expect_text "$4" "[$3] after [$2] in $(e2e_show "$1")"
}

# Only for pictures: lets the program paint what the last keys changed.
# Nothing that a case checks depends on it.
e2e_settle() { sleep 0.5; }

# --- Folding -------------------------------------------------------------------

# e2e_fold_markers: the folding boxes of the editor's gutter as a person finds
# them: they show while the mouse is over their column, so the mouse goes
# along the middle row of the window from the left edge until part of the
# picture around it changes. Sets E2E_MARKERS to the centres ("X,Y") of the
# boxes then shown, top to bottom, and leaves the mouse in their column. The
# caret must not blink within 40 pixels of that column.
e2e_fold_markers() {
  e2e_window_size
  local y=$((HEIGHT / 2)) x base="$E2E_HOME/hover-base.png" shot="$E2E_HOME/hover.png" diff="$E2E_HOME/hover-diff.png"
  local strip pixels
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH - 2)) "$y" || e2e_fail "xdotool could not move the mouse"
  sleep 0.3
  import -window "$E2E_WINDOW" "$base" || e2e_fail "no picture of the window"
  for ((x = 2; x < WIDTH / 2; x += 6)); do
    xdotool mousemove --window "$E2E_WINDOW" "$x" "$y" || e2e_fail "xdotool could not move the mouse"
    sleep 0.1
    import -window "$E2E_WINDOW" "$shot" || e2e_fail "no picture of the window"
    strip=$((x < 40 ? x + 40 : 80))x$HEIGHT+$((x < 40 ? 0 : x - 40))+0
    # compare exits with 1 when the pictures differ.
    compare -fuzz 5% -compose src -highlight-color white -lowlight-color black \
      "$base[$strip]" "$shot[$strip]" "$diff" 2>/dev/null || true
    # The changed pixels, as "X Y" in window coordinates.
    pixels=$(convert "$diff" txt:- | awk -v dx=$((x < 40 ? 0 : x - 40)) -F '[,: ]+' \
      '/#FFFFFF/ { print $1 + dx, $2 }')
    (($(wc -l <<<"$pixels") >= 12)) || continue
    # Rows of changed pixels that touch each other make one box.
    E2E_MARKERS=$(sort -n -k2 <<<"$pixels" | awk '
      NR > 1 && $2 > last + 1 { print int(sx / n) "," int((top + last) / 2); sx = 0; n = 0; top = $2 }
      NR == 1 { top = $2 }
      { sx += $1; ++n; last = $2 }
      END { print int(sx / n) "," int((top + last) / 2) }')
    return 0
  done
  e2e_fail "no folding box showed along the middle row of the window"
}

# --- Docked windows --------------------------------------------------------------

# e2e_close_buttons [X]: the close buttons of the caption bands that cross
# column X of the main window (default 16 pixels left of its right edge,
# where a band as wide as the window has its button): each shows as a few
# rows of a glyph between rows of one colour, the band's. Sets E2E_BUTTONS
# to their centres ("X,Y"), top to bottom.
e2e_close_buttons() {
  e2e_window_size
  local x=${1:-$((WIDTH - 16))} shot="$E2E_HOME/bands.png"
  import -window "$E2E_WINDOW" "$shot" 2>/dev/null || e2e_fail "no picture of the window"
  E2E_BUTTONS=$(convert "$shot" -crop "1x$HEIGHT+$x+0" +repage -depth 8 txt:- 2>/dev/null | awk -v x="$x" -F '[ ,:]+' '
    NR > 1 { colour[$2] = $NF; rows = $2 + 1 }
    END {
      # Runs of one colour: start, length, colour.
      n = 0
      for (y = 0; y < rows; ++y)
        if (n == 0 || colour[y] != c[n]) { ++n; s[n] = y; l[n] = 1; c[n] = colour[y] } else ++l[n]
      # A band: at least 8 rows of a colour, 1 to 6 rows of a glyph, and
      # at least 8 rows of the same colour again.
      for (i = 1; i <= n; ++i) {
        if (l[i] < 8) continue
        glyph = 0
        for (j = i + 1; j <= n && glyph + l[j] <= 6 && c[j] != c[i]; ++j) glyph += l[j]
        if (glyph >= 1 && j <= n && c[j] == c[i] && l[j] >= 8) {
          print x "," int(s[i + 1] + glyph / 2)
          i = j
        }
      }
    }')
}
