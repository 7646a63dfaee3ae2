#!/usr/bin/env bash
# The program as a packager installs it and a desktop starts it:
#   run.sh BUILD-FOLDER SOURCE-FOLDER files|activation
# "files" installs into a scratch DESTDIR, checks the installed tree (the
# desktop entry, the icon, the bus's service file; no test or benchmark),
# then starts the installed program from a folder outside the checkout with
# a fresh HOME, under an X server and a session bus of its own: it opens a
# DocBook 4.5 document named by its public and system identifiers (resolved
# through the system catalog), validates it over the bus, and quits with 0;
# then installs into ~/.local, whose bin folder is not on the PATH, and has
# gtk-launch open the document with the program from its desktop entry, as
# a desktop's "Open with" does with no program running; the window is then
# minimised, and a second document handed over the same way opens in it and
# brings it back (a picture of the screen then goes to BUILD-FOLDER/pictures).
# "activation" installs into a scratch prefix, lets a private bus start the
# program from the installed service file, and opens the document through
# org.freedesktop.Application.Open.
set -euo pipefail
build=$(realpath "$1")
source_folder=$(realpath "$2")
mode=$3

scratch=$(mktemp -d /tmp/tarnwick-install.XXXXXX)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

fail() {
  echo "FAIL install $mode: $*" >&2
  for log in "$scratch"/*.log; do
    [[ -s $log ]] && { echo "--- $log" >&2; tail -n 30 "$log" >&2; }
  done
  exit 1
}

# poll SECONDS COMMAND...: true once COMMAND succeeds, false when time is up.
poll() {
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < until)) || return 1
    sleep 0.1
  done
}

mkdir -p "$scratch/home" "$scratch/work" "$scratch/run"
chmod 700 "$scratch/run"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
unset XML_CATALOG_FILES
export QT_QPA_PLATFORM=xcb

document=$scratch/work/book.xml
cat >"$document" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE article PUBLIC "-//OASIS//DTD DocBook XML V4.5//EN"
  "http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd">
<article>
  <title>Installed</title>
  <para>Opened by the installed program.</para>
</article>
XML

start_x_server() {
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  pids+=($!)
  local number=""
  read -r -t 30 number <&"$display_fd" || fail "Xvfb did not start"
  export DISPLAY=:$number
}

# start_session_bus SHARE [NAME]: a session bus (its socket and log named
# NAME) that finds the services installed under SHARE.
start_session_bus() {
  local name=${2:-bus}
  # The installed services folder is where a desktop's bus looks for it.
  export XDG_DATA_DIRS="$1:/usr/local/share:/usr/share"
  dbus-daemon --session --nofork --print-address=1 --address="unix:path=$scratch/run/$name" \
    >"$scratch/$name-address" 2>"$scratch/$name-dbus.log" &
  pids+=($!)
  poll 30 test -s "$scratch/$name-address" || fail "no session bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/$name-address")
  export DBUS_SESSION_BUS_ADDRESS
}

call() {
  local object=$1 member=$2
  shift 2
  gdbus call --session --dest org.tarnwick.Tarnwick --object-path "/org/tarnwick/Tarnwick/$object" \
    --method org.tarnwick.Tarnwick.Dispatch.Call "$member" "$@"
}

has_bus_name() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.tarnwick.Tarnwick 2>/dev/null | grep -q true
}

# Gone, or ended and not yet reaped by this shell.
# (The third field of /proc/PID/stat is the state; the program's name holds
# no space.)
ended() {
  local state
  state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) || return 0
  [[ -z $state || $state == Z ]]
}

document_count_is() { [[ $(call Documents Count "@av []" 2>/dev/null) == *"<$1>"* ]]; }

# The active document's object is made when it is asked for.
active_document_url() {
  local object
  object=$(call Documents Active "@av []" | grep -oE "/org/tarnwick/Tarnwick/[A-Za-z0-9/]+") || return 1
  call "${object#/org/tarnwick/Tarnwick/}" URL "@av []"
}

active_document_is_ours() { [[ $(active_document_url 2>/dev/null) == *"$document"* ]]; }

# Checks the open document (the active one of COUNT, default 1), validates it
# and quits; passes once the program ended; a program of this shell's own must
# have ended with 0.
validate_and_quit() {
  local pid=$1 own=${2:-own} count=${3:-1}
  poll 60 document_count_is "$count" || fail "the document did not open"
  poll 10 active_document_is_ours || fail "the open document is not $document: $(active_document_url 2>&1)"
  call Application Validate "[<'$document'>]" >"$scratch/validate.log" 2>&1 ||
    fail "the document did not validate: $(cat "$scratch/validate.log")"
  call Application Quit "@av []" >/dev/null || fail "Quit was refused"
  poll 60 ended "$pid" || fail "the program did not end after Quit"
  if [[ $own == own ]]; then
    local status=0
    wait "$pid" || status=$?
    ((status == 0)) || fail "the program ended with $status"
  fi
}

case $mode in
files)
  DESTDIR=$scratch/dest cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
    fail "cmake --install failed"
  root=$scratch/dest/usr
  [[ -x $root/bin/tarnwick ]] || fail "no program in bin"
  entry=$root/share/applications/org.tarnwick.Tarnwick.desktop
  desktop-file-validate "$entry" >"$scratch/desktop.log" 2>&1 || fail "the installed desktop entry is not valid"
  grep -qx 'Icon=org.tarnwick.Tarnwick' "$entry" || fail "the desktop entry names no icon"
  grep -qx 'DBusActivatable=true' "$entry" || fail "the desktop entry is not bus-activatable"
  for icon in scalable/apps/org.tarnwick.Tarnwick.svg 48x48/apps/org.tarnwick.Tarnwick.png; do
    [[ -s $root/share/icons/hicolor/$icon ]] || fail "no icon $icon"
  done
  service=$root/share/dbus-1/services/org.tarnwick.Tarnwick.service
  [[ -f $service ]] || fail "no service file"
  grep -qx 'Name=org.tarnwick.Tarnwick' "$service" || fail "the service file names another bus name"
  grep -qx 'Exec=/usr/bin/tarnwick -Embedding' "$service" || fail "the service file starts $(grep Exec "$service")"
  for folder in Settings Frameworks Filetypes Templates Languages JavaLib; do
    [[ -d $root/share/tarnwick/$folder ]] || fail "no data folder $folder"
  done
  unwanted=$(find "$scratch/dest" \( -name 'test_*' -o -name 'bench_*' -o -name 'fuzz_*' -o -name '*.a' \
    -o -path '*/Tests/*' \) -print)
  [[ -z $unwanted ]] || fail "installed what is not the program's: $unwanted"

  start_x_server
  start_session_bus "$root/share"
  cd "$scratch/work"
  "$root/bin/tarnwick" book.xml >"$scratch/program.log" 2>&1 &
  program=$!
  pids+=("$program")
  poll 60 has_bus_name || fail "the installed program did not take its bus name"
  validate_and_quit "$program"

  # A new user's own install into ~/.local, whose bin folder is not on the
  # PATH: the desktop lists its entry and starts the program from it.
  own=$HOME/.local
  cmake --install "$build" --prefix "$own" >"$scratch/own-install.log" 2>&1 || fail "cmake --install --prefix ~/.local failed"
  own_entry=$own/share/applications/org.tarnwick.Tarnwick.desktop
  grep -qx "Exec=$own/bin/tarnwick %U" "$own_entry" || fail "the desktop entry starts $(grep '^Exec' "$own_entry")"
  grep -qx "TryExec=$own/bin/tarnwick" "$own_entry" || fail "the desktop entry tries $(grep '^TryExec' "$own_entry")"
  desktop-file-validate "$own_entry" >"$scratch/own-desktop.log" 2>&1 || fail "the user's desktop entry is not valid"
  poll 10 ended "$program" || fail "the first program is still running"
  # A bus of that user's desktop, which knows the services of ~/.local, and
  # a window manager, which minimises and restores windows.
  start_session_bus "$own/share" own-bus
  env HOME="$HOME" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  pids+=($!)
  poll 30 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"
  # gtk-launch hands the document to the entry's application and leaves at
  # once: its call is gone by the time the bus has started the program.
  env PATH=/usr/bin:/bin gtk-launch org.tarnwick.Tarnwick "$document" >"$scratch/gtk-launch.log" 2>&1 ||
    fail "gtk-launch did not start the entry: $(cat "$scratch/gtk-launch.log")"
  poll 60 has_bus_name || fail "the program started from the entry did not take its bus name"
  program=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.tarnwick.Tarnwick | grep -oE '[0-9]+' | tail -1)
  [[ $(readlink "/proc/$program/exe") == "$own/bin/tarnwick" ]] ||
    fail "the entry started $(readlink "/proc/$program/exe"), not the user's program"
  poll 60 document_count_is 1 || fail "the program started by gtk-launch with the document opened none"
  poll 10 active_document_is_ours || fail "the open document is not $document: $(active_document_url 2>&1)"

  # Minimised, then handed a second document: it opens there, in front.
  poll 30 eval 'window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n 1); [[ -n $window ]]' ||
    fail "the program shows no window"
  xdotool windowminimize --sync "$window" || fail "the window could not be minimised"
  second=$scratch/work/second.xml
  printf '<second/>\n' >"$second"
  env PATH=/usr/bin:/bin gtk-launch org.tarnwick.Tarnwick "$second" >"$scratch/gtk-launch-2.log" 2>&1 ||
    fail "gtk-launch did not hand over the second document: $(cat "$scratch/gtk-launch-2.log")"
  poll 30 document_count_is 2 || fail "the second document did not open in the running program"
  shown() { xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
  poll 10 shown || fail "the window stayed minimised after the second document was handed over"
  poll 10 eval '[[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]' ||
    fail "the window is not in front after the second document was handed over"
  mkdir -p "$build/pictures"
  import -window root "$build/pictures/Install-handed-over-while-minimised.png" 2>/dev/null || true
  document=$second
  validate_and_quit "$program" started-by-the-bus 2
  ;;
activation)
  prefix=$scratch/prefix
  cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || fail "cmake --install failed"
  grep -qx "Exec=$prefix/bin/tarnwick -Embedding" "$prefix/share/dbus-1/services/org.tarnwick.Tarnwick.service" ||
    fail "the service file does not start the installed program"
  start_x_server
  start_session_bus "$prefix/share"
  cd "$scratch/work"
  # The bus starts the program for this call, as a desktop does for its menu
  # entry or for "Open with".
  gdbus call --session --dest org.tarnwick.Tarnwick --object-path /org/tarnwick/Tarnwick \
    --method org.freedesktop.Application.Open "['file://$document']" "{}" >"$scratch/open.log" 2>&1 ||
    fail "Open through the bus failed: $(cat "$scratch/open.log")"
  program=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.tarnwick.Tarnwick | grep -oE '[0-9]+' | tail -1)
  [[ $(readlink "/proc/$program/exe") == "$prefix/bin/tarnwick" ]] || fail "the bus started another program"
  validate_and_quit "$program" started-by-the-bus
  ;;
*)
  echo "run.sh: no mode $mode" >&2
  exit 2
  ;;
esac
echo "install $mode: passed"
