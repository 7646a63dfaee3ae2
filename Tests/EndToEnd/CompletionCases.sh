# Code completion as a person meets it: "<" in an XML document with an XML
# Schema lists the element names the schema allows there, with their
# documentation beside the list; Enter after part of a name writes the start
# and end tag; Escape closes the list. Keys come from the X server.

completion_schema() {
  e2e_file list.xsd '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="list">
    <xs:complexType><xs:sequence>
      <xs:element name="entry" type="xs:string" minOccurs="0" maxOccurs="unbounded">
        <xs:annotation><xs:documentation>One entry of the list.</xs:documentation></xs:annotation>
      </xs:element>
      <xs:element name="note" type="xs:string" minOccurs="0">
        <xs:annotation><xs:documentation>A closing remark.</xs:documentation></xs:annotation>
      </xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>
'
}

# The windows the program shows; the list and its documentation are windows
# of their own beside the main window.
completion_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
completion_more_windows_than() { (($(completion_windows) > $1)); }
completion_windows_at_most() { (($(completion_windows) <= $1)); }

# completion_screen NAME OUT: a picture NAME of the whole screen, where the
# list and its documentation stand as windows of their own, and in OUT what
# the reader finds over the main window's part of it: the black of the bare
# screen around it throws the reader off.
completion_screen() {
  local X Y WIDTH HEIGHT saved=$E2E_WINDOW
  E2E_WINDOW='' e2e_picture "$1"
  E2E_WINDOW=$saved
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "${WIDTH}x${HEIGHT}+$X+$Y" >"$2" || true
}

completion_element_names() {
  local theme=$1 base head='<list xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="list.xsd">'
  local list=$head$'\n</list>\n'
  completion_schema
  e2e_file list.xml "$list"
  e2e_start --theme "$theme" list.xml
  # The grammar is built after the document opens; the list reads it from
  # the cache only.
  sleep 2
  base=$(completion_windows)
  e2e_keys ctrl+Home End Return
  e2e_type '<'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no completion list after <"
  # The list and the documentation of its first row, entry.
  e2e_poll 5 completion_more_windows_than $((base + 1)) || e2e_fail "no documentation beside the list"
  e2e_settle
  completion_screen "$theme" "$E2E_CASE_DIR/screen.txt"
  grep -qi "entry" "$E2E_CASE_DIR/screen.txt" || e2e_fail "the list shows no row entry: $(cat "$E2E_CASE_DIR/screen.txt")"
  grep -qi "One entry of the list" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "no documentation of entry on the screen: $(cat "$E2E_CASE_DIR/screen.txt")"
  # The list opened by itself: Enter takes a row once part of its name is
  # typed.
  e2e_type 'e'
  e2e_keys Return
  e2e_poll 5 completion_windows_at_most "$base" || e2e_fail "the list stayed open after Enter"
  # The caret stands between the tags: what is typed goes into the element,
  # which stands one level in from its parent.
  e2e_type 'x'
  e2e_expect_text "$head"$'\n\t<entry>x</entry>\n</list>\n' "the text after < e Enter x"
  # Escape closes a list and leaves the text alone (reading the text
  # selected it all: the caret goes back to the element first).
  e2e_keys ctrl+Home Down End Return
  e2e_type '<'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no completion list after the second <"
  e2e_keys Escape
  e2e_poll 5 completion_windows_at_most "$base" || e2e_fail "Escape left the list open"
  e2e_expect_text "$head"$'\n\t<entry>x</entry>\n\t<\n</list>\n' "the text after Escape"
  e2e_quit
}
case_completion_element_names_light() { completion_element_names light; }
case_completion_element_names_dark() { completion_element_names dark; }

# "<" to the list on the screen in a 2 MB document with its grammar built:
# the first list finds the window and where it stands; then
# bench_CompletionPopupProbe types "<" eight times through the X test
# extension and reads the screen there until the list shows, all in one
# process (a command started for each key or each look at the window costs
# more than the list on a loaded machine). The median goes to
# build/EndToEnd/. It never fails on time; a build without the benchmarks
# has no probe and measures nothing.
completion_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
completion_hidden() { ! completion_viewable "$1"; }

case_completion_latency_vk() {
  local probe
  probe=$(dirname "$E2E_PROGRAM")/bench_CompletionPopupProbe
  if [[ ! -x $probe ]]; then
    echo "no $probe: nothing measured (build the target bench_CompletionPopupProbe)"
    return 0
  fi
  completion_schema
  awk 'BEGIN {
    print "<list xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"list.xsd\">"
    for (i = 0; i < 40000; ++i) printf "  <entry>command vkCmd%d with its parameters and return codes</entry>\n", i
    print "</list>"
  }' >"$E2E_HOME/work/vk.xml"
  e2e_expect_text() { :; }
  e2e_start vk.xml
  sleep 3
  local before after popup geometry figures line
  before=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | sort)
  # After the last entry, where "<" offers the names that may follow it.
  e2e_keys ctrl+End Up Up End Return
  xdotool key less
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$(wc -l <<<"$before")" || e2e_fail "no completion list after <"
  after=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | sort)
  # The list is the window that came; the documentation beside it may come too.
  for popup in $(comm -13 <(echo "$before") <(echo "$after")); do
    [[ $(xdotool getwindowname "$popup" 2>/dev/null) != *Annotation* ]] && break
  done
  geometry=$(xwininfo -id "$popup" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
  e2e_keys Escape BackSpace
  e2e_poll 5 completion_hidden "$popup" || e2e_fail "Escape left the list open"
  # shellcheck disable=SC2086 # four numbers
  figures=$(QT_QPA_PLATFORM=xcb "$probe" $geometry 8) || e2e_fail "the probe saw no list after <"
  line=$(awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } }
    END { printf "completion list on the screen after < in vk.xml (2 MB): median %d ms, 90th percentile %d ms of %d (goal: within 50 ms)", v["median_ms"], v["p90_ms"], v["count"] }' <<<"$figures")
  echo "$line"
  echo "$line" >>"$E2E_ARTEFACTS/completion-latency.txt"
  e2e_keys Escape
  e2e_quit
}

# The rows of a list, read off a picture: the list alone, dark made light,
# and its selected row's shade made white, which the reader takes for a
# picture without text otherwise.
completion_read_list() {
  local dark negate=()
  dark=$(convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean < 0.5]' info:)
  ((dark == 0)) || negate=(-negate)
  convert "$1" -crop "$2" +repage -colorspace Gray "${negate[@]}" -resize 300% -threshold 60% \
    -bordercolor white -border 40 "$E2E_HOME/list.png" || e2e_fail "convert could not prepare $1 for reading"
  OMP_THREAD_LIMIT=1 tesseract "$E2E_HOME/list.png" stdout --psm 6 2>/dev/null
}

# A space in a start tag lists the attributes the schema declares there, each
# with its values beside it (an enumeration and the default, sorted); Enter
# writes the chosen name with empty quotes and the caret between them, where
# the list of its values opens.
completion_attribute_names() {
  local theme=$1 base head='<list xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="list.xsd">'
  e2e_file list.xsd '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="list">
    <xs:complexType><xs:sequence>
      <xs:element name="entry" minOccurs="0" maxOccurs="unbounded">
        <xs:complexType>
          <xs:attribute name="id" type="xs:ID" use="required"/>
          <xs:attribute name="state" default="open">
            <xs:annotation><xs:documentation>Where the entry stands.</xs:documentation></xs:annotation>
            <xs:simpleType><xs:restriction base="xs:string">
              <xs:enumeration value="open"/><xs:enumeration value="done"/><xs:enumeration value="parked"/>
            </xs:restriction></xs:simpleType>
          </xs:attribute>
        </xs:complexType>
      </xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>
'
  e2e_file list.xml "$head"$'\n<entry></entry>\n</list>\n'
  e2e_start --theme "$theme" list.xml
  sleep 2
  local before
  base=$(completion_windows)
  before=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | sort)
  e2e_keys ctrl+Home Down Home Right Right Right Right Right Right
  e2e_type ' '
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no completion list after a space in a start tag"
  e2e_keys Down
  e2e_poll 5 completion_more_windows_than $((base + 1)) || e2e_fail "no documentation beside the list"
  e2e_settle
  completion_read_new_list "$before" "$theme" screen
  grep -qi "done, open, parked" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "the row of state shows no values: $(cat "$E2E_CASE_DIR/screen.txt")"
  e2e_keys Return
  completion_values_after_name "$theme" "$base" "$before"
  # No value starts with x: the list closes and x stands in the value.
  e2e_type 'x'
  e2e_poll 5 completion_windows_at_most "$base" || e2e_fail "the list of values stayed open after x"
  e2e_expect_text "$head"$'\n<entry state="x"></entry>\n</list>\n' "the text after space Down Enter x"
  e2e_quit
}
case_completion_attribute_names_light() { completion_attribute_names light; }

# completion_read_new_list BEFORE PICTURE NAME: the list window that came
# since BEFORE (the windows then; not the annotation beside it), pictured
# as PICTURE and read into NAME.txt in the case's folder.
completion_read_new_list() {
  local after popup crop
  after=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | sort)
  for popup in $(comm -13 <(echo "$1") <(echo "$after")); do
    [[ $(xdotool getwindowname "$popup" 2>/dev/null) != *Annotation* ]] && break
  done
  crop=$(xwininfo -id "$popup" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { printf "%dx%d+%d+%d", w, h, x, y }')
  E2E_WINDOW_SAVED=$E2E_WINDOW
  E2E_WINDOW='' e2e_picture "$2"
  E2E_WINDOW=$E2E_WINDOW_SAVED
  completion_read_list "$E2E_PICTURES/EndToEnd-$E2E_CASE-$2.png" "$crop" >"$E2E_CASE_DIR/$3.txt" || true
}

# completion_values_after_name THEME BASE BEFORE: after Enter chose the name
# state, the list of its values stands at the caret between the quotes (the
# picture values-THEME); BEFORE lists the windows before any list.
completion_values_after_name() {
  local theme=$1 base=$2 before=$3
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no list of values after Enter chose the name"
  e2e_settle
  completion_read_new_list "$before" "values-$theme" values
  # The values as rows of their own, not the names' list with its row state.
  if ! grep -qi "parked" "$E2E_CASE_DIR/values.txt" || grep -qi "state" "$E2E_CASE_DIR/values.txt"; then
    e2e_fail "the list after the name shows not the values: $(cat "$E2E_CASE_DIR/values.txt")"
  fi
}
case_completion_attribute_names_dark() { completion_attribute_names dark; }

# An element chosen from the list on a line the user indented with two
# spaces, in a document that had no indentation to go by when it opened:
# its required child goes one step of the document's indentation (two
# spaces) deeper, not a tab (DocBook 4.5: a section requires its title;
# the grammar's sample puts the title's end tag on a line of its own).
case_completion_follows_the_documents_indentation() {
  local head='<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE article PUBLIC "-//OASIS//DTD DocBook XML V4.5//EN" "http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd">
<article>
<title>A</title>
' tail='</article>
' base
  e2e_file doc.xml "$head"$'\n'"$tail"
  e2e_start doc.xml
  base=$(completion_windows)
  e2e_goto 5
  e2e_keys End
  e2e_type '  <section'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no completion list after <section"
  e2e_keys Return
  e2e_poll 5 completion_windows_at_most "$base" || e2e_fail "the list stayed open after Enter"
  e2e_keys ctrl+s
  local expected="$head"'  <section>
    <title>
    </title>
  </section>
'"$tail"
  completion_saved() { [[ $(cat "$E2E_HOME/work/doc.xml") == "${expected%$'\n'}" ]]; }
  e2e_poll 10 completion_saved || e2e_fail "the saved document: $(e2e_show "$(cat "$E2E_HOME/work/doc.xml")")"
  e2e_quit
}

# A stylesheet whose select attributes hold XPath; the caret goes into the
# value of line 4 with the keys.
completion_stylesheet() {
  e2e_file style.xsl '<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="/">
<xsl:value-of select="title"/>
</xsl:template>
</xsl:stylesheet>
'
}
completion_mtime() { date -r "$E2E_HOME/work/style.xsl" +%s%N; }
completion_saved_after() { (($(completion_mtime) > $1)); }

# x and Backspace inside an XPath value (at its start, where the list of the
# expression stays open with every row, and after "ti"), then Ctrl+S (also
# after Escape): the file is saved, no box refuses the command; light and
# dark.
completion_save_in_xpath_value() {
  local theme=$1 keys left saved
  completion_stylesheet
  e2e_start --theme "$theme" style.xsl
  sleep 2
  for keys in 8:BackSpace 8:'BackSpace Escape' 5:BackSpace; do
    left=${keys%%:*}
    keys=${keys#*:}
    saved=$(completion_mtime)
    e2e_goto 4
    # shellcheck disable=SC2046 # the key list splits at blanks
    e2e_keys End $(e2e_times "$left" Left)
    e2e_type 'x'
    # shellcheck disable=SC2086 # the key list splits at blanks
    e2e_keys $keys
    e2e_settle
    e2e_keys ctrl+s
    if ! e2e_poll 10 completion_saved_after "$saved"; then
      if e2e_box_up; then
        e2e_read_box "refused-$theme"
        e2e_fail "Ctrl+S after x $keys in an XPath value saved nothing; a box said $(e2e_show "$E2E_BOX_TEXT")"
      fi
      e2e_fail "Ctrl+S after x $keys in an XPath value saved nothing"
    fi
  done
  e2e_settle
  E2E_WINDOW_SAVED=$E2E_WINDOW
  E2E_WINDOW='' e2e_picture "$theme"
  E2E_WINDOW=$E2E_WINDOW_SAVED
  e2e_box_up && { e2e_read_box "box-$theme"; e2e_fail "a box showed after the save: $(e2e_show "$E2E_BOX_TEXT")"; }
  [[ $(cat "$E2E_HOME/work/style.xsl") == *'<xsl:value-of select="title"/>'* ]] ||
    e2e_fail "the saved stylesheet: $(e2e_show "$(cat "$E2E_HOME/work/style.xsl")")"
  e2e_quit
}
case_completion_save_in_xpath_value_light() { completion_save_in_xpath_value light; }
case_completion_save_in_xpath_value_dark() { completion_save_in_xpath_value dark; }

# Return at the end of a line inside an XPath value, where the list opened by
# itself after ",": a line break, no row written; the saved stylesheet is
# well-formed. Light and dark.
completion_return_in_xpath_value() {
  local theme=$1
  completion_stylesheet
  e2e_start --theme "$theme" style.xsl
  sleep 2
  e2e_goto 4
  e2e_keys End Return
  e2e_type '<xsl:variable name="v" select="concat(name(.),'
  e2e_settle
  e2e_keys Return
  e2e_settle
  E2E_WINDOW_SAVED=$E2E_WINDOW
  E2E_WINDOW='' e2e_picture "$theme"
  E2E_WINDOW=$E2E_WINDOW_SAVED
  e2e_type "'x')\"/>"
  e2e_keys ctrl+s
  completion_broken_saved() { grep -q "'x')\"/>" "$E2E_HOME/work/style.xsl"; }
  e2e_poll 10 completion_broken_saved || e2e_fail "the saved stylesheet: $(e2e_show "$(cat "$E2E_HOME/work/style.xsl")")"
  if ! grep -qE 'select="concat\(name\(\.\),$' "$E2E_HOME/work/style.xsl" ||
    ! grep -qE "^[[:space:]]*'x'\)\"/>" "$E2E_HOME/work/style.xsl"; then
    e2e_fail "Return in the value did not break the line as typed: $(e2e_show "$(cat "$E2E_HOME/work/style.xsl")")"
  fi
  xmllint --noout "$E2E_HOME/work/style.xsl" 2>"$E2E_CASE_DIR/xmllint.txt" ||
    e2e_fail "the saved stylesheet is not well-formed: $(cat "$E2E_CASE_DIR/xmllint.txt")"
  e2e_quit
}
case_completion_return_in_xpath_value_light() { completion_return_in_xpath_value light; }
case_completion_return_in_xpath_value_dark() { completion_return_in_xpath_value dark; }

# In the XPath window, "//" and Return: the field keeps "//" (no row of the
# list that opened by itself is written) and no list stays over the results.
# Light and dark.
completion_return_in_xpath_window() {
  local theme=$1 base
  e2e_file doc.xml '<r><a/><b/></r>
'
  E2E_PREFERENCES_SED='s|<version>XPath 1.0</version>|<version>XPath 3.1</version>|'
  e2e_start --theme "$theme" doc.xml
  base=$(completion_windows)
  # The View key puts the focus into the field of the document's page.
  e2e_keys ctrl+alt+x
  e2e_settle
  e2e_type '//'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no list after // in the XPath field"
  e2e_keys Return
  e2e_poll 5 completion_windows_at_most "$base" || e2e_fail "a list stayed open after Return in the XPath field"
  sleep 1
  completion_windows_at_most "$base" || e2e_fail "a list opened again over the results after Return"
  e2e_settle
  E2E_WINDOW_SAVED=$E2E_WINDOW
  E2E_WINDOW='' e2e_picture "$theme"
  E2E_WINDOW=$E2E_WINDOW_SAVED
  e2e_copy ctrl+a ctrl+c
  e2e_expect_equal '//' "$E2E_TEXT" "the XPath field after // Return"
  e2e_quit
}
case_completion_return_in_xpath_window_light() { completion_return_in_xpath_window light; }
case_completion_return_in_xpath_window_dark() { completion_return_in_xpath_window dark; }

# A grammar changed and saved in the program, an XML Schema, a RELAX NG
# schema or a DTD: back in the document that uses it, "<" lists the element
# the save added, as it listed the old ones before (the save drops the
# compiled grammar, and the document's editor builds it again when it gets
# the focus).
completion_after_the_schema_is_saved() {
  local theme=$1 kind=$2 base grammar mark added
  if [[ $kind == xsd ]]; then
    completion_schema
    grammar=list.xsd mark='</xs:sequence>'
    added='      <xs:element name="extra" type="xs:string" minOccurs="0"/>
'
    e2e_file list.xml '<list xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="list.xsd">
</list>
'
  elif [[ $kind == rng ]]; then
    e2e_file list.rng '<grammar xmlns="http://relaxng.org/ns/structure/1.0">
  <start>
    <element name="list">
      <zeroOrMore>
        <choice>
          <element name="entry"><text/></element>
          <element name="note"><text/></element>
        </choice>
      </zeroOrMore>
    </element>
  </start>
</grammar>
'
    grammar=list.rng mark='<element name="note">'
    added='          <element name="extra"><text/></element>
'
    e2e_file list.xml '<?xml-model href="list.rng" schematypens="http://relaxng.org/ns/structure/1.0"?>
<list>
</list>
'
  else
    e2e_file list.dtd '<!ELEMENT list (entry | note)*>
<!ELEMENT entry (#PCDATA)>
<!ELEMENT note (#PCDATA)>
'
    grammar=list.dtd mark='<!ELEMENT list'
    added='<!ELEMENT list (entry | note | extra)*>
<!ELEMENT extra (#PCDATA)>'
    e2e_file list.xml '<!DOCTYPE list SYSTEM "list.dtd">
<list>
</list>
'
  fi
  e2e_start --theme "$theme" "$grammar" list.xml
  # The document is in front, and its list offers the grammar's elements.
  sleep 2
  local start=(ctrl+Home End Return)
  [[ $kind == xsd ]] || start=(ctrl+Home Down End Return)
  base=$(completion_windows)
  e2e_keys "${start[@]}"
  e2e_type '<'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no completion list after <"
  e2e_keys Escape
  e2e_poll 5 completion_windows_at_most "$base" || e2e_fail "the list stayed open after Escape"
  e2e_keys ctrl+z ctrl+z
  # The grammar, changed and saved.
  e2e_keys ctrl+Tab
  sleep 1
  e2e_copy ctrl+a ctrl+c
  [[ $E2E_TEXT == *"$mark"* ]] || e2e_fail "Ctrl+Tab did not bring $grammar forward"
  local line i
  line=$(e2e_line_of "$mark")
  e2e_keys ctrl+Home
  for ((i = 1; i < line; ++i)); do e2e_keys Down; done
  e2e_keys Home
  [[ $kind != dtd ]] || e2e_keys shift+End
  e2e_set_clipboard "$added"
  e2e_paste
  e2e_keys ctrl+s
  e2e_poll 10 eval "grep -q extra '$E2E_HOME/work/$grammar'" || e2e_fail "$grammar was not saved"
  # Back to the document, whose list now offers the new element.
  e2e_keys ctrl+Tab
  sleep 2
  base=$(completion_windows)
  e2e_keys "${start[@]}"
  e2e_type '<'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no completion list after < once $grammar was saved"
  e2e_settle
  completion_screen "$theme" "$E2E_CASE_DIR/screen.txt"
  grep -qi "extra" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "the list does not offer the element the saved $grammar added: $(cat "$E2E_CASE_DIR/screen.txt")"
  grep -qi "entry" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "the list lost the grammar's other elements: $(cat "$E2E_CASE_DIR/screen.txt")"
  e2e_keys Escape
  e2e_quit
}
case_completion_after_the_schema_is_saved_light() { completion_after_the_schema_is_saved light xsd; }
case_completion_after_the_schema_is_saved_dark() { completion_after_the_schema_is_saved dark xsd; }
case_completion_after_the_relax_ng_schema_is_saved_light() { completion_after_the_schema_is_saved light rng; }
case_completion_after_the_relax_ng_schema_is_saved_dark() { completion_after_the_schema_is_saved dark rng; }
case_completion_after_the_dtd_is_saved_light() { completion_after_the_schema_is_saved light dtd; }
case_completion_after_the_dtd_is_saved_dark() { completion_after_the_schema_is_saved dark dtd; }

# A document that declares its grammar in its internal subset: Ctrl+Space
# between an attribute's quotes lists the values declared for it, and "<"
# lists an element declared there that the document does not use yet.
completion_from_the_internal_subset() {
  local theme=$1 base
  e2e_file inner.xml '<!DOCTYPE deck [
<!ELEMENT deck (alpha|bravo)*>
<!ELEMENT alpha EMPTY>
<!ELEMENT bravo EMPTY>
<!ATTLIST alpha colour (red|green|blue) #IMPLIED>
]>
<deck>
<alpha colour=""/>
</deck>
'
  e2e_start --theme "$theme" inner.xml
  sleep 2
  base=$(completion_windows)
  e2e_keys ctrl+Home Down Down Down Down Down Down Down Home
  local i
  for ((i = 0; i < 15; ++i)); do e2e_keys Right; done
  e2e_keys ctrl+space
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no list after Ctrl+Space between the quotes"
  e2e_settle
  completion_screen "$theme-values" "$E2E_CASE_DIR/values.txt"
  for v in red green blue; do
    grep -qiw "$v" "$E2E_CASE_DIR/values.txt" || e2e_fail "the values listed lack $v: $(cat "$E2E_CASE_DIR/values.txt")"
  done
  e2e_keys Escape
  e2e_poll 5 completion_windows_at_most "$base" || e2e_fail "the list stayed open after Escape"
  e2e_keys End Return
  e2e_type '<'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no list after <"
  e2e_settle
  completion_screen "$theme-elements" "$E2E_CASE_DIR/elements.txt"
  grep -qi "bravo" "$E2E_CASE_DIR/elements.txt" ||
    e2e_fail "the list lacks the declared element bravo: $(cat "$E2E_CASE_DIR/elements.txt")"
  e2e_keys Escape
  e2e_quit
}
case_completion_from_the_internal_subset_light() { completion_from_the_internal_subset light; }
case_completion_from_the_internal_subset_dark() { completion_from_the_internal_subset dark; }
