<?xml version="1.0"?>
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">
  <xsl:template match="/">
    <xsl:value-of select="1 + )"/>
    <xsl:value-of select=""/>
    <xsl:value-of select="a + b"/>
    <xsl:value-of select="a &lt; b"/>
    <xsl:value-of select="a &lt; )"/>
  </xsl:template>
</xsl:stylesheet>
