# Documents inside ZIP archives, opened by their "zip:" address or from the
# Archive window: edited and saved back into the archive, which other tools
# then read as whole.

# archive_make_docx: book.docx in the work folder, as a word processor's
# document is laid out, with a picture that must come back byte for byte.
archive_make_docx() {
  local src="$E2E_HOME/docx"
  mkdir -p "$src/word/media" "$src/_rels"
  printf '<?xml version="1.0"?>\n<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>\n' \
    >"$src/[Content_Types].xml"
  printf '<?xml version="1.0"?>\n<Relationships/>\n' >"$src/_rels/.rels"
  printf '<w:document xmlns:w="urn:w">\n<w:body>original</w:body>\n</w:document>\n' >"$src/word/document.xml"
  head -c 30000 /dev/urandom >"$src/word/media/image1.png"
  (cd "$src" && zip -q -r -X "$E2E_HOME/work/book.docx" '[Content_Types].xml' _rels word) ||
    e2e_fail "zip could not make book.docx"
}

archive_entry_is() {
  [[ $(unzip -p "$E2E_HOME/work/book.docx" word/document.xml 2>/dev/null) == "$1" ]]
}

# The entry opens coloured; an edit saved with Ctrl+S is in the archive, the
# other entries as they were and the archive whole by unzip's own test.
archive_entry_edited_and_saved() {
  archive_make_docx
  local url="zip:file://$E2E_HOME/work/book.docx/word/document.xml"
  e2e_start --theme "$1" "$url"
  e2e_click
  e2e_expect_text "$(cat "$E2E_HOME/docx/word/document.xml"; printf .)" "the entry's text after the start" strip
  e2e_keys ctrl+Home
  e2e_settle
  e2e_picture opened
  e2e_keys ctrl+Home Down End Left Left Left Left Left Left Left Left Left
  e2e_type ' edited'
  e2e_keys ctrl+s
  local edited=$'<w:document xmlns:w="urn:w">\n<w:body>original edited</w:body>\n</w:document>'
  e2e_poll 10 archive_entry_is "$edited" ||
    e2e_fail "the archive holds $(e2e_show "$(unzip -p "$E2E_HOME/work/book.docx" word/document.xml 2>&1)") after Ctrl+S"
  e2e_settle
  e2e_picture saved
  unzip -tq "$E2E_HOME/work/book.docx" >"$E2E_CASE_DIR/unzip-t.txt" 2>&1 ||
    e2e_fail "unzip -t finds faults: $(cat "$E2E_CASE_DIR/unzip-t.txt")"
  local entry
  for entry in '[Content_Types].xml' _rels/.rels word/media/image1.png; do
    # unzip reads "[" as the start of a wildcard class.
    cmp -s <(unzip -p "$E2E_HOME/work/book.docx" "${entry//[/\\[}") "$E2E_HOME/docx/$entry" ||
      e2e_fail "$entry changed in the archive"
  done
  e2e_quit
}
case_archive_entry_edited_and_saved_light() { archive_entry_edited_and_saved light; }
case_archive_entry_edited_and_saved_dark() { archive_entry_edited_and_saved dark; }

# An archive named to the program shows its tree in the Archive window; keys
# walk it to word/document.xml (folders first, then files), Enter opens the
# entry in a tab, and an edit saved with Ctrl+S is in the archive, which
# unzip then finds whole.
archive_window_opens_an_entry() {
  archive_make_docx
  E2E_START_FOLDER=book.docx e2e_start --theme "$1"
  e2e_settle
  e2e_picture archive
  # From the root to _rels, word; into word, its folder media, then
  # document.xml.
  e2e_keys Home Down Down Right
  e2e_settle
  e2e_keys Right Down
  e2e_settle
  e2e_picture archive-walked
  e2e_keys Return
  e2e_expect_text "$(cat "$E2E_HOME/docx/word/document.xml"; printf .)" "the entry opened from the Archive window" strip
  e2e_keys ctrl+Home Down End Left Left Left Left Left Left Left Left Left
  e2e_type ' edited'
  e2e_keys ctrl+s
  local edited=$'<w:document xmlns:w="urn:w">\n<w:body>original edited</w:body>\n</w:document>'
  e2e_poll 10 archive_entry_is "$edited" ||
    e2e_fail "the archive holds $(e2e_show "$(unzip -p "$E2E_HOME/work/book.docx" word/document.xml 2>&1)") after Ctrl+S"
  e2e_settle
  e2e_picture archive-saved
  e2e_quit
  unzip -tq "$E2E_HOME/work/book.docx" >"$E2E_CASE_DIR/unzip-t.txt" 2>&1 ||
    e2e_fail "unzip -t finds faults: $(cat "$E2E_CASE_DIR/unzip-t.txt")"
  cmp -s <(unzip -p "$E2E_HOME/work/book.docx" word/media/image1.png) "$E2E_HOME/docx/word/media/image1.png" ||
    e2e_fail "the picture changed in the archive"
}
case_archive_window_opens_an_entry_light() { archive_window_opens_an_entry light; }
case_archive_window_opens_an_entry_dark() { archive_window_opens_an_entry dark; }

# The "visible" mark of the Archive window in the layout the program wrote,
# empty when the layout does not name the window.
archive_window_visible_mark() {
  local layout
  layout=$(find "$E2E_HOME/data" -name Windows.xml | head -n 1)
  [[ -n $layout ]] || e2e_fail "no Windows.xml written"
  cp "$layout" "$E2E_CASE_DIR/Windows.xml"
  xmllint --xpath 'string(//*[@window_id="{9E0889A6-F814-48DA-976D-B041150AA397}"]/@visible)' "$layout" 2>/dev/null
}

# Nothing of an archive is remembered between runs: an Archive window that
# was showing at the close does not come back, empty, at the next start.
archive_window_not_restored_empty() {
  archive_make_docx
  E2E_START_FOLDER=book.docx e2e_start --theme "$1"
  e2e_settle
  e2e_quit
  [[ $(archive_window_visible_mark) != true ]] || e2e_fail "the layout keeps the Archive window visible"
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start --theme "$1"
  e2e_settle
  e2e_picture second-start
  e2e_quit
  [[ $(archive_window_visible_mark) != true ]] || e2e_fail "the second run keeps the Archive window visible"
}
case_archive_window_not_restored_empty_light() { archive_window_not_restored_empty light; }
case_archive_window_not_restored_empty_dark() { archive_window_not_restored_empty dark; }

# Three archives named to the program, the last one damaged: the message
# names the damaged file, and the Archive window keeps showing the good
# archive opened before it.
case_archive_three_named_one_damaged() {
  mkdir -p "$E2E_HOME/work"
  python3 - "$E2E_HOME/work" <<'PY' || e2e_fail "the archives could not be made"
import sys, zipfile
folder = sys.argv[1]
for name, entry in (("first.zip", "alpha.xml"), ("second.zip", "omega.xml")):
    with zipfile.ZipFile(f"{folder}/{name}", "w") as z:
        z.writestr(entry, "<a/>")
data = open(f"{folder}/second.zip", "rb").read()
open(f"{folder}/damaged.zip", "wb").write(data[:30])
PY
  # The message may be up before the main window is found.
  E2E_START_MAY_ASK=1 e2e_start "file://$E2E_HOME/work/first.zip" "file://$E2E_HOME/work/second.zip" \
    "file://$E2E_HOME/work/damaged.zip"
  e2e_poll 15 e2e_box_up || e2e_fail "no message said that damaged.zip cannot be read"
  e2e_read_box damaged
  [[ $E2E_BOX_TEXT == *damaged.zip* ]] || e2e_fail "the message does not name damaged.zip: $(e2e_show "$E2E_BOX_TEXT")"
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" || e2e_fail "the message did not take the focus"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the message stayed after Return"
  e2e_focus
  e2e_settle
  e2e_picture archive
  local WIDTH HEIGHT
  e2e_window_size
  e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-archive.png" "${WIDTH}x${HEIGHT}+0+0" >"$E2E_CASE_DIR/archive.txt"
  grep -q omega "$E2E_CASE_DIR/archive.txt" ||
    e2e_fail "the Archive window does not show second.zip (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/archive.txt"))"
  e2e_quit
}
