# Markup typed by hand, key by key as X sends it, with completion and
# auto-completion as they come (the factory settings): whatever the list
# offers and the editor writes ahead, the saved file holds exactly what was
# typed. One start per kind of document and key speed; each text goes on a
# line of its own and the saved file is read once.

# The texts, one a line: empty and self-closing elements, an end tag typed
# where the editor wrote it already, an element whose grammar writes a
# required child, attributes, a comment, a CDATA section, a processing
# instruction and names the grammar does not know.
markup_typing_texts() {
  printf '%s\n' '<br/>' '<b>x</b>' '<title>T</title>' '<section><title>S</title></section>' \
    '<a href="x">y</a>' '<emphasis role="strong">e</emphasis>' '<!-- c -->' '<![CDATA[d]]>' '<?pi x?>' \
    '<zork/>' 'a<br/>b<b>x</b>' "<$1>p<br/>q</$1>"
}

# markup_typing KIND DELAY: KIND is xhtml (XHTML 1.0 Strict, its DTD from
# w3c-sgml-lib through the system catalog), docbook (DocBook 4.5 from
# docbook-xml) or plain (no grammar but what the document teaches).
markup_typing() {
  local kind=$1 E2E_KEY_DELAY=$2 head tail paragraph
  case $kind in
  xhtml)
    head='<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head><title>T</title></head>
<body><div>'
    tail='</div></body>
</html>'
    paragraph=p
    ;;
  docbook)
    # In a section after its title: paragraphs, bridgeheads and sections
    # (whose title the grammar requires) may follow.
    head='<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE article PUBLIC "-//OASIS//DTD DocBook XML V4.5//EN" "http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd">
<article>
<title>A</title>
<section><title>S</title>'
    tail='</section>
</article>'
    paragraph=para
    ;;
  plain)
    head='<?xml version="1.0" encoding="UTF-8"?>
<root>
<part>'
    tail='</part>
</root>'
    paragraph=para
    ;;
  esac
  local texts=() text empty=$'\n'
  mapfile -t texts < <(markup_typing_texts "$paragraph")
  for text in "${texts[@]}"; do empty+=$'\n'; done
  e2e_file doc.xml "$head$empty$tail"$'\n'
  e2e_start doc.xml
  # The first empty line; from there the keys go down a line each time, in
  # the order X sends them.
  e2e_goto $(($(grep -c '' <<<"$head") + 1))
  e2e_keys End
  for text in "${texts[@]}"; do
    e2e_type "$text"
    # A list the last key opened is closed as a person would.
    e2e_keys Escape Down End
  done
  e2e_keys ctrl+s
  local expected
  expected=$head$'\n'$(printf '%s\n' "${texts[@]}")$'\n'$tail
  markup_typing_saved() { [[ $(cat "$E2E_HOME/work/doc.xml") == "$expected" ]]; }
  e2e_poll 10 markup_typing_saved ||
    e2e_fail "the saved $kind document at $2 ms a key: $(diff <(printf '%s\n' "$expected") "$E2E_HOME/work/doc.xml")"
  e2e_quit
}
case_markup_typing_xhtml_80ms() { markup_typing xhtml 80; }
case_markup_typing_xhtml_20ms() { markup_typing xhtml 20; }
case_markup_typing_docbook_80ms() { markup_typing docbook 80; }
case_markup_typing_docbook_20ms() { markup_typing docbook 20; }
case_markup_typing_plain_80ms() { markup_typing plain 80; }
case_markup_typing_plain_20ms() { markup_typing plain 20; }
