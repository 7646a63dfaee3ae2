<p:declare-step xmlns:p="http://www.w3.org/ns/xproc" version="3.0">
  <p:variable name="v" as="xs:integer" select="$w + 1"/>
</p:declare-step>
