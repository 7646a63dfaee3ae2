<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html"/>
  <xsl:param name="greeting" select="'Hello'"/>
  <xsl:template match="/">
    <xsl:message>transforming</xsl:message>
    <html><body><p><xsl:value-of select="$greeting"/>, <xsl:value-of select="note/to"/></p></body></html>
  </xsl:template>
</xsl:stylesheet>
