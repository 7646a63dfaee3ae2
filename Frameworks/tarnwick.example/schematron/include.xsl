<?xml version="1.0" encoding="UTF-8"?>
<!-- Schematron, first step: every sch:include is replaced by the element it
     points to, every sch:extends with href by that element's children, at
     any depth. A reference that cannot be read stops the step with one
     message of seven segments: (nothing), reason, documentation,
     identity, URL of the file that holds the reference, position of the
     reference in that file, (nothing). The separator is five hyphen-minus
     characters. -->
<xsl:stylesheet version="2.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:sch="http://purl.oclc.org/dsdl/schematron" exclude-result-prefixes="sch">

  <xsl:template match="/">
    <xsl:apply-templates select="." mode="include"/>
  </xsl:template>

  <xsl:template match="node() | @*" mode="include">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()" mode="include"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="sch:include[@href]" mode="include">
    <xsl:apply-templates select="sch:target(.)" mode="include"/>
  </xsl:template>

  <xsl:template match="sch:extends[@href]" mode="include">
    <xsl:apply-templates select="sch:target(.)/node()" mode="include"/>
  </xsl:template>

  <!-- The element an href names: the document element, or with a fragment
       the element of that id. -->
  <xsl:function name="sch:target" as="element()">
    <xsl:param name="reference" as="element()"/>
    <xsl:variable name="file" select="substring-before(concat($reference/@href, '#'), '#')"/>
    <xsl:variable name="fragment" select="substring-after($reference/@href, '#')"/>
    <xsl:variable name="document" select="if ($file = '') then root($reference)
                                          else if (doc-available(resolve-uri($file, base-uri($reference))))
                                          then doc(resolve-uri($file, base-uri($reference))) else ()"/>
    <xsl:variable name="target" select="if ($fragment = '') then $document/*
                                        else ($document//*[@id = $fragment or @xml:id = $fragment])[1]"/>
    <xsl:choose>
      <xsl:when test="$target">
        <xsl:sequence select="$target"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:message terminate="yes">
          <xsl:value-of select="'', concat('Cannot read &quot;', $reference/@href, '&quot;.'), '',
                                'SCH-INCLUDE', base-uri($reference),
                                string-join(for $e in $reference/ancestor-or-self::*
                                            return concat('/*[', count($e/preceding-sibling::*) + 1, ']'), ''),
                                ''" separator="-----"/>
        </xsl:message>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:function>

</xsl:stylesheet>
