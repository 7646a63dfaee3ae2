<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0">
  <xsl:import href="imported.xsl"/>
  <xsl:include href="  "/>
  <xsl:variable name="v" select="1"/>
  <xsl:template match="/">
    <xsl:value-of select="$v + count(.)"/>
    <xsl:result-document href="{$v}.xml"/>
  </xsl:template>
</xsl:stylesheet>
