<?xml version="1.0" encoding="UTF-8"?>
<!-- Schematron in one step: include, expand and compile in a row. Takes the
     same parameters as compile.xsl. -->
<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="include.xsl"/>
  <xsl:import href="expand.xsl"/>
  <xsl:import href="compile.xsl"/>

  <xsl:template match="/">
    <xsl:variable name="included">
      <xsl:apply-templates select="." mode="include"/>
    </xsl:variable>
    <xsl:variable name="expanded">
      <xsl:apply-templates select="$included" mode="expand"/>
    </xsl:variable>
    <xsl:apply-templates select="$expanded" mode="compile"/>
  </xsl:template>

</xsl:stylesheet>
