<?xml version="1.0" encoding="UTF-8"?>
<!-- Refers to a variable it never declares: fails to compile. -->
<xsl:stylesheet version="2.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <xsl:value-of select="$missing"/>
  </xsl:template>
</xsl:stylesheet>
