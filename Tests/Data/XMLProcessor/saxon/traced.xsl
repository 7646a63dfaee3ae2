<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output indent="yes"/>
  <xsl:template match="/">
    <list>
      <xsl:for-each select="//x">
        <item n="{position()}"/>
      </xsl:for-each>
    </list>
  </xsl:template>
</xsl:stylesheet>
