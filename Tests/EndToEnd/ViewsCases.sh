# Tool windows over documents that are no plain XML: three JSON documents in
# the Outline, Attributes and XPath windows (their trees, and never a box),
# and the entities a document declares in its own internal subset in the
# Entities window, also after one is typed; then the DTD-or-schema wizard
# with a standard identifier, a typed root and a local DTD; light and dark.

# views_no_box WHAT: fails when the program shows a box beside its window.
views_no_box() {
  if e2e_box_up; then
    e2e_read_box "box-$E2E_VIEWS_THEME"
    e2e_fail "a box showed $1: $(e2e_show "$E2E_BOX_TEXT")"
  fi
}

# views_focus_editor: a click into the editor, which lies right of the
# docked windows, gives it the keys.
views_focus_editor() {
  local WIDTH HEIGHT
  e2e_window_size
  e2e_click_at $((WIDTH - 60)) 250
  e2e_settle
}

# views_reads NAME WORD: picture NAME of the window holds WORD (read by
# tesseract over the whole window).
views_reads() {
  e2e_picture "$1"
  local WIDTH HEIGHT
  e2e_window_size
  e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "${WIDTH}x${HEIGHT}+0+0" >"$E2E_CASE_DIR/$1.txt"
  # The docked windows' column alone as well: read with the whole window, a
  # dark header's words are lost now and then.
  e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "$((WIDTH / 4))x${HEIGHT}+0+0" >>"$E2E_CASE_DIR/$1.txt"
  grep -qF "$2" "$E2E_CASE_DIR/$1.txt"
}

# views_xpath_counts PICTURE TEXT: the result count of the XPath window,
# which has the focus, reads TEXT. The window stands in the column of tool
# windows under others, where its small count line is lost when the whole
# window is read: the line is read alone, below the window's caption (the
# focused caption's orange band).
views_xpath_counts() {
  e2e_picture "$1"
  local picture="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" top dark negate=()
  top=$(convert "$picture" -crop 1x2000+180+0 +repage -depth 8 txt:- |
    awk -F'[(),: ]+' 'NR > 1 && $3 > 200 && $4 > 110 && $4 < 180 && $5 < 90 { print $2; exit }')
  [[ -n $top ]] || { echo "no focused caption" >"$E2E_CASE_DIR/$1.txt"; return 1; }
  dark=$(convert "$picture" -crop "250x28+0+$((top + 80))" +repage -colorspace Gray -format '%[fx:mean < 0.5]' info:)
  ((dark == 0)) || negate=(-negate)
  convert "$picture" -crop "250x28+0+$((top + 80))" +repage -colorspace Gray "${negate[@]}" -resize 400% \
    "$E2E_HOME/count.png"
  OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/count.png" stdout --psm 7 2>/dev/null >"$E2E_CASE_DIR/$1.txt"
  grep -qF "$2" "$E2E_CASE_DIR/$1.txt"
}

# views_json_document NAME EXPRESSION COUNT: the document in front (NAME)
# in the three windows. The outline lists its top array's literal, the
# Attributes window follows the caret (a JSON value has none to show), and
# EXPRESSION typed into the XPath field counts COUNT results.
views_json_document() {
  local name=$1 expression=$2 count=$3
  e2e_keys ctrl+alt+o
  e2e_poll 15 views_reads "outline-$name-$E2E_VIEWS_THEME" Literal ||
    e2e_fail "the outline of $name showed no tree (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/outline-$name-$E2E_VIEWS_THEME.txt"))"
  views_no_box "with the outline of $name"
  views_focus_editor
  e2e_goto 3
  e2e_keys End
  e2e_keys ctrl+alt+t
  e2e_poll 15 views_reads "attributes-$name-$E2E_VIEWS_THEME" Value ||
    e2e_fail "the Attributes window did not show over $name"
  views_no_box "with the attributes of $name"
  # The View key puts the focus into the field of the document's page.
  e2e_keys ctrl+alt+x
  e2e_settle
  e2e_type "$expression"
  e2e_poll 15 views_xpath_counts "xpath-$name-$E2E_VIEWS_THEME" "${count}x" ||
    e2e_fail "the XPath window did not count $count results in $name (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/xpath-$name-$E2E_VIEWS_THEME.txt"))"
  views_no_box "with the XPath results of $name"
}

views_json_trees() {
  E2E_VIEWS_THEME=$1
  e2e_file cities.json '[
  true,
  {"city": "Oslo"},
  {"city": "Rome"}
]
'
  e2e_file shop.json '[
  null,
  {"shop": {"owner": "Bea"}}
]
'
  e2e_file person.json '[
  false,
  {"name": "Ann",
   "tags": ["a", "b"]}
]
'
  # XPath 3.1 reads a JSON document as its maps and arrays.
  E2E_PREFERENCES_SED='s|<version>XPath 1.0</version>|<version>XPath 3.1</version>|'
  e2e_start --theme "$1" cities.json shop.json person.json
  views_json_document person '?2?tags?*' 2
  # Closing the document in front brings the one before it.
  views_focus_editor
  e2e_keys ctrl+F4
  e2e_settle
  views_json_document shop '?2?shop?owner' 1
  views_focus_editor
  e2e_keys ctrl+F4
  e2e_settle
  views_json_document cities '?(2, 3)?city' 2
  e2e_quit
}
case_views_json_outline_attributes_xpath_light() { views_json_trees light; }
case_views_json_outline_attributes_xpath_dark() { views_json_trees dark; }

# The pasted entity by its name or its value (the reader takes one or the
# other in the entity colour of the dark scheme).
views_entity_typed() {
  e2e_inspectors_shows "entity-typed-$1" trademark || e2e_inspectors_shows "entity-typed-$1" Zebra
}

views_internal_subset_entities() {
  e2e_file doc.xml '<?xml version="1.0"?>
<!DOCTYPE doc [
<!ENTITY co "ACME">
<!ELEMENT doc (#PCDATA)>
]>
<doc>&co;</doc>
'
  e2e_start --theme "$1" doc.xml
  local WIDTH HEIGHT WORD_X WORD_Y
  e2e_window_size
  # The window docks on the left; its text is read left of the editor's.
  E2E_INSPECTORS_LEFT=$((WIDTH / 4))
  e2e_keys ctrl+alt+e
  e2e_poll 15 e2e_inspectors_shows "entities-$1" ACME ||
    e2e_fail "the Entities window did not list co (read: $(e2e_inspectors_words "entities-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  e2e_inspectors_shows "entities-$1" quot || e2e_fail "the predefined entities went from the Entities window"
  # An entity declared in the subset joins the list.
  views_focus_editor
  e2e_goto 4
  e2e_keys Home
  e2e_set_clipboard $'<!ENTITY trademark "Zebra">\n'
  e2e_paste
  e2e_poll 15 views_entity_typed "$1" ||
    e2e_fail "the Entities window did not list the entity pasted into the subset (read: $(e2e_inspectors_words "entity-typed-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  e2e_quit
}
case_views_internal_subset_entities_light() { views_internal_subset_entities light; }
case_views_internal_subset_entities_dark() { views_internal_subset_entities dark; }

# File > New File > "XML File with DTD or Schema...": the wizard opened by
# its keys, DTD or schema named in step 1, Return for Next.
views_wizard_step_2() {
  e2e_keys alt+f
  sleep 0.5
  e2e_keys f
  sleep 0.5
  e2e_keys Down Return
  e2e_poll 10 doccmds_dialog_up || e2e_fail "the New File entry showed no wizard"
  sleep 0.5
  e2e_type "$1"
  e2e_keys Return
  sleep 1
}

# DocBook's standard system identifier: the catalog gives the wizard the
# local copy, whose roots it lists; "article" typed into the root list is
# found however many roots share its first letters, and Return finishes
# with it; the document names the identifier as given.
views_wizard_previews() {
  e2e_read_box "$2"
  [[ $E2E_BOX_TEXT == *"$1"* ]]
}
views_wizard_docbook() {
  e2e_start --theme "$1"
  views_wizard_step_2 http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd
  e2e_type article
  sleep 1.5
  e2e_box_up || e2e_fail "the wizard went away"
  # A slow build may paint the preview late: it is read again for a while.
  e2e_poll 10 views_wizard_previews "DOCTYPE article" "wizard-article-$1" ||
    e2e_fail "the preview does not show the typed root: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "Return did not finish the wizard"
  e2e_focus
  e2e_text
  [[ $E2E_TEXT == *'<!DOCTYPE article SYSTEM "http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd">'*'<article'* ]] ||
    e2e_fail "the new document is no DocBook article: $(e2e_show "$E2E_TEXT")"
  e2e_quit
}
case_views_wizard_docbook_by_its_system_id_light() { views_wizard_docbook light; }
case_views_wizard_docbook_by_its_system_id_dark() { views_wizard_docbook dark; }

# A local DTD with "Use relative path" ticked: the untitled document names it
# by its whole URL, which it is read from, and Save As makes the name relative
# to the saved file.
case_views_wizard_local_dtd_whole_until_saved() {
  mkdir -p "$E2E_HOME/work/dtd"
  printf '%s\n' '<!ELEMENT note (to, body)>' '<!ELEMENT to (#PCDATA)>' '<!ELEMENT body (#PCDATA)>' \
    >"$E2E_HOME/work/dtd/note.dtd"
  e2e_start
  views_wizard_step_2 "$E2E_HOME/work/dtd/note.dtd"
  e2e_type note
  sleep 1.5
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "Return did not finish the wizard"
  e2e_focus
  e2e_text
  [[ $E2E_TEXT == *"<!DOCTYPE note SYSTEM \"file://$E2E_HOME/work/dtd/note.dtd\">"*'<note'* ]] ||
    e2e_fail "the untitled document does not name the DTD by its URL: $(e2e_show "$E2E_TEXT")"
  e2e_poll 15 views_reads untitled-valid "is valid" ||
    e2e_fail "the untitled document is not valid against its DTD (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/untitled-valid.txt"))"
  e2e_keys ctrl+s
  e2e_poll 10 doccmds_dialog_up || e2e_fail "Ctrl+S showed no save dialog"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$E2E_HOME/work/new.xml"
  e2e_keys Return
  e2e_poll 10 eval '! doccmds_dialog_up' || e2e_fail "the save dialog stayed"
  e2e_poll 10 test -f "$E2E_HOME/work/new.xml" || e2e_fail "new.xml was not written"
  grep -qF '<!DOCTYPE note SYSTEM "dtd/note.dtd">' "$E2E_HOME/work/new.xml" ||
    e2e_fail "the saved document does not name the DTD relative to itself: $(e2e_show "$(cat "$E2E_HOME/work/new.xml")")"
  local verdict
  verdict=$(cd "$E2E_HOME/work" && xmllint --noout --valid new.xml 2>&1) ||
    e2e_fail "the saved document does not validate: $verdict"
  e2e_quit
}

# views_outline_reads NAME WORD: picture NAME holds WORD in the Outline
# window, docked at the window's left: its rows below its caption and
# buttons.
views_outline_reads() {
  e2e_picture "$1"
  local WIDTH HEIGHT
  e2e_window_size
  local picture="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" crop="$((WIDTH / 4))x$((HEIGHT / 2 - 110))+0+110" dark
  local negate=()
  dark=$(convert "$picture" -crop "$crop" +repage -colorspace Gray -format '%[fx:mean < 0.5]' info:)
  ((dark == 0)) || negate=(-negate)
  # A few short rows: read as one block of text.
  convert "$picture" -crop "$crop" +repage -colorspace Gray "${negate[@]}" -resize 300% "$E2E_HOME/outline.png"
  OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/outline.png" stdout --psm 6 2>/dev/null >"$E2E_CASE_DIR/$1.txt"
  grep -qF "$2" "$E2E_CASE_DIR/$1.txt"
}

# views_open_outline THEME WORD: the Outline, opened by its key, shows WORD.
views_open_outline() {
  e2e_keys ctrl+alt+o
  e2e_poll 15 views_outline_reads "outline-$1" "$2" ||
    e2e_fail "the outline showed no $2 (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/outline-$1.txt"))"
}

# views_type_in_line LINE COLUMN TEXT: TEXT typed in the editor at COLUMN
# (counted from 0) of LINE.
views_type_in_line() {
  views_focus_editor
  e2e_goto "$1"
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys Home $(e2e_times "$2" Right)
  e2e_type "$3"
}

# views_start_with_outline THEME: a root holding x "abc" and y "def" opened
# with THEME, and the Outline open on it.
views_start_with_outline() {
  e2e_file doc.xml '<root>
<x>abc</x>
<y>def</y>
</root>
'
  e2e_start --theme "$1" doc.xml
  views_open_outline "$1" abc
}

# An element's row in the Outline shows its text, also while the caret is
# in that text and after the text is edited there: the row the caret
# selects is not opened (an opened row shows its name alone).
views_outline_follows_an_edited_text() {
  views_start_with_outline "$1"
  views_type_in_line 2 4 Q
  e2e_poll 15 views_outline_reads "edited-$1" aQbc ||
    e2e_fail "the outline lost the edited text of x (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/edited-$1.txt"))"
  views_outline_reads "edited-$1" def || e2e_fail "the outline lost the text of y after x was edited"
  e2e_quit
}
case_views_outline_follows_an_edited_text_light() { views_outline_follows_an_edited_text light; }
case_views_outline_follows_an_edited_text_dark() { views_outline_follows_an_edited_text dark; }

# XPath 3.1 over a JSON document: a result row taken by the keys selects its
# value in the editor (the caret at the value's end on its line), and the
# rows read in the theme's colours.
views_json_xpath_row_selects_its_value() {
  e2e_file cities.json '[
  true,
  {"city": "Oslo"},
  {"city": "Rome"}
]
'
  E2E_PREFERENCES_SED='s|<version>XPath 1.0</version>|<version>XPath 3.1</version>|'
  e2e_start --theme "$1" cities.json
  e2e_keys ctrl+alt+x
  e2e_settle
  e2e_type '?(2, 3)?city'
  e2e_poll 15 views_xpath_counts "xpath-$1" "2x" ||
    e2e_fail "the XPath window did not count 2 results (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/xpath-$1.txt"))"
  # The second row, two rows below the count line (found as
  # views_xpath_counts finds it).
  local picture="$E2E_PICTURES/EndToEnd-$E2E_CASE-xpath-$1.png" top
  top=$(convert "$picture" -crop 1x2000+180+0 +repage -depth 8 txt:- |
    awk -F'[(),: ]+' 'NR > 1 && $3 > 200 && $4 > 110 && $4 < 180 && $5 < 90 { print $2; exit }') || true
  [[ -n $top ]] || e2e_fail "the XPath window's focused caption was not found"
  e2e_click_at 20 $((top + 134))
  e2e_settle
  e2e_picture "row-$1"
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-row-$1.png" WIDTH HEIGHT caret mean
  e2e_window_size
  # The status bar's caret position: the value "Rome" from its quote on.
  caret=$(e2e_read "$shot" "120x24+0+$((HEIGHT - 24))")
  [[ $caret == *4:12* ]] || e2e_fail "the result row did not select its value (the caret is at $(e2e_show "$caret"))"
  # The unselected row Oslo stands on the list's own background.
  mean=$(convert "$shot" -crop "240x16+0+$((top + 108))" +repage -colorspace Gray -format '%[fx:int(100 * mean)]' info:)
  if [[ $1 == light ]]; then
    ((mean > 70)) || e2e_fail "the result row is dark in the light theme (mean $mean): see $shot"
  else
    ((mean < 40)) || e2e_fail "the result row is light in the dark theme (mean $mean): see $shot"
  fi
  e2e_quit
}
case_views_json_xpath_row_selects_its_value_light() { views_json_xpath_row_selects_its_value light; }
case_views_json_xpath_row_selects_its_value_dark() { views_json_xpath_row_selects_its_value dark; }

# A view scrolled by the wheel, other parts of the window painted between
# (the buttons under the mouse), the view scrolled
# again: the window then shows what a full repaint of it shows (a resize and
# back makes one). A scroll moves the view's pixels on the window system's
# side; the paints around it must leave them there.
views_scrolled_outline_is_what_a_repaint_shows() {
  local body='' i
  for ((i = 1; i <= 300; ++i)); do body+="<item n=\"$i\">text $i</item>"$'\n'; done
  e2e_file doc.xml "<root>
$body</root>
"
  e2e_start --theme "$1" doc.xml
  views_open_outline "$1" item
  views_type_in_line 2 14 Q
  # The outline follows the caret first.
  sleep 2
  local WIDTH HEIGHT round
  e2e_window_size
  local crop="$((WIDTH / 4))x$((HEIGHT / 2 - 110))+0+110"
  for round in 1 2 3; do
    xdotool mousemove --window "$E2E_WINDOW" $((WIDTH / 8)) $((HEIGHT / 3)) click --repeat 4 --delay 60 5 ||
      e2e_fail "xdotool could not turn the wheel"
    sleep 0.3
    xdotool mousemove --window "$E2E_WINDOW" $((20 + 30 * round)) 43 || e2e_fail "xdotool could not move the mouse"
    sleep 0.3
  done
  # Away from the buttons, whose tips would stand in the pictures.
  xdotool mousemove --window "$E2E_WINDOW" $((WIDTH - 40)) $((HEIGHT - 60)) || e2e_fail "xdotool could not move the mouse"
  sleep 1
  e2e_picture "scrolled-$1"
  xdotool windowsize "$E2E_WINDOW" $((WIDTH + 1)) "$HEIGHT" && sleep 0.7 &&
    xdotool windowsize "$E2E_WINDOW" "$WIDTH" "$HEIGHT" || e2e_fail "xdotool could not resize the window"
  sleep 1.5
  e2e_picture "repainted-$1"
  local differing
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-scrolled-$1.png" -crop "$crop" +repage "$E2E_HOME/scrolled.png"
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-repainted-$1.png" -crop "$crop" +repage "$E2E_HOME/repainted.png"
  differing=$(compare -metric AE "$E2E_HOME/scrolled.png" "$E2E_HOME/repainted.png" null: 2>&1) || true
  [[ $differing == 0 ]] || e2e_fail "the scrolled outline differs from its full repaint in $differing pixels"
  e2e_quit
}
case_views_scrolled_outline_is_what_a_repaint_shows_light() { views_scrolled_outline_is_what_a_repaint_shows light; }
case_views_scrolled_outline_is_what_a_repaint_shows_dark() { views_scrolled_outline_is_what_a_repaint_shows dark; }

# views_outline_contrast NAME: a picture NAME, and the spread of greys (in
# thousandths) over the Outline's rows in it: faded rows spread less.
views_outline_contrast() {
  e2e_picture "$1"
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop 240x210+0+110 +repage -colorspace Gray \
    -format '%[fx:int(1000 * standard_deviation)]' info:
}
views_outline_faded() { (($(views_outline_contrast "$1") * 10 < E2E_GOOD_CONTRAST * 8)); }

# One stray character keeps the Outline's rows, faded as out of date, with
# the parse error below them, until the text reads again; then the rows
# follow the text again and are no longer faded.
views_outline_keeps_its_rows_after_a_stray_character() {
  views_start_with_outline "$1"
  E2E_GOOD_CONTRAST=$(views_outline_contrast "good-$1")
  views_type_in_line 3 3 '<'
  # The pass that reads the broken text is over once the rows fade, or once
  # they are gone.
  e2e_poll 15 views_outline_faded "stray-$1" ||
    e2e_fail "the Outline's rows are not faded as out of date after a stray <: see $E2E_PICTURES/EndToEnd-$E2E_CASE-stray-$1.png"
  views_outline_reads "stray-$1" abc || e2e_fail "a stray < emptied the Outline (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/stray-$1.txt"))"
  views_outline_reads "stray-$1" def || e2e_fail "a stray < took y's row from the Outline"
  e2e_keys BackSpace
  views_type_in_line 2 4 Q
  e2e_poll 15 views_outline_reads "mended-$1" aQbc ||
    e2e_fail "the outline did not follow the text once it read again (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/mended-$1.txt"))"
  ! views_outline_faded "mended-$1" || e2e_fail "the Outline's rows stay faded once the text reads again"
  e2e_quit
}
case_views_outline_keeps_its_rows_after_a_stray_character_light() { views_outline_keeps_its_rows_after_a_stray_character light; }
case_views_outline_keeps_its_rows_after_a_stray_character_dark() { views_outline_keeps_its_rows_after_a_stray_character dark; }

# views_xpath_label_reads NAME TEXT: picture NAME, and the XPath window's
# message line (docked alone at the window's left, below the expression)
# reads TEXT; what was read is in VIEWS_LABEL.
views_xpath_label_reads() {
  e2e_picture "$1"
  VIEWS_LABEL=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" 250x24+0+142 | tr '\n' ' ')
  [[ $VIEWS_LABEL == *"$2"* ]]
}

# XPath 1.0 over a JSON document: the XPath window's message line, too
# narrow for the whole message, ends in an ellipsis, and the pointer over it
# shows the whole message.
views_xpath_json_message_whole() {
  e2e_file a.json $'[1, 2]\n'
  e2e_start --theme "$1" a.json
  e2e_keys ctrl+alt+x
  e2e_settle
  e2e_type "/*"
  e2e_poll 15 views_xpath_label_reads "message-$1" "XPath 1.0 evaluates" ||
    e2e_fail "the XPath window shows no message about the JSON document (read: $VIEWS_LABEL)"
  [[ $VIEWS_LABEL == *…* || $VIEWS_LABEL == *...* ]] ||
    e2e_fail "the cut message does not end in an ellipsis: $VIEWS_LABEL"
  xdotool mousemove --window "$E2E_WINDOW" 100 154
  sleep 2
  (E2E_WINDOW=root && e2e_picture "message-hint-$1")
  local X Y hint
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y)=')"
  hint=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-message-hint-$1.png" "1000x60+$((X + 80))+$((Y + 160))" | tr '\n' ' ')
  [[ $hint == *"preferences to evaluate"* ]] || e2e_fail "the message's tooltip does not show it whole: $hint"
  e2e_quit
}
case_views_xpath_json_message_shows_whole_light() { views_xpath_json_message_whole light; }
case_views_xpath_json_message_shows_whole_dark() { views_xpath_json_message_whole dark; }
