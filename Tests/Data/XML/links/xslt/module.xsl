<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">
  <xsl:param name="p" select="0"/>
  <xsl:variable as="xs:integer" xmlns:xs="http://www.w3.org/2001/XMLSchema"
      name="gvar" select="42"/>
  <xsl:template name="t"/>
</xsl:stylesheet>
