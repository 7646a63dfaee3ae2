#!/usr/bin/env bash
# The end-to-end cases on the real program:
#   run.sh PROGRAM BUILD-FOLDER [CASE-PATTERN [SHARD/SHARDS]]
# starts an X server of its own on a free display, runs every case_* function
# of the *Cases.sh files beside it (or those whose name matches the extended
# regular expression CASE-PATTERN) one after the other, each with its own
# program, and prints one line per case and the count. With SHARD/SHARDS
# (say 2/3) it runs every SHARDS-th of those cases only, starting at the
# SHARD-th, so several runs with their own X servers share the suite. Logs, the program's
# output and, after a failure, the window tree and the program's thread
# stacks go to BUILD-FOLDER/EndToEnd/<case>/, the pictures (a failure's too)
# to BUILD-FOLDER/pictures/.
set -uo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "$0")" && pwd)
E2E_PROGRAM=$(realpath "$1")
E2E_ARTEFACTS=$(realpath "$2")/EndToEnd
E2E_PICTURES=$(realpath "$2")/pictures
pattern=${3:-.}
shard=${4:-1/1}
shard_index=$((${shard%/*} - 1))
shard_count=${shard#*/}
export E2E_PROGRAM E2E_ARTEFACTS E2E_PICTURES

missing=()
for tool in Xvfb xdotool xclip xmodmap import convert setxkbmap xprop xwininfo openbox tesseract; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "EndToEnd needs ${missing[*]}: tools/deps.sh installs them" >&2
  exit 1
fi
[[ -x $E2E_PROGRAM ]] || { echo "EndToEnd: no program at $E2E_PROGRAM" >&2; exit 1; }

source "$here/lib.sh"
for cases in "$here"/*Cases.sh; do
  # shellcheck source=/dev/null
  source "$cases"
done

# Each case clears its own folder only: the shards run side by side. The
# reports the timing cases append to start afresh with a whole run (ctest
# clears them before its shards start).
mkdir -p "$E2E_ARTEFACTS"
((shard_count > 1)) || rm -f "$E2E_ARTEFACTS"/{key-to-screen,save-time,completion-latency,final-screen}.txt
server_dir="$E2E_ARTEFACTS/Xvfb-${shard_index}-of-${shard_count}"
rm -rf "$server_dir"
mkdir -p "$server_dir"

# The server picks a free display itself and writes its number when it
# accepts clients, so parallel test runs never share one.
display_file="$server_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>"$server_dir/Xvfb.log" &
xvfb_pid=$!
# A signal (ctest's timeout) still runs the exit traps, which stop the server
# and each case's program.
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
trap 'exit 143' TERM INT HUP
E2E_CASE=Xvfb
server_ready() { [[ -s $display_file ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
if ! e2e_poll 30 server_ready || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "EndToEnd: Xvfb did not start (see $server_dir/Xvfb.log)" >&2
  exit 1
fi
DISPLAY=":$(tr -d '\n' <"$display_file")"
export DISPLAY
unset XAUTHORITY WAYLAND_DISPLAY
# xdotool reads the characters to type in the locale's encoding.
export LC_ALL=C.UTF-8
setxkbmap -layout us

passed=0
failed=()
index=-1
for name in $(declare -F | awk '{print $3}' | grep '^case_' | sed 's/^case_//'); do
  [[ $name =~ $pattern ]] || continue
  ((++index % shard_count == shard_index)) || continue
  E2E_CASE=$name
  E2E_CASE_DIR=$E2E_ARTEFACTS/$name
  rm -rf "$E2E_CASE_DIR"
  mkdir -p "$E2E_CASE_DIR"
  start=$(e2e_now_us)
  (
    E2E_HOME=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-e2e.XXXXXX")
    mkdir -p "$E2E_HOME"/{home,data,config,cache,run,work}
    chmod 700 "$E2E_HOME/run"
    trap e2e_case_end EXIT
    trap 'exit 143' TERM INT HUP
    set -e
    "case_$name"
  ) >"$E2E_CASE_DIR/log" 2>&1
  status=$?
  seconds=$((($(e2e_now_us) - start) / 100000))
  if ((status == 0)); then
    printf 'PASS %s (%d.%d s)\n' "$name" $((seconds / 10)) $((seconds % 10))
    ((++passed))
  else
    printf 'FAIL %s (%d.%d s)\n' "$name" $((seconds / 10)) $((seconds % 10))
    sed 's/^/    /' "$E2E_CASE_DIR/log"
    failed+=("$name")
  fi
done

echo "EndToEnd: $passed passed, ${#failed[@]} failed"
((${#failed[@]} == 0 && passed > 0))
