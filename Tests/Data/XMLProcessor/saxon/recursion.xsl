<?xml version="1.0" encoding="UTF-8"?>
<!-- Calls itself without end. -->
<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <xsl:call-template name="down"/>
  </xsl:template>
  <xsl:template name="down">
    <xsl:param name="n" select="0"/>
    <d>
      <xsl:call-template name="down">
        <xsl:with-param name="n" select="$n + 1"/>
      </xsl:call-template>
    </d>
  </xsl:template>
</xsl:stylesheet>
