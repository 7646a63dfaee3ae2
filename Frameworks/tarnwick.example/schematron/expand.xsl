<?xml version="1.0" encoding="UTF-8"?>
<!-- Schematron, second step: each pattern with is-a becomes a copy of its
     abstract pattern with the instance's id and every $name of its params
     replaced by the param's value, in attributes (contexts, tests, selects,
     paths) and in text (messages) alike; abstract patterns are dropped. -->
<xsl:stylesheet version="2.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:xs="http://www.w3.org/2001/XMLSchema"
                xmlns:sch="http://purl.oclc.org/dsdl/schematron" exclude-result-prefixes="sch xs">

  <xsl:template match="/">
    <xsl:apply-templates select="." mode="expand"/>
  </xsl:template>

  <xsl:template match="node() | @*" mode="expand">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()" mode="expand"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="sch:pattern[@abstract = 'true']" mode="expand"/>

  <xsl:template match="sch:pattern[@is-a]" mode="expand">
    <xsl:variable name="abstract" select="(//sch:pattern[@abstract = 'true'][@id = current()/@is-a])[1]"/>
    <xsl:if test="not($abstract)">
      <xsl:message terminate="yes" select="concat('There is no abstract pattern &quot;', @is-a, '&quot;.')"/>
    </xsl:if>
    <sch:pattern>
      <xsl:copy-of select="@* except (@is-a, @abstract)"/>
      <xsl:apply-templates select="$abstract/node() except $abstract/sch:param" mode="instantiate">
        <xsl:with-param name="params" select="sch:param" tunnel="yes"/>
      </xsl:apply-templates>
    </sch:pattern>
  </xsl:template>

  <xsl:template match="node()" mode="instantiate">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()" mode="instantiate"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="@*" mode="instantiate">
    <xsl:param name="params" as="element()*" tunnel="yes"/>
    <xsl:attribute name="{name()}" namespace="{namespace-uri()}" select="sch:replace-params(., $params, false())"/>
  </xsl:template>

  <xsl:template match="text()" mode="instantiate" priority="1">
    <xsl:param name="params" as="element()*" tunnel="yes"/>
    <xsl:value-of select="sch:replace-params(., $params, true())"/>
  </xsl:template>

  <!-- Every $name of a param replaced by its value; other $names stay. In
       prose a name ends before a full stop ("needs a $child."). -->
  <xsl:function name="sch:replace-params" as="xs:string">
    <xsl:param name="text" as="xs:string"/>
    <xsl:param name="params" as="element()*"/>
    <xsl:param name="prose" as="xs:boolean"/>
    <xsl:variable name="parts" as="xs:string*">
      <xsl:analyze-string select="$text" regex="\$([\i-[:]][\c-[:]]*)">
        <xsl:matching-substring>
          <xsl:variable name="name" select="regex-group(1)"/>
          <xsl:variable name="short" select="if ($prose) then replace($name, '\.+$', '') else $name"/>
          <xsl:variable name="param" select="$params[@name = $name][1]"/>
          <xsl:variable name="shortParam" select="$params[@name = $short][1]"/>
          <xsl:sequence select="if ($param) then string($param/@value)
                                else if ($shortParam) then concat($shortParam/@value, substring($name, string-length($short) + 1))
                                else ."/>
        </xsl:matching-substring>
        <xsl:non-matching-substring>
          <xsl:sequence select="."/>
        </xsl:non-matching-substring>
      </xsl:analyze-string>
    </xsl:variable>
    <xsl:sequence select="string-join($parts, '')"/>
  </xsl:function>

</xsl:stylesheet>
