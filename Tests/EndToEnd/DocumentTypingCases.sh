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
