# The main window and the dialogs as a person meets them: the first screen
# of a fresh home, where the window comes back after a restart, and dialogs
# whose texts show whole. Cases about frames and title bars run under a
# window manager (openbox); pictures in each theme.

# windows_picture NAME: the whole screen (dialogs are windows of their own).
windows_picture() {
  mkdir -p "$E2E_PICTURES"
  import -window root "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" 2>/dev/null || e2e_fail "no picture $1"
  WINDOWS_PICTURE=$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png
}

# windows_dialog TITLE-START: sets DIALOG to the program's visible window
# whose title begins with TITLE-START.
windows_dialog_is_up() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $(xdotool getwindowname "$id") == "$1"* ]] || continue
    DIALOG=$id
    return 0
  done
  return 1
}
# windows_dialog TITLE-START waits for that window to hold the input focus
# too.
windows_dialog_has_focus() { e2e_has_focus_named "$1" && DIALOG=$E2E_FOCUSED; }
windows_dialog() {
  e2e_poll "$E2E_WAIT" windows_dialog_has_focus "$1" || e2e_fail "no window titled \"$1…\" came up with the focus"
}

windows_dialog_gone() { ! xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$DIALOG"; }

# windows_frame ID: sets FRAME_X and FRAME_Y to where the window manager put
# the frame of window ID (its title bar's top left corner) and MAXIMISED to 1
# when the window is maximised.
windows_frame() {
  local x y extents
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print $NF }')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ { print $NF }')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
  [[ -n $x && -n $y && -n $extents ]] || return 1
  IFS=', ' read -r left _ top _ <<<"$extents"
  FRAME_X=$((x - left))
  FRAME_Y=$((y - top))
  MAXIMISED=0
  ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || MAXIMISED=1
}

windows_is_maximised() { windows_frame "$E2E_WINDOW" && ((MAXIMISED == $1)); }

# --- The first screen ---------------------------------------------------------

# The first start in a fresh home shows the editor from the window's left
# edge: the tool windows of the shipped layout that this program does not
# make left a blank strip of their box's width (255 pixels) there.
first_start_without_a_blank_strip() {
  local text
  text=$(printf '<rows>\n'; e2e_lines 80 | sed 's|.*|  <r>&</r>|'; printf '</rows>\n')
  e2e_file rows.xml "$text"$'\n'
  e2e_start --theme "$1" rows.xml
  e2e_settle
  e2e_picture "$1"
  # The editor's rows between the tab row and the Errors window: its line
  # numbers and text reach into the left strip, which a blank box paints in
  # one colour.
  local colours
  colours=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop 240x200+0+140 +repage -unique-colors txt:- |
    tail -n +2 | wc -l)
  ((colours > 2)) ||
    e2e_fail "the left 240 pixels of the editor's rows are blank (see $E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png)"
  e2e_quit
}
case_first_start_without_a_blank_strip_light() { first_start_without_a_blank_strip light; }
case_first_start_without_a_blank_strip_dark() { first_start_without_a_blank_strip dark; }

# --- Where the main window comes back ----------------------------------------

# The first start maximises the window; un-maximised with a double click on
# its title bar, its frame lies on the screen with the title bar reachable,
# and the next start puts it back there, un-maximised.
case_restored_window_keeps_its_title_bar_on_screen() {
  e2e_window_manager
  e2e_file a.xml $'<a/>\n'
  e2e_start a.xml
  e2e_poll 10 windows_is_maximised 1 || e2e_fail "the first start did not maximise the window"
  # The maximised window's title bar is the screen's top row.
  xdotool mousemove 640 8 click --repeat 2 --delay 120 1 || e2e_fail "xdotool could not double-click"
  e2e_poll 10 windows_is_maximised 0 || e2e_fail "a double click on the title bar did not restore the window"
  windows_picture restored
  ((FRAME_X >= 0 && FRAME_Y >= 0)) ||
    e2e_fail "restored, the window's frame is at $FRAME_X,$FRAME_Y: its title bar is off the screen (see $WINDOWS_PICTURE)"
  local x=$FRAME_X y=$FRAME_Y
  e2e_quit

  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start
  windows_frame "$E2E_WINDOW" || e2e_fail "the window manager tells no frame of the window"
  windows_picture next-start
  ((MAXIMISED == 0)) || e2e_fail "the next start maximised the window the user had restored"
  ((FRAME_X == x && FRAME_Y == y)) ||
    e2e_fail "the next start put the frame at $FRAME_X,$FRAME_Y, not where it was left ($x,$y) (see $WINDOWS_PICTURE)"
  e2e_quit
}

# --- Dialogs --------------------------------------------------------------------

# The first row of the set-up dialog's parameter grid, from the dialog's top.
XSLT_SETUP_ROW_Y=142

# The XSLT set-up dialog takes a stylesheet named beside the document
# ("books.xsl" beside "books.xml"), says why it refuses a name, shows the
# stylesheet's parameters and takes a value typed in the parameters dialog.
xslt_setup_takes_a_name_beside_the_document() {
  e2e_window_manager
  e2e_file books.xml $'<?xml version="1.0"?>\n<books><book>A</book></books>\n'
  e2e_file books.xsl '<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:param name="title" select="1"/>
<xsl:template match="/"><out/></xsl:template>
</xsl:stylesheet>
'
  e2e_start --theme "$1" books.xml
  e2e_keys ctrl+F9
  windows_dialog "Setup XSLT Transformation"
  # A folder is no stylesheet: OK stays grey, and the dialog says why.
  e2e_type "styles/"
  e2e_settle
  windows_picture "refused-$1"
  # The reason stands in the button row at the dialog's foot.
  e2e_read "$WINDOWS_PICTURE" "$(e2e_window_box "$DIALOG" 60)" >"$E2E_CASE_DIR/refused.txt"
  grep -qi "neither" "$E2E_CASE_DIR/refused.txt" ||
    e2e_fail "the refused name comes without a reason beside the buttons (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/refused.txt"); see $WINDOWS_PICTURE)"
  e2e_keys ctrl+a
  e2e_type "books.xsl"
  e2e_settle
  windows_picture "accepted-$1"
  # A double click on the parameter's row opens the parameters dialog,
  # where the value is typed.
  local info dx dy
  info=$(xwininfo -id "$DIALOG")
  dx=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  dy=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  xdotool mousemove $((dx + 120)) $((dy + XSLT_SETUP_ROW_Y)) click --repeat 2 --delay 80 1 ||
    e2e_fail "xdotool could not double-click the parameter"
  e2e_poll 10 windows_dialog_is_up "XSLT Parameters" || e2e_fail "a double click on the parameter opened no dialog (see $WINDOWS_PICTURE)"
  sleep 0.5
  # The value's editor is open: the typed value replaces the default.
  e2e_type "2"
  e2e_settle
  windows_picture "parameters-$1"
  e2e_keys Return
  sleep 1
  windows_picture "committed-$1"
  e2e_keys Return
  e2e_poll 10 eval '! windows_dialog_is_up "XSLT Parameters"' || e2e_fail "Enter did not close the parameters dialog"
  e2e_settle
  windows_picture "parameter-set-$1"
  windows_dialog "Setup XSLT Transformation"
  e2e_keys Return
  e2e_poll 10 windows_dialog_gone || e2e_fail "Enter did not accept books.xsl beside books.xml (see $WINDOWS_PICTURE)"
  e2e_quit
  grep -rqF "file://$E2E_HOME/work/books.xsl" "$E2E_HOME/data" ||
    e2e_fail "no scenario with the stylesheet file://$E2E_HOME/work/books.xsl was kept"
  grep -rqF "title~D8002~D801" "$E2E_HOME/data" || e2e_fail "the scenario keeps no value 2 for the parameter title"
}
case_xslt_setup_takes_a_name_beside_the_document_light() { xslt_setup_takes_a_name_beside_the_document light; }
case_xslt_setup_takes_a_name_beside_the_document_dark() { xslt_setup_takes_a_name_beside_the_document dark; }

# The Open dialog shows the Size, Type and Date of its files whole, and the
# save-changes question carries its own title, not the document's: both size
# to their texts.
dialogs_size_to_their_texts() {
  e2e_window_manager
  local long=a-document-with-a-rather-long-name-of-its-own.xml
  e2e_file "$long" $'<a/>\n'
  e2e_file b.xml $'<b/>\n'
  touch -d '2026-01-02 03:04:05' "$E2E_HOME/work/$long" "$E2E_HOME/work/b.xml"
  e2e_start --theme "$1" "$long" b.xml
  e2e_keys ctrl+o
  windows_dialog "Open"
  # The folder's list loads in the background.
  sleep 1
  windows_picture "open-$1"
  e2e_read "$WINDOWS_PICTURE" "$(e2e_window_box "$DIALOG")" >"$E2E_CASE_DIR/open.txt"
  grep -q "03:04:05" "$E2E_CASE_DIR/open.txt" ||
    e2e_fail "the Open dialog shows no whole date of its files (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/open.txt"); see $WINDOWS_PICTURE)"
  grep -qi "document" "$E2E_CASE_DIR/open.txt" ||
    e2e_fail "the Open dialog shows no whole type of its files (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/open.txt"); see $WINDOWS_PICTURE)"
  e2e_keys Escape
  e2e_poll 10 windows_dialog_gone || e2e_fail "Escape did not close the Open dialog"

  # Both documents changed: closing asks about them in one list.
  e2e_focus
  e2e_click
  e2e_type "x"
  e2e_keys ctrl+Tab
  e2e_click
  e2e_type "y"
  printf 'close\n' >&"$E2E_CONTROL"
  windows_dialog "Tarnwick"
  sleep 0.5
  windows_picture "save-$1"
  local title
  title=$(xdotool getwindowname "$DIALOG")
  e2e_expect_equal "Tarnwick" "$title" "the save-changes question's title"
  xdotool key --clearmodifiers alt+n
  e2e_expect_exit 0 "after No to the save-changes question"
}
case_dialogs_size_to_their_texts_light() { dialogs_size_to_their_texts light; }
case_dialogs_size_to_their_texts_dark() { dialogs_size_to_their_texts dark; }
