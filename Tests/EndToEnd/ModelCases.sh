# The Model window beside a document with a grammar: shown by its View key,
# it shows the content model of the element at the caret and follows the
# caret to another element; its toolbar's one button shows the attribute
# rows, which start hidden; light and dark.

readonly E2E_MODEL_XML='<?xml version="1.0"?>
<!DOCTYPE catalog [
<!ELEMENT catalog (shelf+, remark?)>
<!ATTLIST catalog edition CDATA #REQUIRED>
<!ELEMENT shelf (heading, price?)>
<!ELEMENT remark (#PCDATA)>
<!ELEMENT heading (#PCDATA)>
<!ELEMENT price (#PCDATA)>
]>
<catalog edition="1">
<shelf><heading>A</heading></shelf>
</catalog>
'

# e2e_model_words NAME: the words tesseract reads in picture NAME, one a
# line: left, top, width, height, text (window coordinates).
e2e_model_words() {
  # Only the docked windows left of the editor are read: the editor's text
  # beside them would run into their words.
  e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" "${E2E_MODEL_LEFT}x2000+0+0"
}

# e2e_model_shows NAME WORD: picture NAME holds a word that contains WORD
# left of the editor's text, in the docked window; sets WORD_X and WORD_Y
# to its middle.
e2e_model_shows() {
  e2e_picture "$1"
  local x y w h text
  while read -r x y w h text; do
    # Read loosely: the reader glues the tree's lines and marks to a word.
    if [[ ${text,,} == *"${2,,}"* ]] && ((x < E2E_MODEL_LEFT)); then
      WORD_X=$((x + w / 2))
      WORD_Y=$((y + h / 2))
      return 0
    fi
  done < <(e2e_model_words "$1")
  return 1
}

# e2e_model_lacks NAME WORD: the docked window in picture NAME shows no WORD.
e2e_model_lacks() { ! e2e_model_shows "$1" "$2"; }

model_follows_the_caret() {
  e2e_file catalog.xml "$E2E_MODEL_XML"
  e2e_start --theme "$1" catalog.xml
  local WIDTH HEIGHT WORD_X WORD_Y
  e2e_window_size
  # The window docks on the left of the editor, in the window's left quarter.
  E2E_MODEL_LEFT=$((WIDTH / 4))
  # The caret inside the catalog's start tag.
  e2e_goto 10
  e2e_keys Right Right
  e2e_keys ctrl+alt+m
  e2e_poll 15 e2e_model_shows "catalog-$1" catalog ||
    e2e_fail "the Model window did not show the catalog's model (read: $(e2e_model_words "catalog-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  e2e_model_lacks "catalog-$1" edition || e2e_fail "the attribute row shows before it is asked for"
  # The toolbar's one button: at the window's left edge (docked at the
  # main window's), in the band below its caption.
  e2e_click_at 14 97
  e2e_poll 10 e2e_model_shows "attributes-$1" edition ||
    e2e_fail "Show Attributes did not show the catalog's attribute (read: $(e2e_model_words "attributes-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  # The caret into a shelf: its model follows.
  e2e_goto 11
  e2e_keys Right Right
  e2e_poll 15 e2e_model_shows "shelf-$1" heading ||
    e2e_fail "the Model window did not follow the caret to the shelf (read: $(e2e_model_words "shelf-$1" | cut -d' ' -f5 | tr '\n' ' '))"
  e2e_quit
}
case_model_follows_the_caret_light() { model_follows_the_caret light; }
case_model_follows_the_caret_dark() { model_follows_the_caret dark; }
