<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0" xmlns:f="urn:f" xmlns:a="urn:ab" xmlns:b="urn:ab">
  <xsl:variable name="top" select="$g"/>
  <xsl:template name="m-t">
    <xsl:param name="p"/>
    <xsl:variable name="x" select="1"/>
    <xsl:for-each select=".">
      <xsl:variable name="x" select="2"/>
      <xsl:value-of select="$x"/>
    </xsl:for-each>
    <xsl:variable name="after" select="3"/>
  </xsl:template>
  <xsl:template name="other">
    <xsl:variable name="elsewhere"/>
  </xsl:template>
  <xsl:function name="f:sum" as="xs:integer">
    <xsl:param name="n"/>
    <xsl:sequence select="$n"/>
  </xsl:function>
  <xsl:function name="a:both"/>
  <xsl:function name="Q{urn:none}free"/>
  <xsl:function name="plain"/>
</xsl:stylesheet>
