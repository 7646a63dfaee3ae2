#!/usr/bin/env bash
# Once the started program's message loop runs, its process holds none of the
# libraries it loads on first use, nor their modules: nothing of the start
# reaches them, not even another library's calls that the program's own
# definitions would catch. (The schema model's reader module and what Xerces
# brings, libcurl-gnutls and libssh2 among it, are loaded beside the start on
# purpose.)
#   bash Tests/Program/StartMaps.sh build/bin/tarnwick
set -euo pipefail
program=$1
late='lib(tarnwick_(curl|ssh2|freexl|secret|printsupport|javascript)|curl\.so|freexl|secret-1|Qt6Qml|Qt6PrintSupport)'

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home"/{home,config,data,cache,run}
chmod 700 "$home/run"
coproc TW {
  exec env HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
    TARNWICK_TEST_CLOSE=stdin "$program" 2>&1 >/dev/null
}
pid=$TW_PID
line=
while [[ $line != *"Tarnwick running"* ]]; do
  if ! IFS= read -r -t 120 line <&"${TW[0]}"; then
    echo "the program did not start" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
done
# What the start does once the loop runs (timers of its own, the preloads).
sleep 3
maps=$(cat "/proc/$pid/maps")
echo close >&"${TW[1]}"
cat <&"${TW[0]}" >/dev/null || true
wait "$pid" || true
if found=$(grep -oE "$late[^ ]*" <<<"$maps" | sort -u) && [[ -n $found ]]; then
  echo "loaded at start:" $found >&2
  exit 1
fi
echo "none of the libraries loaded on first use was loaded at start"
