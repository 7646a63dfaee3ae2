# Caret keys. Where the caret went shows as a mark typed there and read back;
# which rows the editor shows, as the row a click in the middle of the window
# lands on.

case_home_and_end() {
  local base=$'first\n    indented text   '
  e2e_file a.txt "$base"
  e2e_start a.txt
  #        text     caret placed by   keys, then a mark      text after
  e2e_edit "$base" 'ctrl+End'         'Home bar'             $'first\n    |indented text   '
  e2e_edit "$base" 'ctrl+End'         'Home Home bar'        $'first\n|    indented text   '
  e2e_edit "$base" 'ctrl+End'         'Home Home Home bar'   $'first\n    |indented text   '
  e2e_edit "$base" 'ctrl+End Home'    'End bar'              $'first\n    indented text|   '
  e2e_edit "$base" 'ctrl+End Home'    'End End bar'          $'first\n    indented text   |'
  e2e_edit "$base" 'ctrl+End'         'ctrl+Home bar'        $'|first\n    indented text   '
  e2e_edit "$base" 'ctrl+Home'        'ctrl+End bar'         $'first\n    indented text   |'
  e2e_edit "$base" 'ctrl+End'         'shift+Home BackSpace' $'first\n    '
  e2e_quit
}

# Page Down shows the row that was last as the first one (one row of
# overlap) and moves the caret as many rows; Page Up undoes both.
case_page_down_and_up() {
  e2e_file a.txt "$(e2e_lines 300)"
  e2e_start a.txt
  # The middle row of the window is the first row shown + skip.
  e2e_keys ctrl+Home
  e2e_click
  e2e_type '@'
  # Line 100 reached with Down is the last row shown: scrolling keeps no margin.
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys ctrl+Home $(e2e_times 99 Down)
  e2e_click
  e2e_type '#'
  # shellcheck disable=SC2046
  e2e_keys ctrl+Home $(e2e_times 99 Down)
  e2e_settle
  e2e_picture before-page-down
  e2e_keys Page_Down
  e2e_type '%'
  e2e_settle
  e2e_picture after-page-down
  e2e_click
  e2e_type '$'
  e2e_keys Page_Up
  e2e_type '&'
  e2e_click
  e2e_type '*'
  e2e_text
  local top first_before middle caret_down caret_up first_back
  top=$(e2e_line_of '@')
  first_before=$(e2e_line_of '#')
  caret_down=$(e2e_line_of '%')
  middle=$(e2e_line_of '$')
  caret_up=$(e2e_line_of '&')
  first_back=$(e2e_line_of '*')
  local skip=$((top - 1))
  first_before=$((first_before - skip))
  local rows=$((100 - first_before + 1))
  ((rows >= 3)) || e2e_fail "only $rows rows shown"
  e2e_expect_equal 100 $((middle - skip)) "first row shown after Page Down from line 100, $rows rows shown"
  e2e_expect_equal $((100 + rows - 1)) "$caret_down" "caret line after Page Down from line 100, $rows rows shown"
  e2e_expect_equal $((middle - rows + 1)) "$caret_up" "caret line after Page Up from line $middle"
  e2e_expect_equal "$first_before" $((first_back - skip)) "first row shown after Page Down and Page Up"
  e2e_quit
}

# The gutter's line numbers stay right-aligned where their width changes (two
# digits to three) and the caret's line stands out, in each theme.
gutter_numbers_past_a_change_of_width() {
  e2e_file a.txt "$(e2e_lines 120)"
  e2e_start --theme "$1" a.txt
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys ctrl+Home $(e2e_times 99 Down)
  e2e_type '!'
  e2e_settle
  e2e_picture "$1"
  e2e_text
  e2e_expect_equal 100 "$(e2e_line_of '!')" "line typed on"
}
case_gutter_numbers_past_a_change_of_width_light() { gutter_numbers_past_a_change_of_width light; }
case_gutter_numbers_past_a_change_of_width_dark() { gutter_numbers_past_a_change_of_width dark; }

# Alt+Left and Alt+Right, typed in an editor, go back and forward in time
# (the Window menu's Go Back and Go Forward in Time) and move no caret: what
# is typed after each lands at the end of the page it went to.
navigation_back_and_forward_in_time() {
  e2e_file a.xml $'<a>one</a>\n'
  e2e_file b.xml $'<b>two</b>\n'
  e2e_start --theme "$1" a.xml b.xml
  # a.xml, then b.xml again, each with the caret at its end: the pages'
  # history holds both.
  e2e_keys ctrl+Tab ctrl+End ctrl+Tab ctrl+End
  e2e_keys alt+Left
  e2e_settle
  e2e_picture back
  e2e_type Y
  e2e_keys alt+Right
  e2e_settle
  e2e_picture forward
  e2e_type Z
  e2e_expect_text $'<b>two</b>\nZ' "b.xml after Alt+Left, Y, Alt+Right and Z"
  e2e_keys ctrl+Tab
  e2e_expect_text $'<a>one</a>\nY' "a.xml after Alt+Left and Y"
  e2e_quit
}
case_back_and_forward_in_time_from_the_editor_light() { navigation_back_and_forward_in_time light; }
case_back_and_forward_in_time_from_the_editor_dark() { navigation_back_and_forward_in_time dark; }
