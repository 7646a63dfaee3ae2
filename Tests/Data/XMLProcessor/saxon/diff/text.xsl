<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xsl:output method="text"/>
  <xsl:template match="/">
    <xsl:for-each select="//book">
      <xsl:value-of select="upper-case(author), format-number(sum(price), '#,##0.0'), tokenize(title, '\s+')[last()]" separator=";"/>
      <xsl:text>&#10;</xsl:text>
    </xsl:for-each>
    <xsl:analyze-string select="string-join(//book/@id, ',')" regex="b(\d)">
      <xsl:matching-substring><xsl:value-of select="xs:integer(regex-group(1)) * 10"/></xsl:matching-substring>
      <xsl:non-matching-substring>|</xsl:non-matching-substring>
    </xsl:analyze-string>
    <xsl:text>&#10;</xsl:text>
  </xsl:template>
</xsl:stylesheet>
