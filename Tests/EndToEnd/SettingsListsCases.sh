# The windows and dialogs over the program's lists in the settings, driven
# from the keyboard as a person does: View > Snippets inserts a snippet at the
# caret; Preferences > XML Catalogs left with Escape after an addition leaves
# XMLCatalogs.xml byte for byte; Preferences > Frameworks keeps an added
# framework on OK; Preferences > Snippets keeps a new snippet on OK only.

lists_settings() { printf "%s" "$E2E_HOME/data/Tarnwick 22/Settings"; }
lists_dialog_up() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }
lists_dialog_named() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1" >/dev/null 2>&1; }
lists_window_id() {
  LISTS_ID=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1" 2>/dev/null | head -n 1)
  [[ -n $LISTS_ID ]]
}
# lists_focus_dialog NAME: the keys go to the dialog, as a window manager
# would give them to a window that opens over another dialog. A slow program
# may show the dialog again a moment after the one over it closed: the window
# is looked for until it is there.
lists_focus_dialog() {
  local id
  e2e_poll 10 lists_window_id "$1" || e2e_fail "no window $(e2e_show "$1") to focus"
  id=$LISTS_ID
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$id" || e2e_fail "$(e2e_show "$1") did not take the focus"
}

# lists_preferences KEY: Preferences > the entry of mnemonic KEY. Preferences
# shares its mnemonic with Schema: it is reached from Help.
lists_preferences() {
  e2e_keys alt+h
  sleep 0.5
  e2e_keys Left
  sleep 0.5
  e2e_keys "$1"
}

# A snippet in the settings before the start; the window lists it, Return on
# it puts its text at the caret of the document in front.
lists_snippet_inserted() {
  mkdir -p "$(lists_settings)"
  printf '%s\r\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<snippets xmlns="http://tarnwick.example/settings/Snippets" version="1">' \
    '	<snippet>' '		<name>Note</name>' '		<shortcut/>' '		<text>&lt;note&gt;|&lt;/note&gt;</text>' \
    '	</snippet>' '</snippets>' >"$(lists_settings)/Snippets.xml"
  e2e_file a.xml $'<a>\n</a>\n'
  e2e_start --theme "$1" a.xml
  # The caret at the end of "<a>".
  e2e_keys ctrl+Home End
  e2e_keys alt+v
  sleep 0.5
  e2e_keys s
  sleep 1.5
  e2e_picture "snippets-$1"
  # The focus is in the list on the first snippet: Return inserts it.
  e2e_keys Return
  e2e_settle
  e2e_picture "snippet-inserted-$1"
  e2e_expect_text $'<a><note></note>\n</a>\n.' "the document after the snippet" strip
  e2e_quit
}
case_snippets_window_inserts_at_the_caret_light() { lists_snippet_inserted light; }
case_snippets_window_inserts_at_the_caret_dark() { lists_snippet_inserted dark; }

# lists_catalog_listed THEME: the catalogs dialog's list, as a person reads
# it, names the added catalog; what was read is left in LISTS_SAID.
lists_catalog_listed() {
  (E2E_WINDOW=root && e2e_picture "catalogs-added-$1")
  LISTS_SAID=$(e2e_read "$E2E_PICTURES/EndToEnd-$E2E_CASE-catalogs-added-$1.png" 440x60+370+360 | tr "\n" " ")
  [[ $LISTS_SAID == *extra-catalog* ]]
}

# A catalog added through Add > Browse, then Escape: the settings file is as
# it was, byte for byte.
lists_catalogs_escape() {
  mkdir -p "$(lists_settings)"
  printf '%s\r\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<xml_catalogs xmlns="http://tarnwick.example/settings/XMLCatalogs" version="1">' \
    '	<enabled>true</enabled>' '	<xml_catalogs>' '		<xml_catalog>' \
    '			<location>$(App.Path.Home)Frameworks/catalog.xml</location>' '			<enabled>true</enabled>' \
    '		</xml_catalog>' '	</xml_catalogs>' '</xml_catalogs>' >"$(lists_settings)/XMLCatalogs.xml"
  cp "$(lists_settings)/XMLCatalogs.xml" "$E2E_CASE_DIR/XMLCatalogs.before.xml"
  e2e_file a.xml $'<a/>\n'
  e2e_file extra-catalog.xml $'<catalog xmlns="urn:oasis:names:tc:entity:xmlns:xml:catalog"/>\n'
  e2e_start --theme "$1" a.xml
  lists_preferences l
  e2e_poll 10 lists_dialog_named "Manage XML Catalogs" || e2e_fail "Preferences > XML Catalogs showed no dialog"
  sleep 1
  (E2E_WINDOW=root && e2e_picture "catalogs-$1")
  e2e_keys alt+a
  sleep 0.5
  e2e_keys b
  e2e_poll 10 lists_dialog_named "Select XML Catalog" || e2e_fail "Add > Browse showed no file dialog"
  sleep 1
  lists_focus_dialog "Select XML Catalog"
  e2e_keys ctrl+a
  e2e_type "$E2E_HOME/work/extra-catalog.xml"
  (E2E_WINDOW=root && e2e_picture "catalogs-typed-$1")
  e2e_keys Return
  e2e_poll 10 eval '! lists_dialog_named "Select XML Catalog"' || e2e_fail "the file dialog stayed after Return"
  lists_focus_dialog "Manage XML Catalogs"
  # The added catalog is current; the first row is taken (Home), so that the
  # added one is read in the list's plain colours. On a busy machine the list
  # may take the focus back and paint the row late: Home, which a second time
  # changes nothing, goes again with each reading until the screen shows the
  # row or ten seconds have passed.
  lists_home_then_listed() { e2e_keys Home && sleep 0.3 && lists_catalog_listed "$1"; }
  e2e_poll 10 lists_home_then_listed "$1" ||
    e2e_fail "the added catalog is not listed: the screen reads $(e2e_show "$LISTS_SAID")"
  e2e_keys Escape
  e2e_poll 10 eval '! lists_dialog_up' || e2e_fail "Escape did not close the XML Catalogs dialog"
  e2e_focus
  e2e_quit
  cmp -s "$E2E_CASE_DIR/XMLCatalogs.before.xml" "$(lists_settings)/XMLCatalogs.xml" ||
    e2e_fail "Escape changed XMLCatalogs.xml: $(diff "$E2E_CASE_DIR/XMLCatalogs.before.xml" "$(lists_settings)/XMLCatalogs.xml")"
}
case_xml_catalogs_escape_keeps_the_settings_light() { lists_catalogs_escape light; }
case_xml_catalogs_escape_keeps_the_settings_dark() { lists_catalogs_escape dark; }

# lists_frameworks_add THEME FILE TEXT: FILE written with TEXT, the program
# started on a.xml with THEME, and Add pressed in Preferences > Frameworks.
lists_frameworks_add() {
  e2e_file a.xml $'<a/>\n'
  e2e_file "$2" "$3"
  e2e_start --theme "$1" a.xml
  lists_preferences m
  e2e_poll 10 lists_dialog_named "Manage Frameworks" || e2e_fail "Preferences > Frameworks showed no dialog"
  sleep 1
  e2e_keys alt+a
  e2e_poll 10 lists_dialog_named "Add Framework" || e2e_fail "Add showed no framework dialog"
  sleep 1
}

# Preferences > Frameworks: the list's column captions read whole, none cut
# to the narrow share of the dialog's width it opens with; Escape closes it.
lists_frameworks_captions() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  lists_preferences m
  e2e_poll 10 lists_dialog_named "Manage Frameworks" || e2e_fail "Preferences > Frameworks showed no dialog"
  sleep 1
  e2e_poll 10 e2e_box_up || e2e_fail "no Frameworks dialog window"
  e2e_read_box "frameworks-$1"
  # The reader may join the two words of a caption.
  local caption
  for caption in Namespace Version "Element name" Schema; do
    [[ ${E2E_BOX_TEXT// /} == *"${caption// /}"* ]] ||
      e2e_fail "the column caption $(e2e_show "$caption") does not read whole: the dialog reads $(e2e_show "$E2E_BOX_TEXT")"
  done
  e2e_keys Escape
  e2e_poll 10 eval '! lists_dialog_up' || e2e_fail "Escape did not close the Frameworks dialog"
  e2e_focus
  e2e_quit
}
case_frameworks_dialog_column_captions_read_whole_light() { lists_frameworks_captions light; }
case_frameworks_dialog_column_captions_read_whole_dark() { lists_frameworks_captions dark; }

# Add in the frameworks dialog: a namespace and a schema typed, Return; the
# list shows the row; OK keeps it in Frameworks.xml with its schema kind.
lists_frameworks_ok() {
  lists_frameworks_add "$1" order.xsd $'<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:e2e:order"/>\n'
  e2e_type "urn:e2e:order"
  e2e_keys Tab Tab Tab
  e2e_type "$E2E_HOME/work/order.xsd"
  sleep 0.5
  (E2E_WINDOW=root && e2e_picture "framework-$1")
  e2e_keys Return
  e2e_poll 10 eval '! lists_dialog_named "Add Framework"' || e2e_fail "Return did not close the framework dialog"
  sleep 1
  (E2E_WINDOW=root && e2e_picture "frameworks-$1")
  # From the list past Add, Edit and Remove to OK.
  e2e_keys Tab Tab Tab Tab space
  e2e_poll 10 eval '! lists_dialog_up' || e2e_fail "OK did not close the Frameworks dialog"
  e2e_focus
  e2e_quit
  local saved="$(lists_settings)/Frameworks.xml"
  [[ -f $saved ]] || e2e_fail "OK left no Frameworks.xml"
  cp "$saved" "$E2E_CASE_DIR/Frameworks.xml"
  grep -q "<key>urn:e2e:order" "$saved" || e2e_fail "Frameworks.xml lacks the framework: $(cat "$saved")"
  grep -q "<kind>4</kind>" "$saved" || e2e_fail "the framework's schema kind is not XML Schema: $(cat "$saved")"
  grep -q "order.xsd</url>" "$saved" || e2e_fail "the framework's schema is not kept: $(cat "$saved")"
}
case_frameworks_dialog_ok_keeps_an_added_framework_light() { lists_frameworks_ok light; }
case_frameworks_dialog_ok_keeps_an_added_framework_dark() { lists_frameworks_ok dark; }

# Preferences > Snippets: New names a snippet in place; Return ends the name,
# a second Return is OK, and Snippets.xml keeps it. Escape after another New,
# whose text took two lines by Return, keeps nothing more.
lists_snippets_dialog() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  lists_preferences n
  e2e_poll 10 lists_dialog_named "Manage Snippets" || e2e_fail "Preferences > Snippets showed no dialog"
  sleep 1
  e2e_keys alt+n
  sleep 0.5
  e2e_type "Signature"
  e2e_keys Return
  sleep 0.5
  (E2E_WINDOW=root && e2e_picture "snippets-dialog-$1")
  e2e_keys Return
  e2e_poll 10 eval '! lists_dialog_up' || e2e_fail "Return did not close the Snippets dialog"
  e2e_focus
  lists_preferences n
  e2e_poll 10 lists_dialog_named "Manage Snippets" || e2e_fail "Preferences > Snippets showed no dialog again"
  sleep 1
  e2e_keys alt+n
  sleep 0.5
  e2e_type "Dropped"
  e2e_keys Return
  sleep 0.5
  # The snippet's text editor keeps Return, two lines, and the dialog stays;
  # Escape there still cancels it.
  local dialog WIDTH HEIGHT
  dialog=$(xdotool getwindowfocus -f) || e2e_fail "no window has the focus in the Snippets dialog"
  eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$dialog" $((WIDTH * 65 / 100)) $((HEIGHT * 40 / 100)) click 1
  e2e_settle
  e2e_type $'Best regards\nAnn'
  sleep 0.5
  (E2E_WINDOW=root && e2e_picture "snippet-text-$1")
  lists_dialog_up || e2e_fail "Return in the snippet's text closed the Snippets dialog"
  e2e_keys Escape
  e2e_poll 10 eval '! lists_dialog_up' || e2e_fail "Escape did not close the Snippets dialog"
  e2e_focus
  e2e_quit
  local saved="$(lists_settings)/Snippets.xml"
  [[ -f $saved ]] || e2e_fail "OK left no Snippets.xml"
  cp "$saved" "$E2E_CASE_DIR/Snippets.xml"
  grep -q "<name>Signature</name>" "$saved" || e2e_fail "Snippets.xml lacks the snippet kept with OK: $(cat "$saved")"
  ! grep -q "Dropped" "$saved" || e2e_fail "Escape kept the second snippet: $(cat "$saved")"
  xmllint --noout --schema "$(dirname "$E2E_PROGRAM")/Settings/Snippets.xsd" "$saved" 2>"$E2E_CASE_DIR/xmllint.txt" ||
    e2e_fail "Snippets.xml is not valid: $(cat "$E2E_CASE_DIR/xmllint.txt")"
}
case_snippets_dialog_keeps_a_new_snippet_on_ok_light() { lists_snippets_dialog light; }
case_snippets_dialog_keeps_a_new_snippet_on_ok_dark() { lists_snippets_dialog dark; }

# Add in the frameworks dialog with a DTD for the schema: Return closes the
# framework dialog and a box says that a DTD named by a framework takes no
# effect; Return on it leaves the frameworks dialog with the row.
lists_frameworks_dtd_told() {
  lists_frameworks_add "$1" order.dtd $'<!ELEMENT order EMPTY>\n'
  e2e_keys Tab Tab
  e2e_type "order"
  e2e_keys Tab
  e2e_type "$E2E_HOME/work/order.dtd"
  e2e_keys Return
  e2e_poll 10 eval '! lists_dialog_named "Add Framework"' || e2e_fail "Return did not close the framework dialog"
  # The box comes up with the keys.
  e2e_poll 10 e2e_has_focus_named " Tarnwick" || e2e_fail "a framework with a DTD was added without a word"
  E2E_BOX=$E2E_FOCUSED
  sleep 0.5
  e2e_read_box "dtd-box-$1"
  [[ $E2E_BOX_TEXT == *"no effect"* ]] || e2e_fail "the box does not say the DTD takes no effect: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_keys Return
  e2e_poll 10 e2e_has_focus_named "Manage Frameworks" || e2e_fail "Return did not close the box about the DTD"
  e2e_keys Escape
  e2e_poll 10 eval '! lists_dialog_up' || e2e_fail "Escape did not close the Frameworks dialog"
  e2e_focus
  e2e_quit
}
case_frameworks_dialog_tells_of_a_dtd_light() { lists_frameworks_dtd_told light; }
case_frameworks_dialog_tells_of_a_dtd_dark() { lists_frameworks_dtd_told dark; }
