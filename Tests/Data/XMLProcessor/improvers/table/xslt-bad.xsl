<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">
  <xsl:template match="/">
    <out>
      <xsl:value-of select="count(("/>
      <xsl:for-each selekt="item"/>
      <xsl:sequence select="q:name()"/>
      <xsl:bogus/>
    </out>
  </xsl:template>
</xsl:stylesheet>
