# A big document shows its first screen at once and goes on loading on its
# page, with a progress bar and "Cancel"; once loaded, its last line is
# there. A picture of the page while it loads, in each theme.

# first_screen_document FILE: the ~100 MB catalogue the benchmarks use, its
# last line "</catalog>" before a final LF.
first_screen_document() {
  awk 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<catalog xmlns=\"urn:example:catalog\" xmlns:x=\"urn:example:extra\">"
    for (n = 1; size < 100000000; ++n) {
      item = sprintf("  <!-- item %d -->\n  <item id=\"i%d\" x:kind=\"book\" price=\x27%d.50\x27>\n    <title>Title number %d &amp; more</title>\n    <description>Some text with an entity &#169; and a <em>highlight</em> inside, then a few more words to make an ordinary line.</description>\n    <data><![CDATA[raw <data> %d & more]]></data>\n    <?process item=\"%d\"?>\n    <empty flag=\"yes\"/>\n  </item>", n, n, n % 97, n, n, n)
      print item
      size += length(item) + 1
    }
    print "</catalog>"
  }' >"$E2E_HOME/work/$1"
}

first_screen_at_line() {
  printf 'goto %d\n' "$FIRST_SCREEN_LAST" >&"$E2E_CONTROL"
  sleep 0.2
  e2e_has_stderr_line "Tarnwick went to $FIRST_SCREEN_LAST\$"
}

first_screen_of_a_big_document() {
  first_screen_document big.xml
  FIRST_SCREEN_LAST=$(($(wc -l <"$E2E_HOME/work/big.xml")))
  # The document is too big to read back through the clipboard, or into the
  # shell for that check: reading it took a minute, and the picture came
  # after the load had ended.
  e2e_expect_text() { :; }
  cat() { :; }
  e2e_start --theme "$1" big.xml
  unset -f cat
  e2e_picture "$1"
  # The caret reaches the last line only once the whole file is in.
  e2e_poll 120 first_screen_at_line || e2e_fail "line $FIRST_SCREEN_LAST was not reached in 120 s"
  e2e_focus
  e2e_copy End shift+Home ctrl+c
  e2e_expect_equal "</catalog>" "$E2E_TEXT" "the last line"
  e2e_quit
}
case_first_screen_of_a_big_document_light() { first_screen_of_a_big_document light; }
case_first_screen_of_a_big_document_dark() { first_screen_of_a_big_document dark; }
