# XPath completion as a person meets it: in the select attribute of a
# stylesheet whose XSLT scenario names an XML document, typing opens a list
# of axes, functions and the names of the children of the template's
# context in that document; choosing a function leaves its "#" placeholder
# selected, so the next key types over it. Keys come from the X server.

# The list's box on the screen: the program's visible window that came after
# the list opened, widened a little so that its rows are read whole.
xpath_completion_list_box() {
  local before=$1 w geometry
  for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    grep -qx "$w" <<<"$before" && continue
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == *Annotation* ]] && continue
    geometry=$(xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
      /Width:/ { w = $2 } /Height:/ { h = $2 } END { printf "%dx%d+%d+%d", w + 40, h + 8, x - 4, y - 4 }')
    echo "$geometry"
    return
  done
}

xpath_completion_select() {
  local theme=$1 base
  e2e_file books.xml '<library><book id="1"><author>A</author><title>T</title></book></library>
'
  e2e_file books.xsl '<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="library"><xsl:value-of select=""/></xsl:template>
</xsl:stylesheet>
'
  # The scenarios belong to the default project.
  local project="$E2E_HOME/data/Tarnwick 22/Project"
  mkdir -p "$project"
  cat >"$project/Scenarios.xml" <<SCENARIOS
<?xml version="1.0" encoding="UTF-8"?>
<scenarios xmlns="http://tarnwick.example/settings/Scenarios" version="1">
	<xslt_x_xml_scenarios><xslt_x_xml_scenario><xslt_url>file://$E2E_HOME/work/books.xsl</xslt_url><xml_url>file://$E2E_HOME/work/books.xml</xml_url><parameters/><save_output/><save_output_url/><open_output_in_browser/><open_output_in_editor/><open_output_in_output_view/></xslt_x_xml_scenario></xslt_x_xml_scenarios>
	<xml_x_xslt_scenarios><xml_x_xslt_scenario><xslt_url>file://$E2E_HOME/work/books.xsl</xslt_url><xml_url>file://$E2E_HOME/work/books.xml</xml_url><parameters/><save_output/><save_output_url/><open_output_in_browser/><open_output_in_editor/><open_output_in_output_view/></xml_x_xslt_scenario></xml_x_xslt_scenarios>
</scenarios>
SCENARIOS
  e2e_start --theme "$theme" books.xsl
  sleep 2
  base=$(completion_windows)
  local before
  before=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null)
  # Into the empty select value: line 2, before the closing quote.
  e2e_keys ctrl+Home Down Home
  local i
  for ((i = 0; i < 52; ++i)); do e2e_keys Right; done
  e2e_type 'b'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no completion list after typing in select"
  # The first requests may start the Java host and show the list without
  # the document's names (typing never waits for them); they come with a
  # later key.
  local try
  for ((try = 0; try < 10; ++try)); do
    sleep 2
    e2e_keys BackSpace
    e2e_type 'b'
    # The selected row's colours defeat reading; the second row is chosen.
    e2e_keys Down
    e2e_settle
    E2E_WINDOW_SAVED=$E2E_WINDOW
    E2E_WINDOW='' e2e_picture "$theme"
    E2E_WINDOW=$E2E_WINDOW_SAVED
    e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$theme.png" "$(xpath_completion_list_box "$before")" \
      >"$E2E_CASE_DIR/screen.txt" || true
    grep -q "book" "$E2E_CASE_DIR/screen.txt" && break
  done
  grep -q "book" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "the list shows no element name of books.xml: $(cat "$E2E_CASE_DIR/screen.txt")"
  grep -q "boolean" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "the list shows no function: $(cat "$E2E_CASE_DIR/screen.txt")"
  # Back to an empty prefix: the axes are offered too.
  e2e_keys BackSpace
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no list after BackSpace"
  e2e_settle
  E2E_WINDOW='' e2e_picture "axes-$theme"
  e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-axes-$theme.png" "$(xpath_completion_list_box "$before")" \
    >"$E2E_CASE_DIR/axes.txt" || true
  grep -q "child::" "$E2E_CASE_DIR/axes.txt" || e2e_fail "the list shows no axis: $(cat "$E2E_CASE_DIR/axes.txt")"
  e2e_keys Escape
  # A function with a placeholder: the "#" is selected after Enter, and the
  # next key types over it.
  e2e_type 'count'
  e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no list after count"
  e2e_keys Return
  e2e_settle
  e2e_type 'book'
  e2e_keys Escape
  e2e_expect_text '<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="library"><xsl:value-of select="count(book)"/></xsl:template>
</xsl:stylesheet>
' "the text after count Enter book"
  e2e_quit
}
case_xpath_completion_select_light() { xpath_completion_select light; }
case_xpath_completion_select_dark() { xpath_completion_select dark; }

# Ctrl+Space in the select of an empty-element instruction (<xsl:value-of
# select=""/>) inside a for-each over book inside a template for catalog:
# the list offers book's children in the scenario's document, as it does for
# the same instruction written with an end tag, not catalog's (book); and,
# the stylesheet being XSLT 1.0, nothing of later versions.
xpath_completion_in_an_empty_element() {
  local theme=$1 base before
  e2e_file catalog.xml '<catalog><book><title>T</title><author>A</author><price>1</price></book></catalog>
'
  e2e_file catalog.xsl '<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="catalog"><xsl:for-each select="book">
<xsl:value-of select=""/>
</xsl:for-each></xsl:template>
</xsl:stylesheet>
'
  local project="$E2E_HOME/data/Tarnwick 22/Project"
  mkdir -p "$project"
  cat >"$project/Scenarios.xml" <<SCENARIOS
<?xml version="1.0" encoding="UTF-8"?>
<scenarios xmlns="http://tarnwick.example/settings/Scenarios" version="1">
	<xslt_x_xml_scenarios><xslt_x_xml_scenario><xslt_url>file://$E2E_HOME/work/catalog.xsl</xslt_url><xml_url>file://$E2E_HOME/work/catalog.xml</xml_url><parameters/><save_output/><save_output_url/><open_output_in_browser/><open_output_in_editor/><open_output_in_output_view/></xslt_x_xml_scenario></xslt_x_xml_scenarios>
	<xml_x_xslt_scenarios><xml_x_xslt_scenario><xslt_url>file://$E2E_HOME/work/catalog.xsl</xslt_url><xml_url>file://$E2E_HOME/work/catalog.xml</xml_url><parameters/><save_output/><save_output_url/><open_output_in_browser/><open_output_in_editor/><open_output_in_output_view/></xml_x_xslt_scenario></xml_x_xslt_scenarios>
</scenarios>
SCENARIOS
  e2e_start --theme "$theme" catalog.xsl
  base=$(completion_windows)
  before=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null)
  # Into the empty select value: line 3, before the closing quote.
  e2e_goto 3
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys Home $(e2e_times 22 Right)
  # The first lists may come before the Java host has the document's names
  # (typing never waits for them); a later Ctrl+Space has them.
  local try
  for ((try = 0; try < 10; ++try)); do
    e2e_keys ctrl+space
    e2e_poll "$E2E_WAIT" completion_more_windows_than "$base" || e2e_fail "no completion list after Ctrl+Space"
    # The selected row's colours defeat reading: the third row (author,
    # price, title) is chosen.
    e2e_keys Down Down
    e2e_settle
    E2E_WINDOW_SAVED=$E2E_WINDOW
    E2E_WINDOW='' e2e_picture "$theme"
    E2E_WINDOW=$E2E_WINDOW_SAVED
    e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-$theme.png" "$(xpath_completion_list_box "$before")" \
      >"$E2E_CASE_DIR/screen.txt" || true
    grep -q "price" "$E2E_CASE_DIR/screen.txt" && break
    e2e_keys Escape
    sleep 2
  done
  grep -q "price" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "the list shows no child of book: $(cat "$E2E_CASE_DIR/screen.txt")"
  grep -q "author" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "the list shows no author: $(cat "$E2E_CASE_DIR/screen.txt")"
  ! grep -qw "book" "$E2E_CASE_DIR/screen.txt" ||
    e2e_fail "the list shows catalog's child book: $(cat "$E2E_CASE_DIR/screen.txt")"
  e2e_keys Escape
  # The stylesheet is XSLT 1.0, whose XPath has no arrays: "arr" (array{}
  # and the array functions of XPath 3.1) leaves no list open.
  e2e_type 'arr'
  sleep 2
  completion_windows_at_most "$base" || {
    E2E_WINDOW='' e2e_picture "arr-$theme"
    e2e_fail "the XSLT 1.0 stylesheet was offered names of XPath 3.1 for \"arr\""
  }
  e2e_quit
}
case_xpath_completion_in_an_empty_element_light() { xpath_completion_in_an_empty_element light; }
case_xpath_completion_in_an_empty_element_dark() { xpath_completion_in_an_empty_element dark; }
