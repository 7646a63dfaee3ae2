<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:f="urn:f">
  <xsl:import href="lib/a.xsl"/>
  <xsl:import href="common.xsl"/>
  <xsl:include href="http://example.com/b.xsl"/>
  <xsl:import-schema schema-location="s.xsd"/>
  <xsl:accumulator name="acc" initial-value="0"/>
  <xsl:attribute-set name="set"/>
  <xsl:character-map name="map"/>
  <xsl:output name="out" method="xml"/>
  <xsl:param name="p" as="xs:integer" select=" 1 "/>
  <xsl:variable name="v" select="2"/>
  <xsl:param name="yes" static="yes" select="1"/>
  <xsl:param name="no" static="no" select="1"/>
  <xsl:variable name="shadow" _static="{true()}" select="1"/>
  <xsl:variable name="p" select="'second'"/>
  <xsl:template name="t" mode="m">
    <xsl:param name="local"/>
  </xsl:template>
  <xsl:template match="a" mode="m" name="t2"/>
  <xsl:template match="b" mode="#all"/>
  <xsl:template match="c" mode="a b"/>
  <xsl:template match="d"/>
  <xsl:function name="f:sum"/>
  <xsl:function name="g:x" xmlns:g="urn:g"/>
  <xsl:function name="f:fixed" static="yes"/>
</xsl:stylesheet>
