# Generating sample XML from a schema, from the menu as a person does it:
# the dialog offers the root and the options with a preview, Return presses
# OK, which opens the sample as a new document, saved with Ctrl+S, and valid.

sample_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }
sample_dialog_up() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }

# sample_ok_and_save SCHEMA NAME: OK in the sample dialog opened on SCHEMA;
# the sample comes to the front and Ctrl+S saves it as the work folder's NAME.
sample_ok_and_save() {
  e2e_keys Return
  e2e_poll 10 eval '! sample_dialog_up' || e2e_fail "OK did not close the dialog"
  e2e_poll 20 eval "! sample_caption_is '$1 - Tarnwick'" || e2e_fail "no sample document came to the front"
  e2e_focus
  e2e_keys ctrl+s
  e2e_poll 10 sample_dialog_up || e2e_fail "Ctrl+S showed no save dialog"
  sleep 0.5
  e2e_keys ctrl+a
  e2e_type "$E2E_HOME/work/$2"
  e2e_keys Return
  e2e_poll 10 eval '! sample_dialog_up' || e2e_fail "the save dialog stayed"
  e2e_focus
  e2e_poll 10 test -f "$E2E_HOME/work/$2" || e2e_fail "$2 was not written"
}

sample_xml_from_xml_schema() {
  e2e_file order.xsd '<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="Postcode">
    <xs:restriction base="xs:string"><xs:pattern value="[A-Z]{2}[0-9]{1,2} [0-9][A-Z]{2}"/></xs:restriction>
  </xs:simpleType>
  <xs:element name="order">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="postcode" type="Postcode"/>
        <xs:element name="placed" type="xs:date"/>
        <xs:element name="note" type="xs:string" minOccurs="0"/>
      </xs:sequence>
      <xs:attribute name="id" type="xs:ID" use="required"/>
    </xs:complexType>
  </xs:element>
</xs:schema>'
  e2e_start --theme "$1" order.xsd
  # Schema menu, "Generate Sample XML from XML Schema".
  e2e_keys alt+c
  sleep 0.5
  e2e_keys n
  e2e_poll 20 sample_dialog_up || e2e_fail "the command showed no dialog"
  # Optional elements on by a click on the check box, then the preview after
  # its pause; Return then takes the default button though a check box has
  # the focus.
  sleep 1
  e2e_box_up || e2e_fail "the dialog went"
  (E2E_WINDOW=root && e2e_picture generate-sample-xml-options)
  local x y w h text clicked=
  while read -r x y w h text; do
    if [[ $text == elements ]]; then
      xdotool mousemove "$((x + w / 2))" "$((y + h / 2))" click 1 || e2e_fail "xdotool could not click"
      clicked=1
      break
    fi
  done < <(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-generate-sample-xml-options.png" "$(e2e_window_box "$E2E_BOX")")
  [[ -n $clicked ]] || e2e_fail "the dialog shows no \"Add optional elements\""
  sleep 1.5
  (E2E_WINDOW=root && e2e_picture generate-sample-xml)
  sample_ok_and_save order.xsd sample.xml
  grep -q '<postcode>[A-Z][A-Z][0-9]' "$E2E_HOME/work/sample.xml" ||
    e2e_fail "the sample holds no postcode: $(cat "$E2E_HOME/work/sample.xml")"
  grep -q '<note>' "$E2E_HOME/work/sample.xml" ||
    e2e_fail "the optional element asked for is missing: $(cat "$E2E_HOME/work/sample.xml")"
  # Saved beside its schema, the sample names it relative to itself.
  grep -q 'noNamespaceSchemaLocation="order.xsd"' "$E2E_HOME/work/sample.xml" ||
    e2e_fail "the saved sample does not name its schema relative to itself: $(cat "$E2E_HOME/work/sample.xml")"
  local verdict
  verdict=$(xmllint --noout --schema "$E2E_HOME/work/order.xsd" "$E2E_HOME/work/sample.xml" 2>&1) ||
    e2e_fail "the saved sample does not validate: $verdict
$(cat "$E2E_HOME/work/sample.xml")"
  e2e_quit
}
case_sample_xml_from_xml_schema_validates_light() { sample_xml_from_xml_schema light; }
case_sample_xml_from_xml_schema_validates_dark() { sample_xml_from_xml_schema dark; }

# A pattern whose only values are two thousand million characters long: the
# schema reader once compiled it into one instruction per character and the
# process grew until the kernel ended it. Now the dialog opens, the preview
# and the new document say the value cannot be made, the other values are
# there, and the program stays small and answers.
sample_rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_PID/status"; }

case_sample_xml_huge_pattern_says_it_cannot() {
  e2e_file huge.xsd '<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="Endless">
    <xs:restriction base="xs:string"><xs:pattern value="x{2147483647}"/></xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="Small">
    <xs:restriction base="xs:byte"><xs:minExclusive value="5"/></xs:restriction>
  </xs:simpleType>
  <xs:element name="doc">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="endless" type="Endless"/>
        <xs:element name="small" type="Small"/>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>'
  e2e_start huge.xsd
  e2e_keys alt+c
  sleep 0.5
  e2e_keys n
  e2e_poll 20 sample_dialog_up || e2e_fail "the command showed no dialog"
  e2e_is_running || e2e_fail "the program ended while the dialog built the grammar"
  sleep 1
  e2e_keys Return
  e2e_poll 10 eval '! sample_dialog_up' || e2e_fail "OK did not close the dialog"
  e2e_poll 20 eval '! sample_caption_is "huge.xsd - Tarnwick"' || e2e_fail "no sample document came to the front"
  e2e_focus
  e2e_text
  [[ $E2E_TEXT == *'<endless>CANNOT GENERATE SAMPLE VALUE: The value would be longer than 10000 characters.</endless>'* ]] ||
    e2e_fail "the sample does not say the value cannot be made: $E2E_TEXT"
  [[ $E2E_TEXT == *'<small>6</small>'* ]] || e2e_fail "the byte above 5 is not 6: $E2E_TEXT"
  local rss
  rss=$(sample_rss_kb)
  ((rss < 1500000)) || e2e_fail "the program holds $rss kB"
  e2e_quit
}

# A schema of two document elements, item and label, named after the second:
# the dialog preselects label, whose content is a QName, and OK's sample
# declares the prefix of that value on label itself, so that it validates.
sample_xml_qname_root() {
  e2e_file label.xsd '<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:cat="urn:example:catalog">
  <xs:element name="item" type="xs:string"/>
  <xs:element name="label">
    <xs:simpleType>
      <xs:restriction base="xs:QName"><xs:enumeration value="cat:entry"/></xs:restriction>
    </xs:simpleType>
  </xs:element>
</xs:schema>'
  e2e_start --theme "$1" label.xsd
  e2e_keys alt+c
  sleep 0.5
  e2e_keys n
  e2e_poll 20 sample_dialog_up || e2e_fail "the command showed no dialog"
  sleep 1.5
  e2e_box_up || e2e_fail "the dialog went"
  (E2E_WINDOW=root && e2e_picture generate-sample-xml-label)
  sample_ok_and_save label.xsd label.xml
  local sample
  sample=$(cat "$E2E_HOME/work/label.xml")
  [[ $sample == *'<label '*'xmlns:cat="urn:example:catalog"'*'>cat:entry</label>'* ]] ||
    e2e_fail "the preselected root is not label, or its QName's prefix is not declared on it: $sample"
  local verdict
  verdict=$(xmllint --noout --schema "$E2E_HOME/work/label.xsd" "$E2E_HOME/work/label.xml" 2>&1) ||
    e2e_fail "the saved sample does not validate: $verdict
$sample"
  e2e_quit
}
case_sample_xml_qname_root_declares_its_prefix_light() { sample_xml_qname_root light; }
case_sample_xml_qname_root_declares_its_prefix_dark() { sample_xml_qname_root dark; }
