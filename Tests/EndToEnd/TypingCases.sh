# Typing, deleting, line breaks, indentation and undo as keys reach the
# editor from the X server. Plain-text files, so that no XML completion adds
# text of its own.

case_typing_ascii() {
  e2e_file a.txt $'first line\n'
  e2e_start a.txt
  e2e_keys ctrl+End
  e2e_type 'Hello, World! <a href="x">&amp;</a> ~`|\{}[]^$#@%*()_+-=;:,.?/'\'
  e2e_expect_text $'first line\nHello, World! <a href="x">&amp;</a> ~`|\\{}[]^$#@%*()_+-=;:,.?/\'' "typed ASCII"
  e2e_quit
}

# Characters beyond the keyboard map (xdotool binds a spare key to each),
# one of them outside the BMP; a picture in each theme.
typing_beyond_the_keyboard() {
  e2e_file a.txt $'x\n'
  e2e_start --theme "$1" a.txt
  e2e_keys ctrl+End
  e2e_type 'é€𝄞'
  e2e_expect_text $'x\né€𝄞' "typed é€𝄞"
  e2e_keys ctrl+End
  e2e_settle
  e2e_picture "$1"
  e2e_quit
}
case_typing_beyond_the_keyboard_light() { typing_beyond_the_keyboard light; }
case_typing_beyond_the_keyboard_dark() { typing_beyond_the_keyboard dark; }

# A keyboard map with dead keys; composing is the input method's work.
# Not among the cases run yet: on a loaded machine the dead keys are
# sometimes not composed at all ("eou " for "éôü'"), and the cause is not
# found. Run it by hand as `case_typing_dead_keys` after renaming it back.
pending_typing_dead_keys() {
  e2e_keymap -layout us -variant intl
  e2e_file a.txt $'x\n'
  e2e_start a.txt
  e2e_keys ctrl+End dead_acute e dead_circumflex o dead_diaeresis u dead_acute space
  e2e_expect_text $'x\néôü\'' "dead acute + e, circumflex + o, diaeresis + u, acute + space"
  e2e_quit
}

case_delete_and_backspace() {
  local base=$'ABCDEF\nGHIJ'
  e2e_file a.txt "$base"
  e2e_start a.txt
  #        text     caret placed by                 keys          text after
  e2e_edit "$base" 'ctrl+Home'                      Delete       $'BCDEF\nGHIJ'
  e2e_edit "$base" 'ctrl+Home End'                  Delete       'ABCDEFGHIJ'
  e2e_edit "$base" 'ctrl+End'                       Delete       "$base"
  e2e_edit "$base" 'ctrl+Home shift+Right shift+Right' Delete    $'CDEF\nGHIJ'
  e2e_edit "$base" 'ctrl+Home Down'                 BackSpace    'ABCDEFGHIJ'
  e2e_edit "$base" 'ctrl+Home End'                  BackSpace    $'ABCDE\nGHIJ'
  e2e_edit "$base" 'ctrl+Home'                      BackSpace    "$base"
  e2e_edit "$base" 'ctrl+Home End shift+Right shift+Right' BackSpace 'ABCDEFHIJ'
  e2e_edit "$base" 'ctrl+Home'                      shift+Delete 'GHIJ'
  e2e_edit "$base" 'ctrl+Home Down'                 shift+Delete $'ABCDEF\n'
  e2e_edit "$base" 'ctrl+Home shift+Right'          shift+Delete $'BCDEF\nGHIJ'
  e2e_quit
}

case_enter() {
  local base=$'ABCDEF\nGHIJ'
  e2e_file a.txt "$base"
  e2e_start a.txt
  e2e_edit "$base" 'ctrl+Home Right Right Right' Return $'ABC\nDEF\nGHIJ'
  e2e_edit "$base" 'ctrl+End'                    Return $'ABCDEF\nGHIJ\n'
  e2e_edit "$base" 'ctrl+Home shift+End'         Return $'\n\nGHIJ'
  e2e_quit
}

# Tab indents one line's selection by typing the indentation and several
# lines as a block; Shift+Tab takes one indentation off the selected lines.
case_tab_and_shift_tab() {
  local base=$'one\ntwo\nthree' all='ctrl+Home shift+Down shift+Down shift+End'
  e2e_file a.txt "$base"
  e2e_start a.txt
  e2e_edit "$base" 'ctrl+Home Down'              Tab       $'one\n\ttwo\nthree'
  e2e_edit "$base" 'ctrl+Home Right shift+Right' Tab       $'o\te\ntwo\nthree'
  e2e_edit "$base" 'ctrl+Home Down Tab'          shift+Tab "$base"
  e2e_edit "$base" 'ctrl+Home Down Tab Home'     shift+Tab "$base"
  e2e_edit "$base" "$all"                        Tab       $'\tone\n\ttwo\n\tthree'
  e2e_edit "$base" "$all Tab"                    shift+Tab "$base"
  e2e_edit "$base" "$all Tab Tab"                shift+Tab $'\tone\n\ttwo\n\tthree'
  # A selection that ends at the start of a line leaves that line alone.
  e2e_edit "$base" 'ctrl+Home shift+Down'        Tab       $'\tone\ntwo\nthree'
  e2e_quit
}

case_undo_and_redo_come_back_to_each_text() {
  local original=$'alpha\nbeta\n' edited=$'alpha one\ntwo\nbet\n'
  e2e_file a.txt "$original"
  e2e_start a.txt
  e2e_keys ctrl+Home End
  e2e_type ' one'
  e2e_keys Return
  e2e_type 'two'
  e2e_keys Down End BackSpace
  e2e_expect_text "$edited" "the edits"
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys $(e2e_times 20 ctrl+z)
  e2e_expect_text "$original" "Ctrl+Z until nothing is left to undo"
  # shellcheck disable=SC2046
  e2e_keys $(e2e_times 20 ctrl+y)
  e2e_expect_text "$edited" "Ctrl+Y until nothing is left to redo"
  e2e_quit
}

# In an XML document the caret in an end tag's name underlines both names of
# that element; a key moves the underline with the caret, a typed character
# that breaks the pair takes it away, and undo brings the pair back. The
# picture shows the underline on the third line's tags only.
matching_tag_underline_follows_the_keys() {
  local original=$'<root>\n  <item>one</item>\n  <item>two</item>\n</root>\n'
  e2e_file a.xml "$original"
  e2e_start --theme "$1" a.xml
  # From the end of line 2 into its end tag's name, then down into line 3's.
  e2e_keys ctrl+Home Down End Left Left Left Down
  e2e_type 'Z'
  # The start tag's name follows the end tag's.
  e2e_expect_text $'<root>\n  <item>one</item>\n  <itZem>two</itZem>\n</root>\n' "Z typed in line 3's end tag"
  e2e_keys ctrl+z
  e2e_expect_text "$original" "the typed Z undone"
  e2e_keys ctrl+Home Down Down End Left Left Left
  e2e_settle
  e2e_picture "$1"
  e2e_quit
}
case_matching_tag_underline_follows_the_keys_light() { matching_tag_underline_follows_the_keys light; }
case_matching_tag_underline_follows_the_keys_dark() { matching_tag_underline_follows_the_keys dark; }

# Keys typed into the root element's name as fast as X sends them, then
# Ctrl+S at once: the document becomes a schema once its start tag matches
# (the kind is found again after the keys are on the screen), and the save
# right behind the keys writes them all. The picture shows the completed
# name underlined in both tags, the caret in it.
typing_a_burst_into_the_root_name_then_saving() {
  e2e_file s.xsd $'<xs:sch xmlns:xs="http://www.w3.org/2001/XMLSchema">\n  <xs:element name="a"/>\n</xs:schema>\n'
  e2e_start --theme "$1" s.xsd
  e2e_keys ctrl+Home End Home
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys $(e2e_times 7 Right)
  xdotool type --delay 0 -- 'ema' || e2e_fail "xdotool could not type the burst"
  xdotool key --delay 0 ctrl+s || e2e_fail "xdotool could not press Ctrl+S"
  local expected
  expected=$'<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">\n  <xs:element name="a"/>\n</xs:schema>\n'
  typing_saved_is() { [[ $(cat "$E2E_HOME/work/s.xsd") == "${expected%$'\n'}" ]]; }
  e2e_poll 5 typing_saved_is || e2e_fail "s.xsd after the burst and Ctrl+S holds $(e2e_show "$(cat "$E2E_HOME/work/s.xsd")")"
  e2e_keys Left
  e2e_settle
  e2e_picture "$1"
  e2e_expect_text "$expected" "the burst typed into the root element's name"
  e2e_quit
}
case_typing_a_burst_into_the_root_name_then_saving_light() { typing_a_burst_into_the_root_name_then_saving light; }
case_typing_a_burst_into_the_root_name_then_saving_dark() { typing_a_burst_into_the_root_name_then_saving dark; }

# typing_marks_stand_over_their_letters PICTURE: in the text right of the
# gutter, the first row's ink that the second row (the same letters without
# marks) lacks, over x and y, lies left of where the second row's y starts.
typing_marks_stand_over_their_letters() {
  local verdict
  verdict=$(convert "$1" -crop 400x200+32+60 +repage -colorspace Gray -depth 8 txt:- | awk -F'[,: ()]+' '
    NR == 1 { next }
    { x = $1; y = $2; g[x, y] = $4; if (x > w) w = x; if (y > h) h = y }
    END {
      bg = g[w, h]
      # Ink: far from the background, dark on light or light on dark.
      for (y = 0; y <= h; ++y) {
        n = 0; front = 0
        for (x = 0; x <= w; ++x) {
          d = g[x, y] - bg; if (d < 0) d = -d
          ink[x, y] = d > 100
          n += ink[x, y]
          # The rows are told by the first letters, x and y, alone: the
          # caret stands further right.
          if (x < 40) front += ink[x, y]
        }
        # A rule across (the page tab'"'"'s bar) is no text.
        row[y] = front > 0 && n < w / 2
      }
      # The bands of rows with ink: the page tab'"'"'s title, line 1, line 2;
      # the last two are the lines.
      bands = 0
      for (y = 0; y <= h; ++y) {
        if (row[y] && !row[y - 1]) { ++bands; first[bands] = y }
        if (row[y]) last[bands] = y
      }
      if (bands < 2) { print "no two lines of text found"; exit }
      top[1] = first[bands - 1]; bottom[1] = last[bands - 1]; top[2] = first[bands]; bottom[2] = last[bands]
      shift = bottom[2] - bottom[1]
      # The runs of ink columns of line 2: x, y, then e.
      runs = 0
      for (x = 0; x <= w; ++x) {
        col = 0
        for (y = top[2]; y <= bottom[2]; ++y) if (ink[x, y]) col = 1
        if (col && !prev) { ++runs; start[runs] = x }
        prev = col
      }
      if (runs < 3) { print "line 2 shows " runs " letters"; exit }
      # Each line against its own background (the caret'"'"'s line is marked):
      # strong ink on line 1 where line 2 has next to none.
      bg1 = g[w, bottom[1] - 1]; bg2 = g[w, bottom[2] - 1]
      marks = 0; outside = 0
      for (x = 0; x < start[3]; ++x) for (y = top[1]; y <= bottom[1]; ++y) {
        d1 = g[x, y] - bg1; if (d1 < 0) d1 = -d1
        d2 = g[x, y + shift] - bg2; if (d2 < 0) d2 = -d2
        if (d1 > 120 && d2 < 40) { ++marks; if (x >= start[2]) ++outside }
      }
      if (marks == 0) { print "no mark over x"; exit }
      if (outside > 0) { print outside " of " marks " pixels of the mark of x lie over y (from column " start[2] ")"; exit }
      print "ok"
    }') || e2e_fail "the picture could not be read"
  TYPING_MARKS_VERDICT=$verdict
}

# typing_marks_shown: the window's picture shows both lines of text (taken
# again until the text is painted), and typing_marks_stand_over_their_letters
# has its verdict.
typing_marks_shown() {
  e2e_picture marks
  typing_marks_stand_over_their_letters "$E2E_PICTURES/EndToEnd-$E2E_CASE-marks.png"
  [[ $TYPING_MARKS_VERDICT != "no two lines"* && $TYPING_MARKS_VERDICT != "line 2 shows"* ]]
}

# A letter with a combining mark and one with two marks, each one cell: the
# marks stand over their own letter (the dots of x U+0308 over the x, none
# over the y after it, as the row below without the marks shows), the arrows
# step over a cluster at once and Delete and BackSpace take it whole.
typing_grapheme_clusters() {
  local clusters=$'x\u0308y e\u0301b a\u0323\u0302c'
  e2e_file marks.txt "$clusters"$'\nxy eb ac\n'
  e2e_start --theme "$1" marks.txt
  # The caret at the end of line 2, right of the letters compared.
  e2e_keys ctrl+Home Down End
  e2e_poll 10 typing_marks_shown || e2e_fail "the text did not show: $TYPING_MARKS_VERDICT"
  [[ $TYPING_MARKS_VERDICT == ok ]] || e2e_fail "the marks: $TYPING_MARKS_VERDICT (see the picture marks)"
  # Right once from the start: past x and its dots.
  e2e_keys ctrl+Home Right
  e2e_type '|'
  # From the end, Left twice: before c, then before a and its two marks.
  e2e_keys End Left Left
  e2e_type '['
  # Right past a with its marks, and BackSpace takes all three.
  e2e_keys Right BackSpace
  # Before e and its mark, which Delete takes.
  e2e_keys Home Right Right Right Right Delete
  e2e_expect_text $'x\u0308|y b [c\nxy eb ac\n' "the line after the steps over clusters, Delete and BackSpace"
  e2e_quit
}
case_typing_grapheme_clusters_light() { typing_grapheme_clusters light; }
case_typing_grapheme_clusters_dark() { typing_grapheme_clusters dark; }
