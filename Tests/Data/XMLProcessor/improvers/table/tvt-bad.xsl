<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0" expand-text="yes">
  <xsl:template match="/">
    <out class="a{{b}}">{{literal}} <!-- {not code} --> {count(//item)} and {1 +}</out>
  </xsl:template>
</xsl:stylesheet>
