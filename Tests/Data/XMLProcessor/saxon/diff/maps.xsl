<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:map="http://www.w3.org/2005/xpath-functions/map"
                xmlns:xs="http://www.w3.org/2001/XMLSchema" exclude-result-prefixes="#all">
  <xsl:output method="xml" indent="yes" encoding="ISO-8859-1"/>
  <xsl:template match="/">
    <xsl:variable name="prices" as="map(xs:string, xs:decimal)"
                  select="map:merge(for $b in //book return map{string($b/@id): xs:decimal($b/price)})"/>
    <totals>
      <xsl:iterate select="//book">
        <xsl:param name="running" select="0" as="xs:decimal"/>
        <xsl:on-completion><sum><xsl:value-of select="$running"/></sum></xsl:on-completion>
        <xsl:variable name="now" select="$running + $prices(string(@id))"/>
        <book id="{@id}" running="{$now}"><xsl:value-of select="title"/></book>
        <xsl:next-iteration><xsl:with-param name="running" select="$now"/></xsl:next-iteration>
      </xsl:iterate>
    </totals>
  </xsl:template>
</xsl:stylesheet>
