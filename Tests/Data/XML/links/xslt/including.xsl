<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">
  <xsl:include href="module.xsl"/>
  <xsl:template match="/">
    <xsl:value-of select="$gvar + $local"/>
  </xsl:template>
  <xsl:variable name="local" select="2"/>
</xsl:stylesheet>
