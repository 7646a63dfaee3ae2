<?xml version="1.0"?>
<!-- A stylesheet that uses every kind of XSLT 1.0 declaration and most
     instructions, with literal result elements of no namespace and of XHTML. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:h="http://www.w3.org/1999/xhtml" xmlns:d="urn:data"
                exclude-result-prefixes="d">
  <xsl:import href="base.xsl"/>
  <xsl:include href="parts.xsl"/>
  <xsl:strip-space elements="*"/>
  <xsl:preserve-space elements="pre h:code"/>
  <xsl:output method="html" indent="yes" encoding="UTF-8" doctype-system="about:legacy-compat"/>
  <xsl:key name="by-id" match="item" use="@id"/>
  <xsl:decimal-format name="eu" decimal-separator="," grouping-separator="."/>
  <xsl:namespace-alias stylesheet-prefix="d" result-prefix="#default"/>
  <xsl:attribute-set name="cell">
    <xsl:attribute name="class">cell</xsl:attribute>
  </xsl:attribute-set>
  <xsl:param name="title" select="'List'"/>
  <xsl:variable name="count" select="count(//item)"/>
  <d:lookup><d:entry key="a">Anything goes in a data element.</d:entry></d:lookup>

  <xsl:template match="/">
    <html>
      <h:title><xsl:value-of select="$title"/></h:title>
      <body class="{$title}-page" xsl:use-attribute-sets="cell">
        <xsl:apply-templates select="//item" mode="row">
          <xsl:sort select="@name" order="descending" data-type="{$kind}"/>
          <xsl:with-param name="total" select="$count"/>
        </xsl:apply-templates>
        <xsl:call-template name="footer"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="item" mode="row" priority="2">
    <xsl:param name="total"/>
    <xsl:choose>
      <xsl:when test="position() = 1"><xsl:number format="1. " level="single"/></xsl:when>
      <xsl:otherwise><xsl:text disable-output-escaping="no">, </xsl:text></xsl:otherwise>
    </xsl:choose>
    <xsl:for-each select="key('by-id', @ref)">
      <xsl:sort select="."/>
      <xsl:if test="not(@hidden)">
        <xsl:element name="{local-name()}" namespace="urn:out">
          <xsl:copy-of select="@*"/>
        </xsl:element>
      </xsl:if>
    </xsl:for-each>
    <xsl:copy use-attribute-sets="cell"><xsl:apply-imports/></xsl:copy>
    <xsl:comment>row</xsl:comment>
    <xsl:processing-instruction name="pi">x</xsl:processing-instruction>
    <xsl:message terminate="no">row <xsl:value-of select="format-number(@n, '#.##0,0', 'eu')"/></xsl:message>
  </xsl:template>

  <xsl:template name="footer">
    <xsl:variable name="n"><xsl:value-of select="$count"/></xsl:variable>
    <footer><xsl:fallback>none</xsl:fallback></footer>
  </xsl:template>
</xsl:stylesheet>
