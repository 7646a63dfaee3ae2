# Opening with the open dialog, going to a declaration, and saving a new
# document under a name, as a person does it from the keyboard; the dialogs
# are the program's own, answered with keys.

opensave_exists() { [[ -f $E2E_HOME/work/$1 ]]; }
opensave_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }
# A window of the program besides the main one: a dialog.
opensave_dialog_up() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }

# opensave_answer_dialog TEXT: waits for a file dialog, types TEXT over its
# file name and presses Return; then waits until the dialog is gone and the
# main window has the focus again.
opensave_answer_dialog() {
  e2e_poll 10 opensave_dialog_up || e2e_fail "no dialog showed"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$1"
  e2e_keys Return
  e2e_poll 10 eval '! opensave_dialog_up' || e2e_fail "the dialog stayed after $(e2e_show "$1") and Return"
  # The X server has no window manager to give the main window its focus back.
  e2e_focus
}

# opensave_open_into_box NAME [SECONDS]: Ctrl+O, the work folder's NAME
# typed into the dialog and Return; then waits (10 s unless SECONDS) for
# the box the opening brings up (E2E_BOX).
opensave_open_into_box() {
  e2e_keys ctrl+o
  e2e_poll 10 opensave_dialog_up || e2e_fail "Ctrl+O showed no dialog"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$E2E_HOME/work/$1"
  e2e_keys Return
  e2e_poll "${2:-10}" opensave_message_box_up || e2e_fail "opening $1 brought up no box"
}

# opensave_expect_front NAME: NAME's document is in front, and the keys go to
# its editor: select all and copy give its text.
opensave_expect_front() {
  e2e_poll 10 opensave_caption_is "$1 - Tarnwick" ||
    e2e_fail "$1 is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text "$(cat "$E2E_HOME/work/$1"; printf .)" "the text in the focused editor after opening $1" strip
}

# Ctrl+O and File > Open bring the document opened to the front with the
# focus in its editor; of several chosen at once, the last one.
case_open_dialog_brings_the_document_to_the_front() {
  e2e_file a.xml $'<a/>\n'
  e2e_file b.xml $'<b>opened with Ctrl+O</b>\n'
  e2e_file c.xml $'<c>first of two</c>\n'
  e2e_file d.xml $'<d>second of two</d>\n'
  e2e_file e.xml $'<e>opened from the menu</e>\n'
  e2e_start a.xml
  e2e_keys ctrl+o
  opensave_answer_dialog "$E2E_HOME/work/b.xml"
  opensave_expect_front b.xml
  e2e_picture after-ctrl-o
  e2e_keys ctrl+o
  opensave_answer_dialog '"c.xml" "d.xml"'
  opensave_expect_front d.xml
  # File > Open, from the menu by its mnemonics.
  e2e_keys alt+f
  sleep 0.5
  e2e_keys o
  opensave_answer_dialog "$E2E_HOME/work/e.xml"
  opensave_expect_front e.xml
  e2e_quit
}

# F12 on a name goes to its declaration: the declaring file in front with the
# declared name selected (copy gives it), whether the file was open or not.
# A DTD, an XML Schema whose declaration is an empty element, and a global
# variable of an included XSLT module declared over two lines.
go_to_declaration_selects_the_name() {
  e2e_file doc.dtd $'<!-- the grammar -->\n<!ELEMENT doc (item*)>\n<!ELEMENT item EMPTY>\n'
  e2e_file doc.xml $'<!DOCTYPE doc SYSTEM "doc.dtd">\n<doc>\n<item/>\n</doc>\n'
  e2e_file s.xsd $'<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">\n  <xs:element name="list">\n    <xs:complexType><xs:sequence>\n      <xs:element ref="entry" maxOccurs="unbounded"/>\n    </xs:sequence></xs:complexType>\n  </xs:element>\n  <xs:element name="entry" type="xs:string"/>\n</xs:schema>\n'
  e2e_file list.xml $'<list xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="s.xsd">\n<entry/>\n</list>\n'
  e2e_file module.xsl $'<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">\n  <xsl:param name="p" select="0"/>\n  <xsl:variable as="xs:integer" xmlns:xs="http://www.w3.org/2001/XMLSchema"\n      name="gvar" select="42"/>\n</xsl:stylesheet>\n'
  e2e_file main.xsl $'<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">\n  <xsl:include href="module.xsl"/>\n  <xsl:template match="/">\n<xsl:value-of select="$gvar"/>\n  </xsl:template>\n</xsl:stylesheet>\n'
  e2e_start --theme "$1" doc.xml list.xml main.xsl
  # main.xsl: the caret on "gvar" (line 4, three left of its end).
  e2e_keys ctrl+Home Down Down Down End Left Left Left Left Left F12
  opensave_expect_selection module.xsl gvar
  e2e_settle
  e2e_picture xslt-variable
  # Again with the module open, its caret moved away first.
  e2e_keys ctrl+Home
  opensave_go_to main.xsl
  e2e_keys ctrl+Home Down Down Down End Left Left Left Left Left F12
  opensave_expect_selection module.xsl gvar
  # list.xml: the caret in "entry" of line 2.
  opensave_go_to list.xml
  e2e_keys ctrl+Home Down End Left Left Left Left F12
  opensave_expect_selection s.xsd entry
  e2e_settle
  e2e_picture xsd-element
  # doc.xml: the caret in "item" of line 3.
  opensave_go_to doc.xml
  e2e_keys ctrl+Home Down Down End Left Left Left Left F12
  opensave_expect_selection doc.dtd item
  e2e_settle
  e2e_picture dtd-element
  e2e_quit
}
case_go_to_declaration_selects_the_name_light() { go_to_declaration_selects_the_name light; }
case_go_to_declaration_selects_the_name_dark() { go_to_declaration_selects_the_name dark; }

# opensave_two_documents THEME: a.xml and b.xml opened, b.xml in front.
opensave_two_documents() {
  e2e_file a.xml $'<a>as opened</a>\n'
  e2e_file b.xml $'<b/>\n'
  e2e_start --theme "$1" a.xml b.xml
}

# opensave_change_a_outside: another program writes a.xml anew.
opensave_change_a_outside() {
  printf '<a>changed outside</a>\n' >"$E2E_HOME/work/a.xml"
  # Later than the load, whatever the file system's clock steps.
  touch -d "@$(($(date +%s) + 2))" "$E2E_HOME/work/a.xml"
}

# A document changed on disk while another one is in front is read again
# when a person brings its tab back with Ctrl+Tab, and the program carries on
# with it in front.
opensave_changed_outside_is_read_again_on_its_tab() {
  opensave_two_documents "$1"
  opensave_change_a_outside
  opensave_go_to a.xml
  e2e_settle
  e2e_is_running || e2e_fail "the program ended when the changed document's tab came back"
  e2e_picture reloaded
  opensave_expect_front a.xml
  e2e_quit
}
case_changed_outside_is_read_again_on_its_tab_light() { opensave_changed_outside_is_read_again_on_its_tab light; }
case_changed_outside_is_read_again_on_its_tab_dark() { opensave_changed_outside_is_read_again_on_its_tab dark; }

# The question a click on a tab brings (its document changed outside while it
# has unsaved edits) takes the click's release; the next dialog still takes a
# person's clicks: Go To Line closes with a click on its Cancel button.
opensave_question_from_a_tab_click_leaves_the_mouse_free() {
  opensave_two_documents "$1"
  opensave_go_to a.xml
  e2e_keys ctrl+End
  e2e_type x
  opensave_go_to b.xml
  opensave_change_a_outside
  # The tab of a.xml, the first one.
  e2e_click_at 40 75
  e2e_poll 10 opensave_dialog_up || e2e_fail "no question came when the changed document's tab was clicked"
  # The question is a window of its own over the main one: the screen shows both.
  e2e_settle
  E2E_WINDOW=root e2e_picture question
  # No keeps the edits.
  e2e_keys alt+n
  e2e_poll 10 eval '! opensave_dialog_up' || e2e_fail "the question stayed after No"
  e2e_focus
  opensave_caption_is "a.xml - Tarnwick" || e2e_fail "a.xml is not in front after the question"
  e2e_keys ctrl+g
  e2e_poll 10 opensave_dialog_up || e2e_fail "Go To Line did not open"
  sleep 0.5
  local dialog
  dialog=$(xdotool search --onlyvisible --pid "$E2E_PID" | grep -vx "$E2E_WINDOW" | head -n 1)
  [[ -n $dialog ]] || e2e_fail "no Go To Line window"
  eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=')"
  E2E_WINDOW=root e2e_picture go-to-line
  xdotool mousemove --window "$dialog" $((WIDTH - 50)) $((HEIGHT - 20)) click 1
  e2e_poll 5 eval '! opensave_dialog_up' || e2e_fail "Go To Line took no click on Cancel after the question"
  e2e_focus
  e2e_expect_text $'<a>as opened</a>\nx.' "the edits kept by No" strip
  e2e_quit
}
case_a_question_from_a_tab_click_leaves_the_mouse_free_light() { opensave_question_from_a_tab_click_leaves_the_mouse_free light; }
case_a_question_from_a_tab_click_leaves_the_mouse_free_dark() { opensave_question_from_a_tab_click_leaves_the_mouse_free dark; }

# opensave_go_to NAME: Ctrl+Tab until NAME's document is in front.
opensave_go_to() {
  local i
  for ((i = 0; i < 6; ++i)); do
    opensave_caption_is "$1 - Tarnwick" && return 0
    e2e_keys ctrl+Tab
    sleep 0.3
  done
  opensave_caption_is "$1 - Tarnwick" || e2e_fail "Ctrl+Tab did not reach $1"
}

# opensave_expect_selection FILE NAME: FILE is in front with NAME selected.
opensave_expect_selection() {
  e2e_poll "$E2E_WAIT" opensave_caption_is "$1 - Tarnwick" ||
    e2e_fail "F12 did not bring $1 forward: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  E2E_WAIT=10 e2e_copy ctrl+c
  e2e_expect_equal "$2" "$E2E_TEXT" "the selection in $1 after F12"
}

# A new document typed and saved as newdoc.xml shows as a document of that
# name shows when opened: the middle of its editor is the same as the one of
# ref.xml, opened with the same text, coloured as XML. Its first line, the
# declaration, makes it XML while it is typed, so the lines inside doc take
# the factory indentation (a tab) as in any XML document.
new_document_saved_as_xml_is_xml() {
  local text indented i
  text=$'<?xml version="1.0"?>\n<doc>\n'
  indented=$text
  for ((i = 0; i < 60; ++i)); do
    text+=$'<p>hi</p>\n'
    indented+=$'\t<p>hi</p>\n'
  done
  text+=$'</doc>'
  indented+=$'</doc>'
  e2e_file ref.xml "$indented"
  e2e_start --theme "$1" ref.xml
  e2e_window_size
  e2e_keys ctrl+End
  xdotool mousemove --window "$E2E_WINDOW" 5 5
  e2e_settle
  e2e_picture opened
  e2e_keys ctrl+n
  e2e_poll 10 eval '! opensave_caption_is "ref.xml - Tarnwick"' || e2e_fail "Ctrl+N made no new document"
  e2e_type "$text"
  e2e_keys ctrl+s
  opensave_answer_dialog "$E2E_HOME/work/newdoc.xml"
  e2e_poll 10 opensave_caption_is "newdoc.xml - Tarnwick" || e2e_fail "the new document was not saved as newdoc.xml"
  local written
  written=$(cat "$E2E_HOME/work/newdoc.xml" && printf .)
  e2e_expect_equal "$indented" "${written%.}" "newdoc.xml as written"
  e2e_keys ctrl+End
  xdotool mousemove --window "$E2E_WINDOW" 5 5
  e2e_settle
  e2e_picture saved
  local band="${WIDTH}x$((HEIGHT / 4))+0+$((HEIGHT / 4))" count
  count=$(compare -metric AE -fuzz 5% "$E2E_PICTURES/EndToEnd-$E2E_CASE-opened.png[$band]" \
    "$E2E_PICTURES/EndToEnd-$E2E_CASE-saved.png[$band]" null: 2>&1 >/dev/null) || true
  [[ ${count%% *} =~ ^[0-9.e+]+$ ]] || e2e_fail "compare could not read the pictures: $count"
  ((${count%%.*} < 40)) ||
    e2e_fail "newdoc.xml does not show as ref.xml does: $count pixels of the middle of the window differ"
  e2e_quit
}
case_new_document_saved_as_xml_is_xml_light() { new_document_saved_as_xml_is_xml light; }
case_new_document_saved_as_xml_is_xml_dark() { new_document_saved_as_xml_is_xml dark; }

# opensave_no_box_for SECONDS: no window besides the main one shows up
# within SECONDS (polled, so a box that comes late is still seen).
opensave_no_box_for() {
  local until=$((SECONDS + $1))
  while ((SECONDS < until)); do
    ! e2e_box_up || return 1
    sleep 0.2
  done
}

# opensave_message_box_up: a message box (captioned with the product's name
# after a space) is shown; its id is left in E2E_BOX.
opensave_message_box_up() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $id != "$E2E_WINDOW" && $(xdotool getwindowname "$id" 2>/dev/null) == " Tarnwick" ]] || continue
    E2E_BOX=$id
    return 0
  done
  return 1
}

# opensave_errors_read NAME: a picture NAME, and the text read off the Errors
# window (the lower part of the window, below the error bar and above the
# status bar), in E2E_ERRORS_TEXT.
opensave_errors_read() {
  e2e_picture "$1"
  e2e_window_size
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" crop="${WIDTH}x$((HEIGHT * 3 / 10 - 30))+0+$((HEIGHT * 7 / 10))"
  E2E_ERRORS_TEXT=$(e2e_read "$shot" "$crop")
  [[ $E2E_ERRORS_TEXT != *'cannot be used'* ]] || return 0
  # The selected row's light text on its colour, in the dark theme: the
  # light text alone, made dark on light.
  convert "$shot" -crop "$crop" +repage -colorspace Gray -resize 300% -threshold 55% -negate "$E2E_HOME/errors.png" ||
    e2e_fail "convert could not prepare $shot for reading"
  E2E_ERRORS_TEXT=$(OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/errors.png" stdout 2>/dev/null)
  [[ $E2E_ERRORS_TEXT == *'cannot be used'* ]]
}

# A document whose declaration names an encoding the program lacks ("a/b")
# opens from the open dialog, read as UTF-8, with one warning box that names
# the encoding in a line (no table of encodings); F8 then lists the error of
# the declaration in the Errors window and shows no box; with the
# declaration set to ISO-8859-1, Ctrl+S writes the file in ISO-8859-1.
opensave_unusable_encoding() {
  e2e_file a.xml $'<a/>\n'
  e2e_file declared.xml $'<?xml version="1.0" encoding="a/b"?>\n<p>caf\xc3\xa9</p>\n'
  e2e_start --theme "$1" a.xml
  opensave_open_into_box declared.xml
  sleep 0.5
  e2e_read_box warning
  [[ $E2E_BOX_TEXT == *a/b* && $E2E_BOX_TEXT == *UTF-8* ]] ||
    e2e_fail "the warning did not name the encodings: $(e2e_show "$E2E_BOX_TEXT")"
  [[ $E2E_BOX_TEXT != *supports* && $E2E_BOX_TEXT != *Cyrillic* ]] ||
    e2e_fail "the warning listed the table of encodings: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the warning stayed after Return"
  e2e_focus
  opensave_expect_front declared.xml
  e2e_keys F8
  e2e_poll 10 opensave_errors_read errors || e2e_fail "F8 listed no error of the declaration in the Errors window"
  opensave_no_box_for 2 || e2e_fail "F8 showed a box: $(xdotool getwindowname "$E2E_BOX")"
  opensave_errors_read errors
  # One record, the declaration's, naming the encoding in one line.
  (($(grep -c 'cannot be used' <<<"$E2E_ERRORS_TEXT") == 1)) && [[ $E2E_ERRORS_TEXT == *a/b* ]] ||
    e2e_fail "the Errors window did not list the one error of the declaration: $(e2e_show "$E2E_ERRORS_TEXT")"
  [[ $E2E_ERRORS_TEXT != *supports* ]] || e2e_fail "the error listed the table of encodings"
  # The declaration's encoding, typed over: the file is then written in it.
  e2e_keys ctrl+Home
  e2e_keys ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right
  e2e_keys End Left Left Left shift+Left shift+Left shift+Left
  E2E_WAIT=10 e2e_copy ctrl+c
  e2e_expect_equal "a/b" "$E2E_TEXT" "the selected encoding name"
  e2e_type 'ISO-8859-1'
  e2e_settle
  e2e_keys ctrl+s
  e2e_poll 10 eval "[[ \$(od -An -tx1 '$E2E_HOME/work/declared.xml' | tr -d ' \n') == *636166e93c2f703e* ]]" ||
    e2e_fail "the saved file is not in ISO-8859-1: $(od -c "$E2E_HOME/work/declared.xml" | head -5)"
  grep -q 'encoding="ISO-8859-1"' "$E2E_HOME/work/declared.xml" || e2e_fail "the saved declaration is not the typed one"
  # Now usable: F8 finds nothing wrong with the declaration.
  e2e_keys F8
  e2e_poll 10 eval '! opensave_errors_read fixed' || e2e_fail "F8 still listed the error after the fix"
  # The name typed into the editor's declaration, as F8 then reads it.
  e2e_keys ctrl+Home End Left Left Left
  e2e_keys shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left
  E2E_WAIT=10 e2e_copy ctrl+c
  e2e_expect_equal "ISO-8859-1" "$E2E_TEXT" "the selected encoding name"
  e2e_type 'a/b'
  e2e_settle
  e2e_keys F8
  e2e_poll 10 opensave_errors_read typed || e2e_fail "F8 listed no error of the typed declaration"
  opensave_no_box_for 2 || e2e_fail "F8 on the typed declaration showed a box"
  e2e_quit
}
case_open_unusable_declared_encoding_light() { opensave_unusable_encoding light; }
case_open_unusable_declared_encoding_dark() { opensave_unusable_encoding dark; }

# A file in US-ASCII with one byte that encoding lacks opens from the open
# dialog after the question a person answers for invalid UTF-8, naming the
# declared encoding; Yes opens it with U+FFFD in the byte's place.
opensave_stray_byte() {
  e2e_file a.xml $'<a/>\n'
  e2e_file stray.xml $'<?xml version="1.0" encoding="US-ASCII"?>\n<r>caf\xe9</r>\n'
  e2e_start --theme "$1" a.xml
  opensave_open_into_box stray.xml
  sleep 0.5
  e2e_read_box question
  [[ $E2E_BOX_TEXT == *US-ASCII* && $E2E_BOX_TEXT == *replace* ]] ||
    e2e_fail "the question did not name the encoding: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the question stayed after Return"
  e2e_focus
  e2e_poll 10 opensave_caption_is "stray.xml - Tarnwick" ||
    e2e_fail "stray.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text $'<?xml version="1.0" encoding="US-ASCII"?>\n<r>caf\xef\xbf\xbd</r>\n.' \
    "the text of the file opened with the byte replaced" strip
  e2e_picture opened
  e2e_quit
}
case_open_a_byte_the_declared_encoding_lacks_light() { opensave_stray_byte light; }
case_open_a_byte_the_declared_encoding_lacks_dark() { opensave_stray_byte dark; }

# opensave_errors_say NAME TEXT: a picture NAME whose Errors window reads TEXT.
opensave_errors_say() {
  e2e_picture "$1"
  e2e_window_size
  E2E_ERRORS_TEXT=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" \
    "${WIDTH}x$((HEIGHT * 3 / 10 - 30))+0+$((HEIGHT * 7 / 10))")
  [[ $E2E_ERRORS_TEXT == *"$2"* ]]
}

# File names with the sub-delimiters of a URL path: a document named
# m+n.xml, opened from the command line and from the open dialog, whose DTD
# a+b.dtd and external entity p;q.ent it names by relative references; F8
# finds it valid (the DTD and the entity were read), and Ctrl+S writes it.
case_file_names_with_sub_delimiters_open_validate_and_save() {
  e2e_file 'a+b.dtd' $'<!ELEMENT memo (to)>\n<!ELEMENT to (#PCDATA)>\n<!ENTITY greeting SYSTEM "p;q.ent">\n'
  e2e_file 'p;q.ent' 'Ann'
  e2e_file 'm+n.xml' $'<!DOCTYPE memo SYSTEM "a+b.dtd">\n<memo><to>&greeting;</to></memo>\n'
  e2e_file 'x,y.xml' $'<!DOCTYPE memo SYSTEM "a+b.dtd">\n<memo><cc/></memo>\n'
  e2e_start 'm+n.xml'
  e2e_keys F8
  e2e_poll 10 opensave_errors_say valid 'is valid' ||
    e2e_fail "F8 did not find m+n.xml valid: $(e2e_show "$E2E_ERRORS_TEXT")"
  [[ $E2E_ERRORS_TEXT != *'not valid'* ]] || e2e_fail "a URL was refused: $(e2e_show "$E2E_ERRORS_TEXT")"
  # Typed and saved under its name.
  e2e_keys ctrl+End
  e2e_type '<!-- saved -->'
  e2e_keys ctrl+s
  e2e_poll 10 grep -q 'saved' "$E2E_HOME/work/m+n.xml" || e2e_fail "Ctrl+S did not write m+n.xml"
  # From the open dialog: the DTD is read there too, and its rules hold.
  e2e_keys ctrl+o
  opensave_answer_dialog "$E2E_HOME/work/x,y.xml"
  opensave_expect_front 'x,y.xml'
  e2e_keys F8
  e2e_poll 10 opensave_errors_say invalid 'cc' ||
    e2e_fail "F8 did not report the undeclared element of x,y.xml: $(e2e_show "$E2E_ERRORS_TEXT")"
  [[ $E2E_ERRORS_TEXT != *'not valid ('* && $E2E_ERRORS_TEXT != *'Cannot load'* ]] ||
    e2e_fail "the DTD was not loaded: $(e2e_show "$E2E_ERRORS_TEXT")"
  e2e_quit
}

# Ctrl+S on a document whose file cannot be renamed over: one mounted on its
# name (as a container's /etc/hosts is) is written in place, and the typed
# text is in the file; an immutable one is refused with a box that says why,
# the document stays modified, and closing the window asks about it.
opensave_save_that_cannot_replace_the_file() {
  local kind=$2 work=$E2E_HOME/work
  mkdir -p "$work/w"
  e2e_file src.xml $'<hosts>old</hosts>\n'
  e2e_file w/hosts.xml $'<hosts>old</hosts>\n'
  if [[ $kind == mounted ]]; then
    if ! unshare -m --propagation private true 2>"$E2E_CASE_DIR/unshare.txt"; then
      echo "SKIPPED: no mount namespace can be made here: $(cat "$E2E_CASE_DIR/unshare.txt")"
      return 0
    fi
    # In a mount namespace of the program's own, which ends with it.
    # shellcheck disable=SC2016
    E2E_LAUNCH=(unshare -m --propagation private sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' mount
      "$work/src.xml" "$work/w/hosts.xml")
  fi
  e2e_start --theme "$1" w/hosts.xml
  if [[ $kind == immutable ]]; then
    E2E_IMMUTABLE=$work/w/hosts.xml
    if ! chattr +i "$E2E_IMMUTABLE" 2>"$E2E_CASE_DIR/chattr.txt"; then
      echo "SKIPPED: chattr +i is refused here: $(cat "$E2E_CASE_DIR/chattr.txt")"
      e2e_quit
      return 0
    fi
  fi
  e2e_keys ctrl+End
  e2e_type '<!-- typed -->'
  e2e_keys ctrl+s
  if [[ $kind == mounted ]]; then
    e2e_poll 10 eval "grep -q typed '$work/src.xml'" || e2e_fail "the mounted file did not get the typed text"
    e2e_box_up && e2e_fail "a box came after the save of the mounted file"
    [[ $(ls "$work/w") == hosts.xml ]] || e2e_fail "files left beside the mounted one: $(ls "$work/w" | tr '\n' ' ')"
    e2e_picture saved
    e2e_quit
    return 0
  fi
  e2e_poll 10 e2e_box_up || e2e_fail "no box said that the immutable file was not saved"
  e2e_settle
  e2e_read_box refused
  E2E_WINDOW=root e2e_picture refused
  # The reader may see a wrapped line's end as more than one blank.
  local said
  said=$(tr -s ' ' <<<"$E2E_BOX_TEXT")
  [[ $said == *"Cannot replace"* && $said == *"not permitted"* ]] || e2e_fail "the box does not say why: $said"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the box stayed after Return"
  e2e_focus
  [[ $(cat "$work/w/hosts.xml") == '<hosts>old</hosts>' ]] || e2e_fail "the immutable file changed"
  [[ $(ls "$work/w") == hosts.xml ]] || e2e_fail "files left beside it: $(ls "$work/w" | tr '\n' ' ')"
  # Still modified: closing the window asks, and No lets it end.
  printf 'close\n' >&"$E2E_CONTROL"
  e2e_poll 10 e2e_box_up || e2e_fail "closing asked nothing about the unsaved document"
  e2e_keys alt+n
  e2e_expect_exit 0 "after No to saving the document"
}
case_save_of_a_mounted_file_writes_it_in_place_light() { opensave_save_that_cannot_replace_the_file light mounted; }
case_save_of_a_mounted_file_writes_it_in_place_dark() { opensave_save_that_cannot_replace_the_file dark mounted; }
case_save_of_an_immutable_file_says_why_and_stays_modified_light() { opensave_save_that_cannot_replace_the_file light immutable; }
case_save_of_an_immutable_file_says_why_and_stays_modified_dark() { opensave_save_that_cannot_replace_the_file dark immutable; }

# A file another program deleted is told of when its tab comes back, with the
# choices Save As, Close and Keep; its text then counts as unsaved. Keep
# leaves the text, asks no second time, and closing the tab asks whether to
# save (Ctrl+S then writes the file again); Close closes the tab unasked;
# Save As writes the text under a new name. Each file goes just before its
# tab is brought back, so that Ctrl+Tab passes only tabs of files still there.

# opensave_deleted_go_to NAME: Ctrl+Tab until NAME's document is in front or
# a question comes (the keys stop there).
opensave_deleted_go_to() {
  local i
  for ((i = 0; i < 6; ++i)); do
    opensave_caption_is "$1 - Tarnwick" && return 0
    e2e_keys ctrl+Tab
    sleep 0.3
    ! opensave_dialog_up || return 0
  done
  opensave_caption_is "$1 - Tarnwick" || e2e_fail "Ctrl+Tab did not reach $1"
}

# opensave_deleted_question NAME: the question about the deleted NAME is up
# with the keyboard focus, and says so.
opensave_deleted_question() {
  opensave_deleted_go_to "$1"
  e2e_poll 10 opensave_dialog_up || e2e_fail "no question came when the tab of the deleted $1 came back"
  e2e_box_up
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || e2e_fail "the question took no focus"
  e2e_read_box "deleted-$1"
  [[ $E2E_BOX_TEXT == *"$1 was deleted on disk"* ]] || e2e_fail "the question about $1 reads $(e2e_show "$E2E_BOX_TEXT")"
  # Its buttons are pressed by their letters below (s, c, k).
}

opensave_deleted_outside() {
  e2e_file other.xml $'<other/>\n'
  e2e_file gone.xml $'<gone/>\n'
  e2e_file moved.xml $'<moved/>\n'
  e2e_file db5.xml $'<db5>saved</db5>\n'
  e2e_start --theme "$1" other.xml gone.xml moved.xml db5.xml
  # Typed and saved, as a person does before the file goes.
  e2e_keys ctrl+End
  e2e_type x
  e2e_keys ctrl+s
  e2e_poll 10 grep -qx x "$E2E_HOME/work/db5.xml" || e2e_fail "Ctrl+S did not save db5.xml"
  rm "$E2E_HOME/work/db5.xml"
  opensave_go_to other.xml
  sleep 0.5
  ! opensave_dialog_up || e2e_fail "a question came on the way to other.xml, whose file is there"

  # Keep: the text stays, counted as unsaved.
  opensave_deleted_question db5.xml
  e2e_keys k
  e2e_poll 10 eval '! opensave_dialog_up' || e2e_fail "the question stayed after Keep"
  e2e_focus
  opensave_caption_is "db5.xml - Tarnwick" || e2e_fail "db5.xml is not in front after Keep"
  e2e_settle
  e2e_picture kept
  e2e_expect_text $'<db5>saved</db5>\nx' "the text of the deleted db5.xml after Keep"
  opensave_go_to other.xml
  opensave_go_to db5.xml
  sleep 0.5
  ! opensave_dialog_up || e2e_fail "the deleted db5.xml was asked about a second time"
  e2e_keys ctrl+w
  e2e_poll 10 opensave_dialog_up || e2e_fail "closing the tab of the deleted db5.xml asked nothing"
  e2e_box_up
  e2e_read_box close-question
  [[ $E2E_BOX_TEXT == *"save changes"* ]] || e2e_fail "closing db5.xml asked $(e2e_show "$E2E_BOX_TEXT")"
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || e2e_fail "the close question took no focus"
  e2e_keys Escape
  e2e_poll 10 eval '! opensave_dialog_up' || e2e_fail "the close question stayed after Escape"
  e2e_focus
  e2e_keys ctrl+s
  e2e_poll 10 test -f "$E2E_HOME/work/db5.xml" || e2e_fail "Ctrl+S did not write the deleted db5.xml again"
  e2e_expect_equal $'<db5>saved</db5>\nx' "$(cat "$E2E_HOME/work/db5.xml")" "db5.xml written again"

  # Close: the tab goes unasked.
  rm "$E2E_HOME/work/gone.xml"
  opensave_deleted_question gone.xml
  e2e_keys c
  e2e_poll 10 eval '! opensave_dialog_up' || e2e_fail "the question stayed after Close, or closing asked"
  e2e_focus
  sleep 0.5
  ! opensave_dialog_up || e2e_fail "a box came after Close"
  [[ $(xdotool getwindowname "$E2E_WINDOW") != "gone.xml - Tarnwick" ]] || e2e_fail "gone.xml is still in front after Close"
  for ((i = 0; i < 4; ++i)); do
    ! opensave_caption_is "gone.xml - Tarnwick" || e2e_fail "the tab of gone.xml is still there after Close"
    e2e_keys ctrl+Tab
    sleep 0.3
  done

  # Save As: the text under a new name.
  rm "$E2E_HOME/work/moved.xml"
  opensave_deleted_question moved.xml
  e2e_keys s
  opensave_answer_dialog "$E2E_HOME/work/moved-again.xml"
  e2e_poll 10 opensave_caption_is "moved-again.xml - Tarnwick" ||
    e2e_fail "Save As did not save moved.xml under the new name: the caption is $(xdotool getwindowname "$E2E_WINDOW")"
  e2e_expect_equal "<moved/>" "$(cat "$E2E_HOME/work/moved-again.xml")" "moved-again.xml as written"
  e2e_settle
  e2e_picture saved-as
  e2e_quit
}
case_deleted_outside_is_asked_about_on_its_tab_light() { opensave_deleted_outside light; }
case_deleted_outside_is_asked_about_on_its_tab_dark() { opensave_deleted_outside dark; }

# opensave_open_url URL: File > Open URL, URL typed key by key and Return.
opensave_open_url() {
  e2e_keys alt+f
  sleep 0.5
  e2e_keys u
  e2e_poll 10 opensave_dialog_up || e2e_fail "File > Open URL showed no dialog"
  sleep 0.5
  e2e_type "$1"
  e2e_keys Return
}

# A folder's URL typed into Open URL is not completed into the URL of a file
# opened from it before: Return opens nothing, and the box keeps what was
# typed.
opensave_open_url_keeps_a_typed_folder() {
  mkdir -p "$E2E_HOME/work/w"
  e2e_file w/doc.xml $'<doc/>\n'
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  opensave_open_url "file://$E2E_HOME/work/w/doc.xml"
  e2e_poll 10 opensave_caption_is "doc.xml - Tarnwick" || e2e_fail "the file URL did not open doc.xml"
  e2e_focus
  e2e_keys ctrl+F4
  e2e_poll 10 opensave_caption_is "a.xml - Tarnwick" || e2e_fail "doc.xml did not close"
  opensave_open_url "file://$E2E_HOME/work/w/"
  sleep 1
  opensave_dialog_up || e2e_fail "Return on the folder's URL closed the dialog: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  E2E_WINDOW=root e2e_picture folder-typed
  e2e_keys Escape
  e2e_poll 10 eval '! opensave_dialog_up' || e2e_fail "Escape did not close Open URL"
  e2e_focus
  opensave_caption_is "a.xml - Tarnwick" || e2e_fail "a document opened: $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_quit
}
case_open_url_keeps_a_typed_folder_light() { opensave_open_url_keeps_a_typed_folder light; }
case_open_url_keeps_a_typed_folder_dark() { opensave_open_url_keeps_a_typed_folder dark; }

# A text file named like a picture (notes.png) that declares no encoding
# opens as its text with no warning about a declared encoding, in this run
# and in the next one, which opens it again.
opensave_text_named_like_a_picture() {
  e2e_file notes.png $'plain notes\n'
  E2E_START_MAY_ASK=1 e2e_start --theme "$1" notes.png
  opensave_no_box_for 2 || { e2e_read_box warning; e2e_fail "opening notes.png showed a box: $(e2e_show "$E2E_BOX_TEXT")"; }
  ! opensave_errors_read opened || e2e_fail "the Errors window warns of an encoding: $(e2e_show "$E2E_ERRORS_TEXT")"
  e2e_quit
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  E2E_START_MAY_ASK=1 e2e_start --theme "$1"
  opensave_no_box_for 3 || { e2e_read_box again; e2e_fail "the next start showed a box: $(e2e_show "$E2E_BOX_TEXT")"; }
  e2e_quit
}
case_text_named_like_a_picture_opens_without_a_warning_light() { opensave_text_named_like_a_picture light; }
case_text_named_like_a_picture_opens_without_a_warning_dark() { opensave_text_named_like_a_picture dark; }
