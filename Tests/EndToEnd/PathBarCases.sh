# The element path bar above the editor: it shows the path of the caret's
# node and follows the caret, and a click on a segment selects that element
# in the editor; light and dark.

# e2e_path_bar_reads NAME TEXT: the bar's band in picture NAME (below the
# tab row, right of the docked windows) reads TEXT somewhere.
e2e_path_bar_reads() {
  e2e_picture "$1"
  local picture="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" dark negate=()
  dark=$(convert "$picture" -crop 900x22+0+86 +repage -colorspace Gray -format '%[fx:mean < 0.5]' info:)
  ((dark == 0)) || negate=(-negate)
  # The dim grey of the dark theme on a short path can read as nothing; the
  # band is read a second time made black on white.
  local sharpen
  for sharpen in "" "-normalize -threshold 60%"; do
    # shellcheck disable=SC2086 # the second pass's options are words
    convert "$picture" -crop 900x22+0+86 +repage -colorspace Gray "${negate[@]}" $sharpen -resize 400% "$E2E_HOME/bar.png" ||
      e2e_fail "convert could not prepare $1 for reading"
    E2E_PATH_BAR_READ=$(OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/bar.png" stdout --psm 7 2>/dev/null | tr -d ' \n')
    [[ $E2E_PATH_BAR_READ == *"$2"* ]] && return 0
  done
  return 1
}

path_bar_follows_the_caret() {
  e2e_file shelf.xml $'<catalog>\n  <shelf>\n    <book>A</book>\n  </shelf>\n</catalog>\n'
  e2e_start --theme "$1" shelf.xml
  local E2E_PATH_BAR_READ=
  e2e_goto 3
  e2e_keys End Left Left Left Left Left Left Left Left
  e2e_poll 15 e2e_path_bar_reads "book-$1" '/catalog/shelf/book' ||
    e2e_fail "the path bar did not show the caret's path (read: $E2E_PATH_BAR_READ)"
  e2e_goto 5
  e2e_keys Right Right
  e2e_poll 15 e2e_path_bar_reads "catalog-$1" '/catalog' ||
    e2e_fail "the path bar did not follow the caret (read: $E2E_PATH_BAR_READ)"
  e2e_path_bar_reads "catalog-$1" 'shelf' && e2e_fail "the path bar kept the old path (read: $E2E_PATH_BAR_READ)"
  e2e_quit
}
case_path_bar_follows_the_caret_light() { path_bar_follows_the_caret light; }
case_path_bar_follows_the_caret_dark() { path_bar_follows_the_caret dark; }
