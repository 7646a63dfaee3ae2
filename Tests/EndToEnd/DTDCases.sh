# A DTD as a person reads it: every declaration coloured by its kind,
# including those of conditional sections nested as DocBook's modules nest
# them, and nothing in the colour of a token that no colouring knows.

# dtd_red_pixels PICTURE: the count of pixels of pure red, the colour
# (on the same colour) of a token the DTD colouring does not know.
dtd_red_pixels() {
  convert "$1" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:int(mean * w * h + 0.5)]' info:
}

nested_sections_are_coloured() {
  e2e_file pool.dtd '<!ENTITY % para.module "INCLUDE">
<!ENTITY % para.element "INCLUDE">
<![%para.module;[
<![%para.element;[
<!--doc:A paragraph.-->
<!ELEMENT para (#PCDATA)>
<!--end of para.element-->]]>
<!ATTLIST para role CDATA #IMPLIED>
<!--end of para.module-->]]>
<!ELEMENT after EMPTY>
<!ENTITY % last "the end">
'
  e2e_start --theme "$1" pool.dtd
  e2e_keys ctrl+End
  e2e_settle
  e2e_picture sections
  local red
  red=$(dtd_red_pixels "$E2E_PICTURES/EndToEnd-$E2E_CASE-sections.png")
  ((red == 0)) ||
    e2e_fail "$red pixels show in the colour of unknown tokens after the nested sections: see $E2E_PICTURES/EndToEnd-$E2E_CASE-sections.png"
  e2e_quit
}
case_nested_conditional_sections_are_coloured_light() { nested_sections_are_coloured light; }
case_nested_conditional_sections_are_coloured_dark() { nested_sections_are_coloured dark; }
