# Converting a CSV file as a person does: the Tools menu's entry, the file
# typed into the first step, a new scenario made in the edit step with the
# header row set and a line added to the template (Return there is the
# editor's), and Convert; the new document holds one element per row and
# is well-formed.

import_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
import_dialogs() { (($(import_windows) > $1)); }

import_convert_csv() {
  e2e_file people.csv $'id,name\r\n1,Ann & Co\r\n2,"Bob ""B"""\r\n3,Cy\r\n'
  e2e_start --theme "$1"
  # Tools menu, "Convert CSV to XML...".
  e2e_keys alt+t
  sleep 0.5
  e2e_keys c
  e2e_poll 10 import_dialogs 1 || e2e_fail "Convert CSV to XML showed no dialog"
  sleep 0.5
  e2e_type "$E2E_HOME/work/people.csv"
  e2e_settle
  (E2E_WINDOW=root && e2e_picture file)
  e2e_keys Return
  # The scenario step: no scenario yet, its preview empty and disabled, so a
  # new one.
  sleep 1
  (E2E_WINDOW=root && e2e_picture no-scenario)
  e2e_keys alt+n
  sleep 1.5
  # The edit step: name, then the header row and the first data row.
  e2e_keys ctrl+a
  e2e_type People
  e2e_keys Tab Tab Tab ctrl+a
  e2e_type 1
  e2e_keys Tab ctrl+a
  e2e_type 2
  # The views refresh 750 ms after the last key.
  sleep 2
  (E2E_WINDOW=root && e2e_picture edit)
  # The template editor keeps Return: a click into it, a new last line with
  # a comment, and the dialog is still up.
  local edit windows
  edit=$(xdotool getwindowfocus -f) || e2e_fail "no window has the focus in the edit step"
  windows=$(import_windows)
  eval "$(xdotool getwindowgeometry --shell "$edit" | grep -E '^(WIDTH|HEIGHT)=' | sed 's/^/EDIT_/')"
  # The editor's middle, half way down between the values and the preview.
  xdotool mousemove --window "$edit" $((EDIT_WIDTH / 2)) $((EDIT_HEIGHT * 50 / 100)) click 1
  e2e_settle
  e2e_keys ctrl+End Return
  e2e_type '<!--kept-->'
  sleep 2
  (E2E_WINDOW=root && e2e_picture template)
  (($(import_windows) == windows)) || e2e_fail "Return in the template editor closed the edit step"
  # Return in a field (data starts in row, right of the middle in the top
  # row of fields) is OK.
  xdotool mousemove --window "$edit" $((EDIT_WIDTH * 56 / 100)) 97 click 1
  e2e_settle
  e2e_keys Return
  sleep 1.5
  (E2E_WINDOW=root && e2e_picture scenario)
  e2e_keys Return
  e2e_poll 10 eval '! import_dialogs 1' || e2e_fail "Convert did not close the dialogs"
  e2e_focus
  e2e_settle
  (E2E_WINDOW=root && e2e_picture document)
  e2e_text
  local xml=$E2E_TEXT
  [[ $xml == *'<item id="1" name="Ann &amp; Co">'*'<name>Bob &quot;B&quot;</name>'*'<item id="3" name="Cy">'* ]] ||
    e2e_fail "the new document does not hold the rows: $(e2e_show "$xml")"
  [[ $(grep -c '<item ' <<<"$xml") == 3 ]] || e2e_fail "not one item per row: $(e2e_show "$xml")"
  [[ $xml == *$'\n<!--kept-->'* ]] || e2e_fail "the template's new line is not in the document: $(e2e_show "$xml")"
  printf '%s' "$xml" >"$E2E_CASE_DIR/converted.xml"
  local verdict
  verdict=$(xmllint --noout "$E2E_CASE_DIR/converted.xml" 2>&1) || e2e_fail "the new document is not well-formed: $verdict"
  e2e_quit
}
case_convert_csv_to_xml_from_the_tools_menu_light() { import_convert_csv light; }
case_convert_csv_to_xml_from_the_tools_menu_dark() { import_convert_csv dark; }


# A file that is not there: the steps stay usable over an empty table, and
# Convert says that the file cannot be opened and makes no document.
import_missing_csv() {
  e2e_start --theme "$1"
  e2e_keys alt+t
  sleep 0.5
  e2e_keys c
  e2e_poll 10 import_dialogs 1 || e2e_fail "Convert CSV to XML showed no dialog"
  sleep 0.5
  e2e_type "$E2E_HOME/work/gone.csv"
  e2e_keys Return
  sleep 1
  e2e_keys alt+n
  sleep 1.5
  e2e_keys Return
  sleep 1.5
  (E2E_WINDOW=root && e2e_picture scenario)
  e2e_keys Return
  sleep 1
  e2e_poll 10 e2e_box_up || e2e_fail "Convert showed nothing"
  e2e_read_box message
  [[ $E2E_BOX_TEXT == *"Cannot open the file"* ]] ||
    e2e_fail "the message does not say the file cannot be opened (read: $E2E_BOX_TEXT)"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the message stayed after Return"
  e2e_is_running || e2e_fail "the program ended"
  e2e_quit
}
case_convert_a_missing_csv_file_says_so_light() { import_missing_csv light; }
case_convert_a_missing_csv_file_says_so_dark() { import_missing_csv dark; }

# The workbooks beside the unit tests': people.xlsx has the worksheet
# "People" of a header row (name, amount, day) and three rows, amounts with
# two decimals and dates; people.xls (Excel 97-2003) has the worksheet
# "People" of a header row (name, amount, day, time, at) and two rows.
import_workbooks=$(cd "$(dirname "${BASH_SOURCE[0]}")/../Data/Dialogs" && pwd)

# Converting a workbook the same way: the new scenario starts on its first
# worksheet; amounts and dates come out as the cells' formats show them.
# import_convert_excel THEME FILE ROWS PATTERN: the new document has ROWS
# items and matches PATTERN.
import_convert_excel() {
  cp "$import_workbooks/$2" "$E2E_HOME/work/$2" || e2e_fail "could not copy the workbook"
  e2e_start --theme "$1"
  # Tools menu, "Convert Excel to XML...".
  e2e_keys alt+t
  sleep 0.5
  e2e_keys e
  e2e_poll 10 import_dialogs 1 || e2e_fail "Convert Excel to XML showed no dialog"
  sleep 0.5
  e2e_type "$E2E_HOME/work/$2"
  e2e_settle
  (E2E_WINDOW=root && e2e_picture file)
  e2e_keys Return
  sleep 1
  e2e_keys alt+n
  sleep 1.5
  # The edit step: name, the worksheet (the first is chosen), then the header
  # row and the first data row.
  e2e_keys ctrl+a
  e2e_type People
  e2e_keys Tab Tab ctrl+a
  e2e_type 1
  e2e_keys Tab ctrl+a
  e2e_type 2
  sleep 2
  (E2E_WINDOW=root && e2e_picture edit)
  e2e_keys Return
  sleep 1.5
  (E2E_WINDOW=root && e2e_picture scenario)
  e2e_keys Return
  e2e_poll 10 eval '! import_dialogs 1' || e2e_fail "Convert did not close the dialogs"
  e2e_focus
  e2e_settle
  (E2E_WINDOW=root && e2e_picture document)
  e2e_text
  local xml=$E2E_TEXT
  # shellcheck disable=SC2053 # the pattern matches as a pattern
  [[ $xml == $4 ]] || e2e_fail "the new document does not hold the rows: $(e2e_show "$xml")"
  [[ $(grep -c '<item ' <<<"$xml") == "$3" ]] || e2e_fail "not one item per row: $(e2e_show "$xml")"
  printf '%s' "$xml" >"$E2E_CASE_DIR/converted.xml"
  local verdict
  verdict=$(xmllint --noout "$E2E_CASE_DIR/converted.xml" 2>&1) || e2e_fail "the new document is not well-formed: $verdict"
  e2e_quit
}
import_xlsx_rows='*<item name="Ann &amp; Co" amount="1234.50" day="2026-12-17">*amount="-3.00"*<day>2026-12-19</day>*'
case_convert_excel_to_xml_from_the_tools_menu_light() { import_convert_excel light people.xlsx 3 "$import_xlsx_rows"; }
case_convert_excel_to_xml_from_the_tools_menu_dark() { import_convert_excel dark people.xlsx 3 "$import_xlsx_rows"; }
# An Excel 97-2003 workbook: numbers as General shows them, dates, times and
# date-times in XML Schema form.
import_xls_rows='*<item name="Ann &amp; Co" amount="1234.5" day="2026-12-17" time="18:00:00Z" at="2026-12-17T12:00:00Z">*<name>Zo'$'\xc3\xab''</name>*<at>2026-12-18T00:30:00Z</at>*'
case_convert_an_old_binary_workbook_to_xml_light() { import_convert_excel light people.xls 2 "$import_xls_rows"; }
case_convert_an_old_binary_workbook_to_xml_dark() { import_convert_excel dark people.xls 2 "$import_xls_rows"; }

# An encrypted workbook (the compound file an encrypted .xlsx is saved as):
# New in the scenario step says why it cannot be read, makes no scenario, and
# the program goes on.
import_encrypted_excel() {
  printf '\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' >"$E2E_HOME/work/locked.xlsx"
  head -c 504 /dev/zero >>"$E2E_HOME/work/locked.xlsx"
  e2e_start --theme "$1"
  e2e_keys alt+t
  sleep 0.5
  e2e_keys e
  e2e_poll 10 import_dialogs 1 || e2e_fail "Convert Excel to XML showed no dialog"
  sleep 0.5
  e2e_type "$E2E_HOME/work/locked.xlsx"
  e2e_keys Return
  sleep 1
  local before
  before=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null)
  e2e_keys alt+n
  sleep 1
  e2e_poll 10 import_dialogs 2 || e2e_fail "New said nothing"
  # The message is the one window that New brought up; read it alone.
  local box id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    grep -qx "$id" <<<"$before" || box=$id
  done
  [[ -n ${box:-} ]] || e2e_fail "no message window"
  mkdir -p "$E2E_PICTURES"
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-message.png" info x y w h
  import -window root "$shot" 2>/dev/null || e2e_fail "no picture of the message"
  info=$(xwininfo -id "$box")
  x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  w=$(awk '/Width:/ { print $NF }' <<<"$info")
  h=$(awk '/Height:/ { print $NF }' <<<"$info")
  e2e_read "$shot" "${w}x${h}+${x}+${y}" >"$E2E_CASE_DIR/message.txt"
  tr '\n' ' ' <"$E2E_CASE_DIR/message.txt" | grep -q "encrypted workbook" ||
    e2e_fail "the message does not say the workbook is encrypted (read: $(tr '\n' ' ' <"$E2E_CASE_DIR/message.txt"); see $shot)"
  e2e_keys Return
  e2e_poll 10 eval '! import_dialogs 2' || e2e_fail "the message stayed after Return"
  e2e_is_running || e2e_fail "the program ended"
  e2e_quit
}
case_convert_an_encrypted_workbook_says_so_light() { import_encrypted_excel light; }
case_convert_an_encrypted_workbook_says_so_dark() { import_encrypted_excel dark; }
