<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="2.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" indent="no"/>
  <xsl:template match="/">
    <html><body>
      <xsl:for-each-group select="//book" group-by="@year">
        <xsl:sort select="current-grouping-key()" data-type="number" order="descending"/>
        <h2><xsl:value-of select="current-grouping-key()"/></h2>
        <ul>
          <xsl:for-each select="current-group()">
            <xsl:sort select="title"/>
            <li class="{@genre}"><xsl:value-of select="title"/> &#8212; <xsl:value-of select="author"/></li>
          </xsl:for-each>
        </ul>
      </xsl:for-each-group>
      <br/>
    </body></html>
  </xsl:template>
</xsl:stylesheet>
