# Whole documents typed as people type them: line after line with Return,
# never Escape, key by key as X sends them, with the factory settings
# (completion, auto-completion, required attributes and elements added).
# Each document (Tests/Data/Windows/Typing: NAME.head stands in the file,
# NAME.typed is typed below it, the grammars it names beside it) is saved
# and must hold, line for line without the leading whitespace that
# auto-indentation writes, exactly what was typed, and be well-formed.

document_typing_data=$(cd "$(dirname "${BASH_SOURCE[0]}")/../Data/Windows/Typing" && pwd)

# The lines of a file without their leading blanks, and no empty last lines.
document_typing_lines() {
  sed -e 's/\r$//' -e 's/^[ \t]*//' "$1" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# document_typing NAME DELAY
document_typing() {
  local name=$1 E2E_KEY_DELAY=$2 data=$document_typing_data grammar
  for grammar in "$data"/*.xsd "$data"/*.rng; do cp "$grammar" "$E2E_HOME/work/"; done
  e2e_file doc.xml "$(cat "$data/$name.head")"
  e2e_start doc.xml
  e2e_keys ctrl+End Return
  # The lines without the indentation a person leaves to the editor.
  e2e_type "$(sed -e 's/^[ \t]*//' "$data/$name.typed")"
  e2e_keys ctrl+s
  local expected
  expected=$(cat "$data/$name.head" "$data/$name.typed" | document_typing_lines /dev/stdin)
  document_typing_saved() { [[ $(document_typing_lines "$E2E_HOME/work/doc.xml") == "$expected" ]]; }
  e2e_poll 10 document_typing_saved ||
    e2e_fail "the saved $name document at $2 ms a key: $(diff <(printf '%s\n' "$expected") <(document_typing_lines "$E2E_HOME/work/doc.xml"))"
  xmllint --noout "$E2E_HOME/work/doc.xml" 2>"$E2E_CASE_DIR/xmllint.txt" ||
    e2e_fail "the saved $name document is not well-formed: $(head -3 "$E2E_CASE_DIR/xmllint.txt")"
  e2e_quit
}

# DocBook 4.5, XHTML 1.0 and XSLT at both speeds; the other documents at one
# of them each, so that both speeds meet every kind of grammar.
case_document_typing_docbook45_20ms() { document_typing docbook45 20; }
case_document_typing_docbook45_80ms() { document_typing docbook45 80; }
case_document_typing_xhtml_20ms() { document_typing xhtml 20; }
case_document_typing_xhtml_80ms() { document_typing xhtml 80; }
case_document_typing_xslt_20ms() { document_typing xslt 20; }
case_document_typing_xslt_80ms() { document_typing xslt 80; }
case_document_typing_instance_80ms() { document_typing instance 80; }
case_document_typing_schema_20ms() { document_typing schema 20; }
case_document_typing_docbook5_80ms() { document_typing docbook5 80; }
case_document_typing_relaxng_20ms() { document_typing relaxng 20; }
case_document_typing_plain_80ms() { document_typing plain 80; }

# Rows chosen with Enter where a person chooses them, then the keys a person
# types next: each row is typed on a line of its own below NAME.head and
# CONTEXT; the saved line shows the element's template (required attributes
# and children) with the typed keys gone over it.
#   document_typing_chosen NAME CONTEXT [NAME-TYPED ENTER KEYS-AFTER EXPECTED-LINE]...
document_typing_chosen() {
  local theme=light
  if [[ $1 == --theme ]]; then
    theme=$2
    shift 2
  fi
  local name=$1 context=$2 E2E_KEY_DELAY=80 data=$document_typing_data grammar first=1
  shift 2
  for grammar in "$data"/*.xsd "$data"/*.rng; do cp "$grammar" "$E2E_HOME/work/"; done
  e2e_file doc.xml "$(cat "$data/$name.head")"$'\n'"$context"
  e2e_start --theme "$theme" doc.xml
  local expected=() tail
  while (($#)); do
    e2e_keys ctrl+End Return
    e2e_type "$1"
    e2e_keys Return
    # The first template as a person sees it, the caret where it put it.
    if ((first)); then
      e2e_settle
      e2e_picture "template-$theme"
      first=0
    fi
    e2e_type "$2"
    expected+=("$3")
    shift 3
  done
  e2e_keys ctrl+s
  tail=$(printf '%s\n' "${expected[@]}")
  document_typing_chosen_saved() {
    [[ $(document_typing_lines "$E2E_HOME/work/doc.xml" | tail -n ${#expected[@]}) == "$tail" ]]
  }
  e2e_poll 10 document_typing_chosen_saved ||
    e2e_fail "the saved $name rows chosen with Enter: $(diff <(printf '%s\n' "$tail") <(document_typing_lines "$E2E_HOME/work/doc.xml" | tail -n ${#expected[@]}))"
  e2e_quit
}

case_document_typing_chosen_docbook45() {
  document_typing_chosen docbook45 '<article><title>A</title><section><title>S</title><para>' \
    '<ulink' 'u">t</ulink>' '<ulink url="u">t</ulink>' \
    '<xref' 's1"/>' '<xref linkend="s1"/>'
}
case_document_typing_chosen_xslt() {
  document_typing_chosen xslt '<xsl:template match="/">' \
    '<xsl:value-of' '."/>' '<xsl:value-of select="."/>' \
    '<xsl:if' '1">x</xsl:if>' '<xsl:if test="1">x</xsl:if>'
}
document_typing_chosen_xhtml() {
  document_typing_chosen --theme "$1" xhtml '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>T</title></head><body><p>' \
    '<img' 'A" src="a.png"/>' '<img alt="A" src="a.png"/>' \
    '<img' 'B" class="c" src="b.png"/>' '<img alt="B" class="c" src="b.png"/>'
}
case_document_typing_chosen_xhtml_light() { document_typing_chosen_xhtml light; }
case_document_typing_chosen_xhtml_dark() { document_typing_chosen_xhtml dark; }

# Editing as people edit, in each kind of document: moving with End, Home
# and arrows past what the editor wrote and typing on, wrapping words that
# are there already in start and end tags, a line added or deleted below and
# then the end tag typed above, Backspace corrections in a tag, and undo and
# redo after it all. CONTEXT stands below NAME.head in the file; each STEP is
# "type:TEXT" (a line feed is Return), "keys:KEY..." (as xdotool names
# them) or "picture:NAME". The saved file holds, line for line without the
# leading whitespace auto-indentation writes, NAME.head and EXPECTED, and is
# well-formed.
#   document_editing [--theme THEME] NAME CONTEXT EXPECTED STEP...
document_editing() {
  local theme=light
  if [[ $1 == --theme ]]; then
    theme=$2
    shift 2
  fi
  local name=$1 context=$2 expected=$3 E2E_KEY_DELAY=40 data=$document_typing_data grammar step keys
  shift 3
  for grammar in "$data"/*.xsd "$data"/*.rng; do cp "$grammar" "$E2E_HOME/work/"; done
  e2e_file doc.xml "$(cat "$data/$name.head")"$'\n'"$context"
  e2e_start --theme "$theme" doc.xml
  for step; do
    case $step in
    type:*) e2e_type "${step#type:}" ;;
    keys:*)
      read -ra keys <<<"${step#keys:}"
      e2e_keys "${keys[@]}"
      ;;
    picture:*)
      e2e_settle
      e2e_picture "${step#picture:}-$theme"
      ;;
    *) e2e_fail "no such step: $step" ;;
    esac
  done
  # What the keys did, taken back and done again.
  e2e_keys ctrl+z ctrl+y ctrl+s
  local want
  want=$(printf '%s\n%s\n' "$(cat "$data/$name.head")" "$expected" | document_typing_lines /dev/stdin)
  document_editing_saved() { [[ $(document_typing_lines "$E2E_HOME/work/doc.xml") == "$want" ]]; }
  e2e_poll 10 document_editing_saved ||
    e2e_fail "the saved $name document: $(diff <(printf '%s\n' "$want") <(document_typing_lines "$E2E_HOME/work/doc.xml"))"
  xmllint --noout "$E2E_HOME/work/doc.xml" 2>"$E2E_CASE_DIR/xmllint.txt" ||
    e2e_fail "the saved $name document is not well-formed: $(head -3 "$E2E_CASE_DIR/xmllint.txt")"
  e2e_quit
}

document_editing_docbook45_context='<article>
<title>A</title>
<section>
<title>S</title>
<para>
paragraph.
</para>

</section>
<section>
<title>T</title>
<para>Last.</para>
</section>
</article>'

# End past the end tag written for the parent, and the parent's end tag
# typed by hand after more content.
case_document_editing_docbook45_end() {
  document_editing docbook45 "$document_editing_docbook45_context" "${document_editing_docbook45_context/$'</para>\n\n'/$'</para>\n<para><emphasis>stress</emphasis> and more.</para>\n'}" \
    'keys:ctrl+Home Down Down Down Down Down Down Down Down Down' 'type:<para><emphasis></emphasis>' \
    "keys:$(printf 'Left %.0s' {1..11})" 'type:stress' 'keys:End' 'type: and more.</para>'
}
# A word that is there wrapped: Home, the start tag (a slip taken back with
# Backspace), End, the end tag.
case_document_editing_docbook45_wrap() {
  document_editing docbook45 "$document_editing_docbook45_context" "${document_editing_docbook45_context/paragraph./<emphasis>paragraph.</emphasis>}" \
    'keys:ctrl+Home Down Down Down Down Down Down Down Home' 'type:<emphz' 'keys:BackSpace' 'type:asis>' 'keys:End' \
    'type:</emphasis>'
}
# A start tag typed, a line added in the next section, and the end tag
# typed back above it.
case_document_editing_docbook45_below() {
  document_editing docbook45 "$document_editing_docbook45_context" "$(printf '%s\n' "${document_editing_docbook45_context/$'</para>\n\n'/$'</para>\n<para>Text</para>\n'}" | sed -e 's|^<para>Last.</para>$|&\n<para>More.</para>|')" \
    'keys:ctrl+Home Down Down Down Down Down Down Down Down Down' 'type:<para>' 'keys:ctrl+End Up Home' \
    $'type:<para>More.</para>\n' 'keys:ctrl+Home Down Down Down Down Down Down Down Down Down End Left Left Left Left Left Left Left' \
    'type:Text</para>'
}

document_editing_xhtml_context='<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<title>T</title>
</head>
<body>
<h1>more</h1>

</body>
</html>'
document_editing_xhtml_wrap() {
  document_editing --theme "$1" xhtml "$document_editing_xhtml_context" "${document_editing_xhtml_context/more/<strong>more</strong>}" \
    'keys:ctrl+Home Down Down Down Down Down Down Down Home Right Right Right Right' 'type:<strong>' 'picture:wrapped' \
    "keys:$(printf 'Right %.0s' {1..13})" 'type:</strong>' 'picture:closed'
}
case_document_editing_xhtml_wrap_light() { document_editing_xhtml_wrap light; }
case_document_editing_xhtml_wrap_dark() { document_editing_xhtml_wrap dark; }
case_document_editing_xhtml_end() {
  document_editing xhtml "$document_editing_xhtml_context" "${document_editing_xhtml_context/$'</h1>\n\n'/$'</h1>\n<p>a <em>x</em> c</p>\n'}" \
    'keys:ctrl+Home Down Down Down Down Down Down Down Down' 'type:<p>a <em></em>' 'keys:Left Left Left Left Left' \
    'type:x' 'keys:End' 'type: c</p>'
}

# A literal result element in a template, End past the written end tags.
case_document_editing_xslt_end() {
  local context='<xsl:template match="/">
<out>
</out>
</xsl:template>
</xsl:stylesheet>'
  document_editing xslt "$context" "${context/<out>/$'<out>\n<b>a <i>x</i> c</b>'}" \
    'keys:ctrl+Home Down Down Down End Return' 'type:<b>a <i></i>' 'keys:Left Left Left Left' 'type:x' 'keys:End' \
    'type: c</b>'
}

# An annotation's end tags written; the inner one typed over, the outer one
# after End.
case_document_editing_schema_end() {
  local context='<xs:element name="a" type="xs:string"/>

</xs:schema>'
  document_editing schema "$context" "${context/$'\n\n'/$'\n<xs:annotation><xs:documentation>Doc</xs:documentation></xs:annotation>\n'}" \
    'keys:ctrl+Home Down Down Down' 'type:<xs:annotation><xs:documentation></xs:documentation>' \
    "keys:$(printf 'Left %.0s' {1..19})" 'type:Doc' 'keys:End' 'type:</xs:annotation>'
}

# An element typed, a line deleted below, and its end tag typed above.
case_document_editing_plain_below() {
  local context='<catalog>
<book id="b1">
<title>One</title>
</book>
<book id="b2">
<title>Two</title>
<year>2002</year>
</book>
</catalog>'
  document_editing plain "$context" "$(printf '%s\n' "$context" | sed -e 's|^<title>One</title>$|&\n<author>Ann</author>|' -e '/^<title>Two<\/title>$/d')" \
    'keys:ctrl+Home Down Down Down End Return' 'type:<author>' \
    "keys:ctrl+End Up Up Up Home shift+Down BackSpace" \
    "keys:ctrl+Home Down Down Down Down End $(printf 'Left %.0s' {1..9})" 'type:Ann</author>'
}

# Text on a line of its own wrapped in an element of the grammar.
case_document_editing_relaxng_wrap() {
  local context='<note id="n1">
<head>First</head>
Two
</note>
</notes>'
  document_editing relaxng "$context" "${context/Two/<line>Two</line>}" \
    'keys:ctrl+Home Down Down Down Down Down Home' 'type:<line>' 'keys:End' 'type:</line>'
}

# A word wrapped with arrows, in a paragraph of a namespaced document.
case_document_editing_docbook5_wrap() {
  local context='<info>
<title>Notes</title>
</info>
<para>One.</para>
</article>'
  document_editing docbook5 "$context" "${context/One./<emphasis>One.</emphasis>}" \
    'keys:ctrl+Home Down Down Down Down Down Down Home Right Right Right Right Right Right' 'type:<emphasis>' \
    "keys:$(printf 'Right %.0s' {1..15})" 'type:</emphasis>'
}

# An instance of a schema: End past the end tag written for an element
# inside a note, then the note's content on.
case_document_editing_instance_end() {
  local context='<customer id="c1">
<name>Ann</name>
<city>Oslo</city>
</customer>

</order>'
  document_editing instance "$context" "${context/$'</customer>\n\n'/$'</customer>\n<note>a <b>x</b> c</note>\n'}" \
    'keys:ctrl+Home Down Down Down Down Down Down' 'type:<note>a <b></b>' 'keys:Left Left Left Left' 'type:x' \
    'keys:End' 'type: c</note>'
}
