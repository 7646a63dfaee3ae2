#!/usr/bin/env bash
# The floor table of HACKING.md, made from the tarnwick_library() calls of the
# top CMakeLists.txt in their order (the order of the floors):
#   tools/floors.sh                 prints the markdown table
#   tools/floors.sh --check FILE    fails when the table between FILE's
#                                   "<!-- floors:begin -->" and
#                                   "<!-- floors:end -->" lines differs
#   tools/floors.sh --write FILE    puts the table there
# The ctest entry "Floors" runs --check on HACKING.md, so the map cannot drift
# from the build.
set -euo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
begin='<!-- floors:begin -->'
end='<!-- floors:end -->'

table() {
  # Comments dropped, each call gathered up to its closing parenthesis, then
  # read as NAME FOLDERS dir... [USES lib...]; the modules of Qt a library
  # names (QT ...) are no floor.
  sed 's/#.*//' "$root/CMakeLists.txt" | awk '
    function row(call,    n, t, i, name, section, folders, uses) {
      sub(/^[ \t]*tarnwick_library[ \t]*\(/, "", call)
      sub(/\).*$/, "", call)
      n = split(call, t, /[ \t\n]+/)
      section = ""; folders = ""; uses = ""
      for (i = 1; i <= n; i++) {
        if (t[i] == "") continue
        if (t[i] == "FOLDERS" || t[i] == "USES" || t[i] == "QT") { section = t[i]; continue }
        if (section == "" && name == "") { name = t[i]; continue }
        if (section == "FOLDERS") folders = folders (folders == "" ? "" : ", ") "`" t[i] "`"
        else if (section == "USES") uses = uses (uses == "" ? "" : ", ") "`" t[i] "`"
      }
      printf "| `%s` | %s | %s |\n", name, folders, (uses == "" ? "(none)" : uses)
    }
    BEGIN { print "| library | folders | uses |"; print "| --- | --- | --- |" }
    /^[ \t]*tarnwick_library[ \t]*\(/ { call = ""; open = 1 }
    open { call = call " " $0; if (index($0, ")")) { row(call); open = 0 } }
    END { if (open) { print "unclosed tarnwick_library call" > "/dev/stderr"; exit 1 } }
  '
}

# The lines strictly between the markers of FILE; fails without both markers.
current() {
  awk -v b="$begin" -v e="$end" '
    $0 == e { inside = 0; ended = 1 }
    inside { print }
    $0 == b { inside = 1; began = 1 }
    END { if (!began || !ended) { print "no " b " ... " e " lines" > "/dev/stderr"; exit 1 } }
  ' "$1"
}

case "${1:-}" in
"")
  table
  ;;
--check)
  file=${2:?--check needs a file}
  expected=$(table)
  found=$(current "$file")
  if [[ $found != "$expected" ]]; then
    echo "The floor table in $file differs from CMakeLists.txt (< in the file, > generated);" >&2
    echo "tools/floors.sh --write $file brings it up to date." >&2
    diff <(printf '%s\n' "$found") <(printf '%s\n' "$expected") >&2 || true
    exit 1
  fi
  ;;
--write)
  file=${2:?--write needs a file}
  current "$file" >/dev/null
  generated=$(table)
  awk -v b="$begin" -v e="$end" -v t="$generated" '
    $0 == e { inside = 0 }
    !inside { print }
    $0 == b { print t; inside = 1 }
  ' "$file" >"$file.tmp"
  mv "$file.tmp" "$file"
  ;;
*)
  echo "usage: tools/floors.sh [--check FILE | --write FILE]" >&2
  exit 2
  ;;
esac
