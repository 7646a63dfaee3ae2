# Typing reactions of an XML document in the program: ">" after a start tag
# adds its end tag behind the caret, Enter between the two tags opens an
# indented line, "/" after "<" closes the open element; the text is read
# back through the clipboard; light and dark.

auto_completion_reacts_to_typing() {
  e2e_file notes.xml '<notes>
  <note>
    <p>first
  </note>
</notes>
'
  e2e_start --theme "$1" notes.xml
  # A new element after the first note: ">" brings its end tag, Enter
  # between the tags indents the line between them.
  e2e_goto 4
  e2e_keys End Return
  e2e_type '<note>'
  e2e_expect_text '<notes>
  <note>
    <p>first
  </note>
  <note></note>
</notes>
' "the end tag added after >"
  # Reading the text selected it all: the caret goes back between the tags.
  e2e_goto 5
  # shellcheck disable=SC2046 # the key list splits at blanks
  e2e_keys End $(e2e_times 7 Left)
  e2e_keys Return
  e2e_type 'second'
  e2e_expect_text '<notes>
  <note>
    <p>first
  </note>
  <note>
    second
  </note>
</notes>
' "Enter between the tags"
  # "/" after "<" closes the paragraph left open on line 3.
  e2e_goto 3
  e2e_keys End
  e2e_type '</'
  # The picture before the text is read (reading selects it all).
  e2e_settle
  e2e_picture "typed-$1"
  e2e_expect_text '<notes>
  <note>
    <p>first</p>
  </note>
  <note>
    second
  </note>
</notes>
' "the open element closed after </"
  e2e_quit
}
case_auto_completion_reacts_to_typing_light() { auto_completion_reacts_to_typing light; }
case_auto_completion_reacts_to_typing_dark() { auto_completion_reacts_to_typing dark; }
