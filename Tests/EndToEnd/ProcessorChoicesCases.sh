# The Validate toolbar button in the program: for a document bound to a DTD
# it shows the name of the XML processor the user chose and drops down the
# processors that could validate it; choosing another one changes the
# button's caption and is kept in the preferences.

# e2e_toolbar_arrow NAME COLOUR: sets ARROW_X and ARROW_Y to a point of the
# drop-down arrow (drawn in COLOUR) in the toolbar band (below the menu bar)
# of picture NAME: the only run of six or more pixels of COLOUR on one row,
# since captions in the same ink have no stroke that wide (the Validate
# button's arrow is the only one while Run XSLT Transformation lists
# nothing).
e2e_toolbar_arrow() {
  e2e_picture "$1"
  local found
  found=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop 1280x36+0+22 +repage txt:- 2>/dev/null |
    awk -F'[,: ]+' -v ink="$2" 'tolower($0) ~ tolower(ink) { print $2, $1 }' | sort -n -k1,1 -k2,2 |
    awk '{ if ($1 == row && $2 == last + 1) { run++ } else { run = 1; start = $2 }
           row = $1; last = $2
           if (run >= 6 && !done) { x = start + 3; y = row + 22; done = 1 } }
         END { if (done) print x, y }')
  [[ -n $found ]] || return 1
  read -r ARROW_X ARROW_Y <<<"$found"
}

# e2e_toolbar_band NAME: a picture of the toolbar band alone, for comparing.
e2e_toolbar_band() {
  e2e_picture "$1"
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop 1280x36+0+22 +repage \
    "$E2E_CASE_DIR/band-$1.png"
}

e2e_processor_choice() {
  local theme=$1 ink=$2
  e2e_file note.dtd '<!ELEMENT note (to, body)>
<!ELEMENT to (#PCDATA)>
<!ELEMENT body (#PCDATA)>
'
  e2e_file note.xml '<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE note SYSTEM "note.dtd">
<note>
  <to>Ann</to>
  <body>Hi</body>
</note>
'
  e2e_start --theme "$theme" note.xml
  # The button shows the shipped choice, libxml2's processor, with the two
  # processors of XML documents to choose from: its arrow is there.
  e2e_poll 10 e2e_toolbar_arrow "before-$theme" "$ink" ||
    e2e_fail "the Validate button shows no drop-down arrow (see $E2E_PICTURES/EndToEnd-$E2E_CASE-before-$theme.png)"
  e2e_toolbar_band "before-$theme"
  # It reads as the library a person knows, not as the name the preferences
  # keep for it ("MSXML").
  e2e_read "$E2E_CASE_DIR/band-before-$theme.png" 1280x36+0+0 >"$E2E_CASE_DIR/band-before-$theme.txt"
  if ! grep -q "libxml2" "$E2E_CASE_DIR/band-before-$theme.txt" || grep -q "MSXML" "$E2E_CASE_DIR/band-before-$theme.txt"; then
    e2e_fail "the toolbar does not read libxml2 (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/band-before-$theme.txt"); see $E2E_PICTURES/EndToEnd-$E2E_CASE-before-$theme.png)"
  fi
  e2e_click_at "$ARROW_X" "$ARROW_Y"
  e2e_settle
  # The whole screen: the drop-down is a window of its own.
  mkdir -p "$E2E_PICTURES"
  import -window root "$E2E_PICTURES/EndToEnd-$E2E_CASE-open-$theme.png" 2>/dev/null ||
    printf 'no picture open-%s\n' "$theme" >&2
  # The second entry is Xerces.
  e2e_keys Down Down Return
  e2e_settle
  e2e_toolbar_band "after-$theme"
  # The caption changed: the toolbar looks otherwise than before.
  if compare -metric AE "$E2E_CASE_DIR/band-before-$theme.png" "$E2E_CASE_DIR/band-after-$theme.png" \
    null: 2>/dev/null; then
    e2e_fail "the Validate button looks the same after choosing another processor"
  fi
  e2e_quit
  grep -q '<xml_processor>Xerces</xml_processor>' "$E2E_HOME/data/Tarnwick 22/Settings/Preferences.xml" ||
    e2e_fail "the chosen processor was not kept as the XML processor choice"
}

case_processor_choice_of_the_validate_button() { e2e_processor_choice light '#4A4A4A'; }
case_processor_choice_of_the_validate_button_dark() { e2e_processor_choice dark '#CFCFCF'; }
