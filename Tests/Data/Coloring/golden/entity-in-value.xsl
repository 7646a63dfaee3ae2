<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <xsl:value-of select="1 &lt; 2 and 'x' = $y"/>
    <xsl:value-of select="1 +
      3 &gt; 2 and &quot;x&quot; = $y"/>
    <xsl:value-of select="Q{urn:a:b}c + 1"/>
  </xsl:template>
</xsl:stylesheet>
