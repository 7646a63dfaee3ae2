<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE xsl:stylesheet [
  <!ENTITY greeting "hello">
]>
<!-- Start tags over lines, quoted ">", non-ASCII text and entities. -->
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0"
                xmlns:f="urn:f" xmlns:é="urn:é">
  <xsl:variable name="größe" select="'&gt;' || '>'"/>
  <xsl:variable
      name="é:v"
      select="'&greeting;'"
  />
  <xsl:template name="f:t" xmlns:h="urn:h" match="a[@b > 1]"><xsl:variable name="local"/></xsl:template>
  <xsl:param name="σ" static="true" select="'ünï'"/><xsl:function name="f:g" _static="x"><xsl:param name="p"/></xsl:function>
  <xsl:template name="	tab	" mode="  m  "/>
  <f:other name="not-xslt"/>
  <xsl:output name="o" method="text"/>
</xsl:stylesheet>
