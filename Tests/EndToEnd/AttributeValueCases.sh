# Attribute values as a person completes them: a space in a start tag lists
# the attributes, and inside the value the list holds what the grammar's
# enumeration allows; a reference to another file lists the files beside the
# document, and after its "#" the identifiers that file declares. Keys come
# from the X server.

attribute_value_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
attribute_value_more_windows_than() { (($(attribute_value_windows) > $1)); }
attribute_value_windows_at_most() { (($(attribute_value_windows) <= $1)); }

# The list that opens at the caret, opened by Ctrl+Space when typing did not
# open it already.
attribute_value_list() {
  local base=$1 what=$2
  if ! e2e_poll 2 attribute_value_more_windows_than "$base"; then
    e2e_keys ctrl+space
    e2e_poll "$E2E_WAIT" attribute_value_more_windows_than "$base" || e2e_fail "no list $what"
  fi
}

# The screen's picture, and the text of the program's other windows (the
# list) as a reader finds it in each of them: as the steps read, and once
# more with the text made black on white, which a small list on a dark
# theme's highlight needs.
attribute_value_seen() {
  local theme=$1 saved=$E2E_WINDOW id png dark negate
  e2e_settle
  E2E_WINDOW='' e2e_picture "$theme"
  E2E_WINDOW=$saved
  : >"$E2E_CASE_DIR/screen-$theme.txt"
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $id != "$E2E_WINDOW" ]] || continue
    png=$E2E_CASE_DIR/list-$theme.png
    import -window "$id" "$png" 2>/dev/null || continue
    e2e_read "$png" "$(identify -format '%wx%h+0+0' "$png")" >>"$E2E_CASE_DIR/screen-$theme.txt" || true
    dark=$(convert "$png" -colorspace Gray -format '%[fx:mean < 0.5]' info:)
    negate=()
    ((dark == 0)) || negate=(-negate)
    convert "$png" -colorspace Gray "${negate[@]}" -resize 400% -threshold 60% "$E2E_CASE_DIR/read-$theme.png" &&
      OMP_THREAD_LIMIT=1 tesseract "$E2E_CASE_DIR/read-$theme.png" stdout 2>/dev/null \
        >>"$E2E_CASE_DIR/screen-$theme.txt" || true
  done
}

# attribute_value_shows WORD NAME: the list on the screen shows WORD, as a
# reader finds it in up to three looks (a small dark list reads poorly).
attribute_value_shows() {
  local look
  for look in 1 2 3; do
    attribute_value_seen "$2"
    grep -qi -- "$1" "$E2E_CASE_DIR/screen-$2.txt" && return 0
  done
  e2e_fail "the list shows no $1: $(cat "$E2E_CASE_DIR/screen-$2.txt")"
}

attribute_value_enumeration() {
  local theme=$1 base head='<tasks xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="tasks.xsd">'
  e2e_file tasks.xsd '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="tasks">
    <xs:complexType><xs:sequence>
      <xs:element name="task" minOccurs="0" maxOccurs="unbounded">
        <xs:complexType>
          <xs:attribute name="priority">
            <xs:simpleType><xs:restriction base="xs:string">
              <xs:enumeration value="high"/>
              <xs:enumeration value="low"/>
              <xs:enumeration value="normal"/>
            </xs:restriction></xs:simpleType>
          </xs:attribute>
        </xs:complexType>
      </xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>
'
  e2e_file tasks.xml "$head"$'\n<task/>\n</tasks>\n'
  e2e_start --theme "$theme" tasks.xml
  # The grammar is built after the document opens; completion reads it from
  # the cache only.
  sleep 2
  base=$(attribute_value_windows)
  e2e_keys ctrl+Home Down End Left Left
  e2e_type ' '
  e2e_poll "$E2E_WAIT" attribute_value_more_windows_than "$base" || e2e_fail "no attribute list after a space"
  # The list opened by itself: Enter takes a row once part of its name is
  # typed; the list of the name's values follows, which Escape closes.
  e2e_type 'p'
  e2e_keys Return
  e2e_poll "$E2E_WAIT" attribute_value_more_windows_than "$base" || e2e_fail "no list of values after Enter"
  e2e_keys Escape
  e2e_poll 5 attribute_value_windows_at_most "$base" || e2e_fail "Escape left the list of values open"
  e2e_expect_text "$head"$'\n<task priority=""/>\n</tasks>\n' "the text after space p Enter"
  # Reading the text selected it all: the caret goes back into the value.
  e2e_keys ctrl+Home Down Home
  e2e_keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
  attribute_value_list "$base" "inside the value"
  attribute_value_shows normal "$theme"
  # high, low, normal: the second.
  e2e_keys Down Return
  e2e_poll 2 attribute_value_windows_at_most "$base" || e2e_keys Escape
  e2e_expect_text "$head"$'\n<task priority="low"/>\n</tasks>\n' "the text after choosing low"
  e2e_quit
}
case_attribute_value_enumeration_light() { attribute_value_enumeration light; }
case_attribute_value_enumeration_dark() { attribute_value_enumeration dark; }

attribute_value_file_reference() {
  local theme=$1 base head='<sch:schema xmlns:sch="http://purl.oclc.org/dsdl/schematron">'
  e2e_file rules.sch '<sch:schema xmlns:sch="http://purl.oclc.org/dsdl/schematron" id="main">
  <sch:pattern id="Pone"/>
  <sch:pattern id="ptwo"/>
</sch:schema>
'
  e2e_file notes.txt 'beside'
  e2e_file main.sch "$head"$'\n<sch:include href=""/>\n</sch:schema>\n'
  e2e_start --theme "$theme" main.sch
  base=$(attribute_value_windows)
  # Into the empty value: the files beside the document, itself left out.
  e2e_keys ctrl+Home Down Home
  e2e_keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
  attribute_value_list "$base" "of file names"
  attribute_value_shows rules.sch "$theme-files"
  # notes.txt, rules.sch: the second.
  e2e_keys Down Return
  e2e_poll 2 attribute_value_windows_at_most "$base" || e2e_keys Escape
  e2e_expect_text "$head"$'\n<sch:include href="rules.sch"/>\n</sch:schema>\n' "the text after choosing a file"
  # After a "#": the identifiers of that file.
  e2e_keys ctrl+Home Down Home
  e2e_keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
  e2e_keys Right Right Right Right Right Right Right Right Right
  e2e_type '#'
  attribute_value_list "$base" "of identifiers after #"
  attribute_value_shows Pone "$theme"
  e2e_keys Return
  e2e_poll 2 attribute_value_windows_at_most "$base" || e2e_keys Escape
  e2e_expect_text "$head"$'\n<sch:include href="rules.sch#Pone"/>\n</sch:schema>\n' "the text after choosing #Pone"
  e2e_quit
}
case_attribute_value_file_reference_light() { attribute_value_file_reference light; }
case_attribute_value_file_reference_dark() { attribute_value_file_reference dark; }
