<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">
  <xsl:template name="alpha"/>
  <xsl:template name="beta" mode="m1"/>
  <xsl:template match="/">
    <xsl:call-template name=""/>
  </xsl:template>
</xsl:stylesheet>
