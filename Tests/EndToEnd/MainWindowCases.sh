# The main window keeps the documents of each editor group from one run to
# the next: closing records them in "Workspace.xml", the next start opens
# them again, the last active one in front. A picture in each theme.

# The names of the documents of editor group 1 in the "Workspace.xml" the
# program wrote (the project's), one a line.
main_window_group_1() {
  local workspace
  workspace=$(find "$E2E_HOME/data" -name Workspace.xml | head -n 1)
  [[ -n $workspace ]] || return 0
  xmllint --xpath '//*[local-name()="editor_group_1"]/*[local-name()="file"]/*[local-name()="url"]/text()' \
    "$workspace" 2>/dev/null | sed 's|^.*/||'
}

last_documents_reopen() {
  # The start checks the text of the first document while the last is in
  # front: both hold the same text, the caption tells them apart.
  e2e_file a.xml $'<same/>\n'
  e2e_file b.xml $'<same/>\n'
  e2e_start --theme "$1" a.xml b.xml
  e2e_quit
  e2e_expect_equal $'a.xml\nb.xml' "$(main_window_group_1)" "the documents of group 1 in Workspace.xml"

  # The second run reads the layout the first one wrote (hidden editor
  # windows included): a refused layout would stop it with a box.
  [[ -n $(find "$E2E_HOME/data" -name Windows.xml) ]] || e2e_fail "no Windows.xml written"
  # The second run names no document.
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start --theme "$1"
  # Reopening goes on after the window shows (slower under the sanitizers).
  e2e_poll 20 e2e_caption_is "b.xml - Tarnwick"
  e2e_expect_equal "b.xml - Tarnwick" "$(xdotool getwindowname "$E2E_WINDOW")" "the caption after reopening"
  e2e_click
  e2e_expect_text $'<same/>\n.' "the text of the last active document" strip
  e2e_settle
  e2e_picture "$1"
  e2e_quit
  e2e_expect_equal $'a.xml\nb.xml' "$(main_window_group_1)" "the documents of group 1 after the second run"
}
case_last_documents_reopen_light() { last_documents_reopen light; }
case_last_documents_reopen_dark() { last_documents_reopen dark; }

# Two open documents named books.xml, from the folders shop and library: each
# tab and each entry of the Window menu shows the folder that tells them
# apart.
main_window_same_names_told_apart() {
  mkdir -p "$E2E_HOME/work/shop" "$E2E_HOME/work/library"
  e2e_file shop/books.xml $'<books>sold</books>\n'
  e2e_file library/books.xml $'<books>lent</books>\n'
  e2e_start --theme "$1" shop/books.xml library/books.xml
  e2e_settle
  e2e_picture "tabs-$1"
  local tabs
  tabs=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-tabs-$1.png" 700x40+0+50 | tr '\n' ' ')
  [[ $tabs == *'books.xml (shop)'* && $tabs == *'books.xml (library)'* ]] ||
    e2e_fail "the tabs do not tell the two books.xml apart: they read $(e2e_show "$tabs")"
  e2e_keys alt+w
  e2e_poll 10 e2e_box_up || e2e_fail "Alt+W opened no Window menu"
  e2e_settle
  e2e_read_box "window-menu-$1"
  [[ $E2E_BOX_TEXT == *'books.xml (shop)'* && $E2E_BOX_TEXT == *'books.xml (library)'* ]] ||
    e2e_fail "the Window menu does not tell the two books.xml apart: it reads $(e2e_show "$E2E_BOX_TEXT")"
  e2e_keys Escape
  e2e_quit
}
case_main_window_documents_of_one_name_told_apart_light() { main_window_same_names_told_apart light; }
case_main_window_documents_of_one_name_told_apart_dark() { main_window_same_names_told_apart dark; }

# Documents of short names beside the menu's widest shortcut ("Select
# Previous Tab  Ctrl+Shift+Tab"): each has its entry in the Window menu, the
# last one reached with Up from the first item, and Return brings it to the
# front.
main_window_menu_lists_short_names() {
  e2e_file r.xml $'<r/>\n'
  e2e_file part.xsl $'<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"/>\n'
  e2e_file book.xml $'<book/>\n'
  e2e_start --theme "$1" r.xml part.xsl book.xml
  e2e_keys alt+w
  e2e_poll 10 e2e_box_up || e2e_fail "Alt+W opened no Window menu"
  e2e_settle
  (E2E_WINDOW=root && e2e_picture "window-menu-$1")
  e2e_keys Up Return
  e2e_poll 10 e2e_caption_is "r.xml - Tarnwick" ||
    e2e_fail "Up and Return on the Window menu did not bring r.xml to the front: the caption reads $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text $'<r/>\n.' "the text of the document the menu brought to the front" strip
  e2e_quit
}
case_main_window_menu_lists_short_names_light() { main_window_menu_lists_short_names light; }
case_main_window_menu_lists_short_names_dark() { main_window_menu_lists_short_names dark; }

# The overflow buttons of the menu bar and tool bars read their icon when
# first drawn, in either theme: a start on a window wide enough for its bars
# loads none of the image-format plugins on the way to its first screen, and
# a window made too narrow for them shows the buttons, icons read then. A
# picture of the narrow window in each theme.
main_window_overflow_icons_read_when_drawn() {
  E2E_LAUNCH=(env QT_DEBUG_PLUGINS=1)
  e2e_start --theme "$1"
  e2e_settle
  ! e2e_has_stderr_line 'imageformats/.* loaded library' ||
    e2e_fail "the start read image files for the bars: $(grep -m 1 'imageformats/.* loaded library' "$E2E_CASE_DIR/tarnwick.stderr")"
  xdotool windowsize --sync "$E2E_WINDOW" 320 480 || e2e_fail "xdotool could not make the window narrow"
  e2e_poll 10 e2e_has_stderr_line 'imageformats/.* loaded library' ||
    e2e_fail "the window too narrow for its bars drew no overflow button icon"
  e2e_settle
  e2e_picture "narrow-$1"
  e2e_quit
}
case_main_window_overflow_icons_read_when_drawn_light() { main_window_overflow_icons_read_when_drawn light; }
case_main_window_overflow_icons_read_when_drawn_dark() { main_window_overflow_icons_read_when_drawn dark; }
