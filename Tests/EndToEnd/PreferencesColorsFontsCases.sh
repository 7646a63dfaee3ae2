# Preferences > Colors, Font and XML Formatting from the keyboard through the
# real menu. Escape in the colours dialog after a change leaves every
# settings file as a run without the dialog leaves it; OK keeps a colour and
# the editor repaints in it; the font dialog changes the editors' font.

prefs_settings() { printf "%s" "$E2E_HOME/data/Tarnwick 22/Settings"; }
cf_dialog() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) != "$1"* ]] || { echo "$w"; return; }
  done
}
cf_dialog_up() { [[ -n $(cf_dialog "$1") ]]; }

# prefs_open MNEMONIC CAPTION: Preferences > the item of MNEMONIC; the menu
# shares its mnemonic with Schema, so it is reached from Help. Sets
# PREFS_DIALOG to the dialog's window.
prefs_open() {
  e2e_keys alt+h
  sleep 0.5
  e2e_keys Left
  sleep 0.5
  e2e_keys "$1"
  e2e_poll 10 cf_dialog_up "$2" || e2e_fail "Preferences > $2 showed no dialog"
  sleep 1
  PREFS_DIALOG=$(cf_dialog "$2")
}

# prefs_pixel WINDOW X Y: the colour of one pixel at X, Y of a window as the
# screen shows it, "#RRGGBB".
prefs_pixel() {
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y)=')"
  import -window root "$E2E_HOME/pixel.png" 2>/dev/null || e2e_fail "no picture of the screen"
  convert "$E2E_HOME/pixel.png" -crop "1x1+$((X + $2))+$((Y + $3))" +repage -format '#%[hex:u.p{0,0}]' info: |
    cut -c1-7
}

# The preview's lower part, right of the line numbers, where the sample's
# background shows below its text.
prefs_preview_pixel() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$PREFS_DIALOG" | grep -E '^(WIDTH|HEIGHT)=')"
  prefs_pixel "$PREFS_DIALOG" $((WIDTH * 3 / 4)) $((HEIGHT - 70))
}

# Settings files a run leaves: the preferences and the user's scheme copies.
prefs_snapshot() {
  local settings
  settings=$(prefs_settings)
  {
    cat "$settings/Preferences.xml"
    find "$settings" -path '*Themes*' -type f | sort | xargs -r -d '\n' md5sum
  } | md5sum
}

prefs_second_run() {
  exec {E2E_CONTROL}>&-
  rm -f "$E2E_HOME/control"
  e2e_start "$@"
}

# The item "Text" of the category "Editor" comes first: Tab reaches its
# background colour box, Down chooses the next colour.
prefs_change_text_background() {
  local before after
  before=$(prefs_preview_pixel)
  e2e_keys Tab
  sleep 0.3
  e2e_keys Down
  sleep 1
  after=$(prefs_preview_pixel)
  [[ $after != "$before" ]] ||
    e2e_fail "the sample kept its background $before after another colour was chosen"
}

prefs_colors_escape_leaves_settings() {
  e2e_file a.xml $'<a>colours</a>\n'
  # A run without the dialog: what its settings files are at the end.
  e2e_start --theme "$1" a.xml
  e2e_quit
  local without
  without=$(prefs_snapshot)
  prefs_second_run --theme "$1" a.xml
  prefs_open c "Colors Preferences"
  (E2E_WINDOW=root && e2e_picture "colors-$1")
  prefs_change_text_background
  (E2E_WINDOW=root && e2e_picture "colors-changed-$1")
  e2e_keys Escape
  e2e_poll 10 eval '! cf_dialog_up "Colors Preferences"' || e2e_fail "Escape did not close the colours dialog"
  e2e_focus
  e2e_quit
  e2e_expect_equal "$without" "$(prefs_snapshot)" "Preferences.xml and the scheme files after Escape"
}
case_colors_escape_leaves_settings_byte_for_byte_light() { prefs_colors_escape_leaves_settings light; }
case_colors_escape_leaves_settings_byte_for_byte_dark() { prefs_colors_escape_leaves_settings dark; }

prefs_colors_ok_repaints_the_editor() {
  e2e_file a.xml $'<a>colours</a>\n'
  e2e_start --theme "$1" a.xml
  e2e_window_size
  # In the editor, below the text, its background shows.
  local x=$((WIDTH / 2)) y=$((HEIGHT / 3))
  local before
  before=$(prefs_pixel "$E2E_WINDOW" "$x" "$y")
  prefs_open c "Colors Preferences"
  prefs_change_text_background
  e2e_keys Return
  e2e_poll 10 eval '! cf_dialog_up "Colors Preferences"' || e2e_fail "Return did not close the colours dialog"
  e2e_focus
  e2e_settle
  local after
  after=$(prefs_pixel "$E2E_WINDOW" "$x" "$y")
  [[ $after != "$before" ]] || e2e_fail "the editor kept its background $before after OK"
  e2e_picture "colors-kept-$1"
  e2e_quit
  grep -rqi "$after" "$(prefs_settings)/Themes" 2>/dev/null ||
    e2e_fail "the user's scheme copy does not hold the colour $after"
}
case_colors_ok_keeps_the_colour_and_the_editor_repaints_light() { prefs_colors_ok_repaints_the_editor light; }
case_colors_ok_keeps_the_colour_and_the_editor_repaints_dark() { prefs_colors_ok_repaints_the_editor dark; }

# prefs_selection_width PICTURE THEME: how wide the selection (the whole
# document's one line, selected at start) shows in a picture of the main
# window below its bars, in pixels of the scheme's selection colour.
prefs_selection_width() {
  local selection='#ADD6FF'
  [[ $2 != dark ]] || selection='#2F4A6B'
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop 960x200+0+90 +repage -fuzz 6% -fill black \
    +opaque "$selection" -trim \
    -format '%w' info:
}

prefs_size() { sed -n 's|.*<size>\([0-9]*\)</size>.*|\1|p' "$(prefs_settings)/Preferences.xml" | head -1; }

# Tab reaches the size box; Down takes the next size; Return is OK. The
# editors' font grows: the preferences keep the size, and the text of the
# document is wider on the screen.
prefs_font_changes_the_editor_font() {
  e2e_file a.xml $'<a>The quick brown fox jumps over the lazy dog</a>\n'
  e2e_start --theme "$1" a.xml
  e2e_quit
  local size
  size=$(prefs_size)
  [[ -n $size ]] || e2e_fail "Preferences.xml holds no font size"
  prefs_second_run --theme "$1" a.xml
  e2e_picture "font-before-$1"
  prefs_open f "Font Preferences"
  (E2E_WINDOW=root && e2e_picture "font-$1")
  e2e_keys Tab
  sleep 0.3
  e2e_keys Down Down Down Down
  sleep 0.5
  (E2E_WINDOW=root && e2e_picture "font-larger-$1")
  e2e_keys Return
  e2e_poll 10 eval '! cf_dialog_up "Font Preferences"' || e2e_fail "Return did not close the font dialog"
  e2e_focus
  e2e_settle
  e2e_picture "font-after-$1"
  # The document's line is wider in the larger font.
  local before_width after_width
  before_width=$(prefs_selection_width "font-before-$1" "$1")
  after_width=$(prefs_selection_width "font-after-$1" "$1")
  ((after_width > before_width + 20)) ||
    e2e_fail "the document's text did not grow: $before_width pixels wide, then $after_width"
  e2e_quit
  e2e_expect_equal "$((size + 4))" "$(prefs_size)" "the font size in Preferences.xml after four sizes up"
}
case_font_dialog_changes_the_editor_font_light() { prefs_font_changes_the_editor_font light; }
case_font_dialog_changes_the_editor_font_dark() { prefs_font_changes_the_editor_font dark; }

# XML Formatting: the dialog shows the stored choices; Escape keeps the
# preferences as they were, OK stores the choices (verbatim text always).
prefs_xml_formatting() {
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  prefs_open r "XML Formatting Preferences"
  (E2E_WINDOW=root && e2e_picture "xml-formatting-$1")
  e2e_keys Return
  e2e_poll 10 eval '! cf_dialog_up "XML Formatting Preferences"' || e2e_fail "Return did not close the dialog"
  e2e_focus
  e2e_quit
  grep -q "<preserve_verbatim>true</preserve_verbatim>" "$(prefs_settings)/Preferences.xml" ||
    e2e_fail "OK did not store verbatim text in Preferences.xml"
}
case_xml_formatting_dialog_stores_its_choices_light() { prefs_xml_formatting light; }
case_xml_formatting_dialog_stores_its_choices_dark() { prefs_xml_formatting dark; }

# prefs_dark_mean PICTURE CROP: the mean grey (0 to 100) of part CROP
# (WxH+X+Y) of PICTURE.
prefs_dark_mean() {
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop "$2" +repage -colorspace Gray \
    -format '%[fx:int(100 * mean)]' info:
}

# prefs_colors_background_black: the Colors Preferences' text background
# set to black (the list of colours up from white, the last but one, to
# black, the first after "Custom..."), and Return.
prefs_colors_background_black() {
  prefs_open c "Colors Preferences"
  e2e_keys Tab
  sleep 0.3
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys $(e2e_times 14 Up)
  sleep 1
  e2e_keys Return
  e2e_poll 10 eval '! cf_dialog_up "Colors Preferences"' || e2e_fail "Return did not close the colours dialog"
  e2e_focus
}

# A text background turned dark in the Colors Preferences turns the program
# dark while it runs, as after a new start: the Outline window below its
# rows and in its indentation column, and a dialog made while it was light.
case_colors_dark_background_turns_the_open_windows_dark() {
  e2e_file a.xml $'<a>\n  <b>colours</b>\n</a>\n'
  e2e_start --theme light a.xml
  e2e_keys ctrl+alt+o
  e2e_settle
  e2e_focus
  # A dialog made while the program is light.
  prefs_menu a "Language Preferences"
  prefs_close Escape "Language Preferences"
  e2e_focus
  prefs_colors_background_black
  e2e_settle
  e2e_picture dark-outline
  local WIDTH HEIGHT below column
  e2e_window_size
  # Below the Outline's two rows, and its indentation column beside b.
  below=$(prefs_dark_mean dark-outline "200x100+20+200")
  column=$(prefs_dark_mean dark-outline "16x14+22+132")
  echo "mean grey below the rows $below, in the indentation column $column"
  ((below < 30)) || e2e_fail "the Outline stayed light below its rows (mean grey $below)"
  ((column < 30)) || e2e_fail "the Outline stayed light in its indentation column (mean grey $column)"
  # The Errors list's header, just above its first row, is the dark table's
  # face (#383838), not the lighter shade the platform's style gives headers.
  local row header
  row=$(e2e_words "$E2E_PICTURES/EndToEnd-$E2E_CASE-dark-outline.png" "${WIDTH}x$((HEIGHT / 3))+0+$((HEIGHT * 2 / 3))" |
    awk '$5 == "well-formed." { print $2; exit }')
  [[ -n $row ]] || e2e_fail "no row read in the Errors window"
  header=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-dark-outline.png" -crop "1x1+$((WIDTH / 2))+$((row - 12))" \
    -format '%[hex:u.p{0,0}]' info:)
  [[ $header == 383838 ]] || e2e_fail "the Errors list's header is #$header, not the table's #383838"
  # The dialog made while light is dark when it shows again: its list and
  # its OK button.
  prefs_menu a "Language Preferences"
  prefs_dialog_picture language-dark
  local list ok
  list=$(prefs_dark_mean language-dark "300x12+20+39")
  ok=$(prefs_dark_mean language-dark "50x12+257+70")
  echo "mean grey of the language list $list, of the OK button $ok"
  ((list < 50)) || e2e_fail "the Language dialog made while light shows a light list (mean grey $list)"
  ((ok < 60)) || e2e_fail "the Language dialog made while light shows a light OK button (mean grey $ok)"
  prefs_close Escape "Language Preferences"
  # The question about the changed document, asked as the window closes, is
  # dark too, the whole box down to its foot.
  e2e_focus
  e2e_click
  e2e_type x
  printf 'close\n' >&"$E2E_CONTROL"
  e2e_poll 10 e2e_box_up || e2e_fail "closing the changed document asked nothing"
  sleep 1
  e2e_read_box save-question
  local box foot
  box=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-save-question.png" -crop "$(e2e_window_box "$E2E_BOX")" +repage \
    -colorspace Gray -format '%[fx:int(100 * mean)]' info:)
  foot=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-save-question.png" -crop "$(e2e_window_box "$E2E_BOX" 4)" +repage \
    -colorspace Gray -format '%[fx:int(100 * maxima)]' info:)
  echo "mean grey of the save question $box, lightest of its foot $foot"
  ((box < 40)) || e2e_fail "the save question after the switch is light (mean grey $box): $(e2e_show "$E2E_BOX_TEXT")"
  ((foot < 50)) || e2e_fail "the save question's lowest rows are light (lightest grey $foot)"
  xdotool key --clearmodifiers alt+n 2>/dev/null || true
  e2e_expect_exit 0 "after No to the question about the changed document"
}

# Two changed documents, the program turned dark by a text background set
# in the Colors Preferences, the Outline floated out and clicked: Ctrl+W
# typed there asks about the document shown, under the window manager,
# in a dark box however light the owner it opens over was made.
case_colors_dark_save_question_over_a_floated_window_is_dark() {
  e2e_window_manager
  e2e_file a.xml $'<a>\n  <b>colours</b>\n</a>\n'
  e2e_file b.xml $'<b/>\n'
  e2e_start --theme light a.xml b.xml
  e2e_keys ctrl+alt+o
  e2e_settle
  e2e_focus
  e2e_click
  e2e_type x
  e2e_keys ctrl+Tab
  e2e_settle
  e2e_click
  e2e_type y
  prefs_colors_background_black
  workbench_float_outline
  xdotool mousemove --window "$FLOATING" 120 200 click 1
  e2e_poll 5 eval '[[ $(xdotool getwindowfocus -f) == "$FLOATING" ]]' || e2e_fail "a click did not give the floated Outline the focus"
  # The question is the window that was not there before.
  local before
  before=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null)
  cf_question_up() {
    E2E_BOX=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -vxF "$before" | head -n 1)
    [[ -n $E2E_BOX ]]
  }
  xdotool key --clearmodifiers ctrl+w
  e2e_poll 10 cf_question_up || e2e_fail "Ctrl+W in the floated Outline asked nothing"
  sleep 1
  e2e_read_box save-question
  [[ $E2E_BOX_TEXT == *"save changes"* ]] || e2e_fail "the box does not ask about the changes: $(e2e_show "$E2E_BOX_TEXT")"
  local box
  box=$(convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-save-question.png" -crop "$(e2e_window_box "$E2E_BOX")" +repage \
    -colorspace Gray -format '%[fx:int(100 * mean)]' info:)
  echo "mean grey of the save question $box"
  ((box < 40)) || e2e_fail "the save question over the floated Outline is light (mean grey $box): see $E2E_PICTURES/EndToEnd-$E2E_CASE-save-question.png"
  xdotool key --clearmodifiers alt+n 2>/dev/null || true
  cf_question_gone() { ! xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$E2E_BOX"; }
  e2e_poll 5 cf_question_gone || e2e_fail "No left the question on the screen"
  e2e_quit
}

# prefs_count_color PICTURE CROP COLOR: how many pixels of part CROP (WxH+X+Y)
# of PICTURE show COLOR (#RRGGBB) exactly.
prefs_count_color() {
  convert "$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png" -crop "$2" +repage -fill black +opaque "$3" \
    -fill white -opaque "$3" -format '%[fx:int(w * h * mean + 0.5)]' info:
}

# prefs_rows_read PICTURE: the words read in the Files tree's rows and in
# the Errors list's rows of PICTURE (the window is 960 by 640 pixels), left
# in FILES_READ and ERRORS_READ on one line each.
prefs_rows_read() {
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-$1.png"
  FILES_READ=$(e2e_words "$shot" "240x60+0+140" | cut -d' ' -f5 | tr '\n' ' ')
  ERRORS_READ=$(e2e_words "$shot" "760x40+0+460" | cut -d' ' -f5 | tr '\n' ' ')
  echo "read in the Files tree: $FILES_READ; in the Errors list: $ERRORS_READ"
}

# prefs_choose_navy TABS: the colours dialog, TABS presses of Tab to a
# colour box of the item "Text" (1 its background, 2 its text), N for Navy
# by its name, and OK.
prefs_choose_navy() {
  prefs_open c "Colors Preferences"
  # shellcheck disable=SC2046 # one key name per word
  e2e_keys $(e2e_times "$1" Tab)
  sleep 0.3
  e2e_keys n
  sleep 1
  (E2E_WINDOW=root && e2e_picture "navy-chosen-$1-$THEME")
  e2e_keys Return
  e2e_poll 10 eval '! cf_dialog_up "Colors Preferences"' || e2e_fail "Return did not close the colours dialog"
  e2e_focus
  e2e_settle
}

# Navy chosen as the editor's text background turns what shows document
# content navy as the editor: the Errors window's list below its rows and
# the Files window's tree, while the program runs. Their rows stay readable
# there: in the light scheme's near-black text they could not be read on
# navy, nor in navy text once that is chosen too.
prefs_errors_and_files_take_the_text_background() {
  local THEME=$1
  mkdir -p "$E2E_HOME/work/tree"
  e2e_file tree/broken.xml $'<order>\n  <item>pen</order>\n'
  E2E_START_FOLDER=tree e2e_start --theme "$1" tree/broken.xml
  e2e_keys F8
  sleep 2
  e2e_focus
  e2e_picture "before-$1"
  prefs_choose_navy 1
  e2e_picture "navy-$1"
  # Below the Files tree's two rows, and below the Errors list's two rows.
  local files errors
  files=$(prefs_count_color "navy-$1" "200x180+20+200" "#000080")
  errors=$(prefs_count_color "navy-$1" "700x90+20+510" "#000080")
  echo "navy pixels below the Files tree's rows $files of 36000, below the Errors list's $errors of 63000"
  ((files > 35000)) || e2e_fail "the Files tree did not take the editor's navy background ($files navy pixels)"
  ((errors > 62000)) || e2e_fail "the Errors list did not take the editor's navy background ($errors navy pixels)"
  local picture
  for picture in "navy-$1" "navy-text-$1"; do
    if [[ $picture == navy-text-* ]]; then
      prefs_choose_navy 2
      e2e_picture "$picture"
    fi
    prefs_rows_read "$picture"
    [[ $FILES_READ == *broken* ]] ||
      e2e_fail "the Files tree's row broken.xml cannot be read on navy ($picture): $(e2e_show "$FILES_READ")"
    [[ $ERRORS_READ == *Premature* ]] ||
      e2e_fail "the Errors list's second row cannot be read on navy ($picture): $(e2e_show "$ERRORS_READ")"
  done
  e2e_quit
}
case_colors_text_background_turns_the_errors_list_and_files_tree_navy_light() {
  prefs_errors_and_files_take_the_text_background light
}
case_colors_text_background_turns_the_errors_list_and_files_tree_navy_dark() {
  prefs_errors_and_files_take_the_text_background dark
}
