# What a new or changed view shows first: a new document from a template
# opens at its first line with the caret where the template puts it, and its
# save dialog proposes the tab's name; the colours preview opens at line 1,
# column 1; Fold All keeps the caret's line in view.

views_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
views_dialog_up() { (($(views_windows) > 1)); }
views_dialog_gone() { (($(views_windows) == 1)); }

# views_shows NAME REGEX [CROP]: a picture of the main window (NAME) in which
# the reader finds a word matching REGEX, in CROP (default: the upper half,
# the editor's first lines).
views_shows() {
  local WIDTH HEIGHT shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png"
  e2e_window_size
  e2e_picture "$1"
  e2e_words "$shot" "${3:-${WIDTH}x$((HEIGHT / 2))+0+0}" | cut -d' ' -f5 | grep -qE -- "$2"
}

# views_save_as NAME PROPOSED: Ctrl+S on an untitled document: the dialog
# proposes PROPOSED; the document is saved as NAME in the work folder.
views_save_as() {
  e2e_keys ctrl+s
  e2e_poll 10 views_dialog_up || e2e_fail "Ctrl+S showed no save dialog"
  sleep 0.5
  e2e_copy ctrl+a ctrl+c
  e2e_expect_equal "$2" "$E2E_TEXT" "the name the save dialog proposed"
  e2e_type "$E2E_HOME/work/$1"
  e2e_keys Return
  e2e_poll 10 views_dialog_gone || e2e_fail "the save dialog stayed"
  e2e_poll 10 test -s "$E2E_HOME/work/$1" || e2e_fail "$1 was not written"
  e2e_focus
}

case_new_documents_open_at_their_first_line() {
  e2e_file order.xsd '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="order" type="xs:string"/></xs:schema>'
  e2e_start
  # File > New File > XML File: the declaration in view, the caret on the
  # line below it.
  e2e_keys alt+f
  sleep 0.5
  e2e_keys f
  sleep 0.5
  e2e_keys Return
  e2e_poll 10 views_shows xml-file 'version' ||
    e2e_fail "File > New File > XML File opened with its declaration out of view"
  e2e_type x
  views_save_as one.xml Untitled-1.xml
  [[ $(sed -n 2p "$E2E_HOME/work/one.xml") == x ]] ||
    e2e_fail "the caret of the new XML file was not on its line 2: $(e2e_show "$(cat "$E2E_HOME/work/one.xml")")"

  # File > New from Templates > XHTML > XHTML Page: the caret in the body.
  e2e_keys alt+f
  sleep 0.5
  e2e_keys m
  sleep 0.5
  e2e_keys Down Right
  sleep 0.5
  e2e_keys Return
  e2e_poll 10 views_shows xhtml-page 'version' ||
    e2e_fail "File > New from Templates > XHTML > XHTML Page opened with its declaration out of view"
  e2e_type Hi
  views_save_as page.xhtml Untitled-2.xhtml
  [[ $(sed -n 9p "$E2E_HOME/work/page.xhtml") == '    Hi' ]] ||
    e2e_fail "the caret of the XHTML page was not in its body: $(e2e_show "$(cat "$E2E_HOME/work/page.xhtml")")"

  # The DTD-or-schema wizard's result.
  e2e_keys alt+f
  sleep 0.5
  e2e_keys f
  sleep 0.5
  e2e_keys Down Return
  e2e_poll 10 views_dialog_up || e2e_fail "the New File entry showed no wizard"
  sleep 0.5
  e2e_type "$E2E_HOME/work/order.xsd"
  e2e_keys Return
  sleep 1
  e2e_keys alt+n
  e2e_poll 10 views_dialog_gone || e2e_fail "Finish did not close the wizard"
  e2e_focus
  e2e_poll 10 views_shows wizard 'version' ||
    e2e_fail "the wizard's new document opened with its declaration out of view"
  e2e_quit
}

views_colours_preview() {
  e2e_file a.xml $'<a>colours</a>\n'
  e2e_start --theme "$1" a.xml
  prefs_open c "Colors Preferences"
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-preview-$1.png" words
  import -window root "$shot" 2>/dev/null || e2e_fail "no picture of the dialog"
  words=$(e2e_words "$shot" "$(e2e_window_box "$PREFS_DIALOG")" | cut -d' ' -f5 | tr '\n' ' ')
  # The sample's first line, from its first letter.
  [[ " $words " == *' Plain text '* ]] ||
    e2e_fail "the preview did not open at line 1, column 1 (read: $words)"
  e2e_keys Escape
  e2e_poll 10 eval '! cf_dialog_up "Colors Preferences"' || e2e_fail "Escape did not close the colours dialog"
  e2e_focus
  e2e_quit
}
case_colours_preview_opens_at_its_first_line_light() { views_colours_preview light; }
case_colours_preview_opens_at_its_first_line_dark() { views_colours_preview dark; }

# Sixty groups of four lines below a comment: line 79 is the head of group
# 20. Fold All with the caret there keeps that line on the screen.
case_fold_all_keeps_the_caret_line_in_view() {
  local i text=$'<r>\n  <!-- groups -->\n'
  for ((i = 1; i <= 60; ++i)); do text+="  <g n=\"g$i\">"$'\n'"    <v>$i</v>"$'\n'"    <w>$i</w>"$'\n  </g>\n'; done
  text+=$'</r>\n'
  e2e_file groups.xml "$text"
  e2e_start groups.xml
  e2e_keys ctrl+g
  e2e_poll 10 views_dialog_up || e2e_fail "Ctrl+G showed no dialog"
  sleep 0.5
  e2e_type 79
  e2e_keys Return
  e2e_poll 10 views_dialog_gone || e2e_fail "the Go To Line dialog stayed"
  e2e_focus
  # The editor's whole height; the reader may take the g for a 9.
  local WIDTH HEIGHT
  e2e_window_size
  e2e_poll 10 views_shows before '[g9]20' "${WIDTH}x${HEIGHT}+0+0" || e2e_fail "line 79 was not in view before folding"
  # Edit > Folding > Fold All by its keys.
  e2e_keys ctrl+shift+comma
  e2e_poll 10 views_shows folded '[g9]20' "${WIDTH}x${HEIGHT}+0+0" || e2e_fail "after Fold All the caret's line 79 was out of view"
  # The caret stayed on that line: a key typed lands there.
  e2e_keys Home
  e2e_type Z
  e2e_text
  [[ $(sed -n 79p <<<"$E2E_TEXT") == *'Z<g n="g20">'* ]] ||
    e2e_fail "after Fold All the caret was not on line 79: $(e2e_show "$(sed -n 79p <<<"$E2E_TEXT")")"
  e2e_quit
}

# A PHP page that starts with "<?php" opens as a text document with the PHP
# grammar's colours, as its name says, not as one XML processing
# instruction: the status bar names the kind "Text", and the keyword "echo"
# is painted in another colour than the variable beside it.
views_php_page() {
  e2e_file page.php '<?php
echo $title;
?>
<html><body>hi</body></html>
'
  e2e_start --theme "$1" page.php
  # The start's check of the text left it selected.
  e2e_keys ctrl+End
  e2e_settle
  local WIDTH HEIGHT shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-page.png" status
  e2e_window_size
  e2e_picture page
  status=$(e2e_read "$shot" "${WIDTH}x24+0+$((HEIGHT - 24))")
  [[ $status == *Text* && $status != *XML* ]] || e2e_fail "the status bar of page.php reads $(e2e_show "$status")"
  local words echo_at title_at
  words=$(e2e_words "$shot" "${WIDTH}x$((HEIGHT / 2))+0+0")
  echo_at=$(awk '$5 == "echo" { print $1 + 2, $2 + int($4 / 2); exit }' <<<"$words")
  title_at=$(awk '$5 ~ /title/ { print $1 + $3 - 3, $2 + int($4 / 2); exit }' <<<"$words")
  [[ -n $echo_at && -n $title_at ]] || e2e_fail "the reader found no 'echo' or '\$title' on page.php: $words"
  views_ink() {
    convert "$shot" -crop "5x5+$(($1 - 2))+$(($2 - 2))" +repage -fuzz 30% -fill none -opaque "$(views_background)" \
      -format '%[fx:maxima.r*255],%[fx:maxima.g*255],%[fx:maxima.b*255]' info: 2>/dev/null
  }
  views_background() { convert "$shot" -crop "1x1+$((WIDTH - 40))+$((HEIGHT / 3))" -format '#%[hex:p{0,0}]' info:; }
  local a b
  a=$(views_ink ${echo_at/ / }) b=$(views_ink ${title_at/ / })
  [[ $a != "$b" ]] || e2e_fail "'echo' and '\$title' are painted alike ($a): one colour for the whole page"
}
case_php_page_opens_with_its_grammar_light() { views_php_page light; }
case_php_page_opens_with_its_grammar_dark() { views_php_page dark; }

# File > New from Templates > XML Catalog: the new catalog is checked against
# the catalog schema the program ships, so it opens without the error that
# no grammar is associated, and an entry without its required attribute is
# marked as a person types it.
views_new_catalog() {
  e2e_start --theme "$1"
  e2e_keys alt+f
  sleep 0.5
  e2e_keys m
  sleep 0.5
  # The folders (SVG, XHTML) come first, then the catalog.
  e2e_keys Down Down Return
  e2e_poll 10 views_shows catalog 'catalog' || e2e_fail "File > New from Templates > XML Catalog opened no catalog"
  sleep 2
  local WIDTH HEIGHT shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-new.png" bar
  e2e_window_size
  e2e_picture new
  bar=$(e2e_read "$shot" "${WIDTH}x$((HEIGHT * 2 / 3))+0+$((HEIGHT / 3))")
  [[ $bar != *"no DTD or Schema"* && $bar != *"associate"* ]] || e2e_fail "the new catalog says: $(e2e_show "$bar")"
  e2e_type '<nextCatalog/'
  sleep 2
  e2e_picture entry
  bar=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-entry.png" "${WIDTH}x$((HEIGHT * 2 / 3))+0+$((HEIGHT / 3))")
  [[ $bar == *"catalog"*"required"* || $bar == *"required"*"catalog"* ]] ||
    e2e_fail "an entry without its catalog attribute is not marked: $(e2e_show "$bar")"
  e2e_quit
}
case_new_xml_catalog_has_its_grammar_light() { views_new_catalog light; }
case_new_xml_catalog_has_its_grammar_dark() { views_new_catalog dark; }

# views_bar_names PICTURE TEXT: the message bar below the editor and the
# Errors window, read in PICTURE (taken now), show TEXT, and no longer name
# the untitled document unless TEXT does; what was read is left in
# VIEWS_BAR.
views_bar_names() {
  local WIDTH HEIGHT
  e2e_window_size
  e2e_picture "$1"
  VIEWS_BAR=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "${WIDTH}x$((HEIGHT / 2))+0+$((HEIGHT * 3 / 5))" |
    tr '\n' ' ')
  [[ $VIEWS_BAR == *"$2"* ]] && { [[ $2 == *Untitled* ]] || [[ $VIEWS_BAR != *Untitled* ]]; }
}

# File > New, a line typed, Save As under a name of its own: the message bar
# and the Errors window name the saved file, not "Untitled-1".
views_save_as_renames_the_messages() {
  e2e_start --theme "$1"
  e2e_keys alt+f
  sleep 0.5
  e2e_keys n
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == Untitled-1* ]]' ||
    e2e_fail "File > New opened no Untitled-1: the caption is $(xdotool getwindowname "$E2E_WINDOW")"
  # The text makes it an XML document, checked as it is typed.
  e2e_type '<note>saved</note>'
  e2e_poll 10 views_bar_names untitled '"Untitled-1" is well-formed' ||
    e2e_fail "the typed document was not found well-formed: $(e2e_show "$VIEWS_BAR")"
  e2e_keys ctrl+shift+s
  e2e_poll 20 views_dialog_up || e2e_fail "Ctrl+Shift+S showed no save dialog"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$E2E_HOME/work/newdoc.xml"
  e2e_keys Return
  e2e_poll 10 views_dialog_gone || e2e_fail "the save dialog stayed"
  e2e_poll 10 test -s "$E2E_HOME/work/newdoc.xml" || e2e_fail "Save As wrote no newdoc.xml"
  e2e_focus
  e2e_poll 10 views_bar_names saved '"newdoc.xml" is well-formed' ||
    e2e_fail "after Save As the messages do not name newdoc.xml: $(e2e_show "$VIEWS_BAR")"
  e2e_quit
}
case_save_as_names_the_new_file_in_the_messages_light() { views_save_as_renames_the_messages light; }
case_save_as_names_the_new_file_in_the_messages_dark() { views_save_as_renames_the_messages dark; }
