<?xml version="1.0" encoding="UTF-8"?>
<!-- Schematron, last step: the schema (after include and expand) becomes a
     stylesheet that writes an SVRL report of the document it runs on.
     Parameters: version, the XSLT version of the result ("1.0" for query
     binding xslt, "2.0" for xslt2, "3.0" for xslt3; by the schema's query
     binding when not given), processor, the name of the implementation,
     written into the report, and phase, the id of the phase to check, or
     "#ALL", or "#DEFAULT" (also when not given) for the schema's
     defaultPhase; a schema without defaultPhase checks all patterns. The result needs no
     more than XSLT 1.0 of its own, so that the schema's expressions decide
     the version they need.

     Each pattern (or group) has a mode of its own. In a pattern a node
     meets at most its first matching rule (earlier rules get the higher
     priority); in a group every rule applies. Contexts may be any pattern,
     attributes included. Every report entry carries location, a positional
     path of the node ("/*[1]/*[3]/@*[local-name()='id' and
     namespace-uri()='']") that any XPath engine reads. -->
<xsl:stylesheet version="2.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:axsl="urn:x-tarnwick:schematron-result"
                xmlns:sch="http://purl.oclc.org/dsdl/schematron"
                xmlns:svrl="http://purl.oclc.org/dsdl/svrl" xmlns:xs="http://www.w3.org/2001/XMLSchema"
                exclude-result-prefixes="sch xs">

  <xsl:param name="version" select="''"/>
  <xsl:param name="processor" select="''"/>
  <xsl:param name="phase" select="''"/>

  <xsl:namespace-alias stylesheet-prefix="axsl" result-prefix="xsl"/>
  <xsl:output method="xml" indent="yes"/>

  <xsl:template match="/">
    <xsl:apply-templates select="." mode="compile"/>
  </xsl:template>

  <xsl:template match="/" mode="compile">
    <xsl:variable name="schema" select="*"/>
    <xsl:variable name="phase-id"
                  select="if (string($phase) = ('', '#DEFAULT')) then string($schema/@defaultPhase) else string($phase)"/>
    <xsl:variable name="active-phase" select="($schema/sch:phase[@id = $phase-id])[1]"/>
    <xsl:if test="not($phase-id = ('', '#ALL')) and not($active-phase)">
      <xsl:message terminate="yes" select="concat('There is no phase &quot;', $phase-id, '&quot;.')"/>
    </xsl:if>
    <xsl:variable name="patterns" select="($schema/self::sch:pattern, $schema/self::sch:group,
                                           $schema/sch:pattern, $schema/sch:group)
                                          [not(@abstract = 'true')]
                                          [not($active-phase) or @id = $active-phase/sch:active/@pattern]"/>
    <xsl:variable name="binding" select="string($schema/@queryBinding)"/>
    <xsl:variable name="result-version"
                  select="if (string($version) = '')
                          then (if ($binding = 'xslt2') then '2.0' else if ($binding = 'xslt3') then '3.0' else '1.0')
                          else if ($version castable as xs:decimal) then format-number(xs:decimal($version), '0.0')
                          else string($version)"/>
    <axsl:stylesheet version="{$result-version}">
      <xsl:for-each select="$schema//sch:ns">
        <xsl:namespace name="{@prefix}" select="string(@uri)"/>
      </xsl:for-each>
      <axsl:output method="xml" indent="yes"/>
      <xsl:apply-templates select="$schema/sch:let, $active-phase/sch:let, $patterns/sch:let" mode="let"/>

      <axsl:template match="/">
        <svrl:schematron-output>
          <xsl:copy-of select="$schema/@schemaVersion"/>
          <xsl:if test="$schema/sch:title">
            <xsl:attribute name="title" select="normalize-space($schema/sch:title)"/>
          </xsl:if>
          <xsl:if test="$active-phase">
            <xsl:attribute name="phase" select="$active-phase/@id"/>
          </xsl:if>
          <xsl:comment select="concat(' ', $processor, ' ')"/>
          <xsl:for-each select="$schema//sch:ns">
            <svrl:ns-prefix-in-attribute-values prefix="{@prefix}" uri="{@uri}"/>
          </xsl:for-each>
          <xsl:for-each select="$patterns">
            <svrl:active-pattern>
              <xsl:copy-of select="@id"/>
              <xsl:if test="sch:title">
                <xsl:attribute name="name" select="normalize-space(sch:title)"/>
              </xsl:if>
            </svrl:active-pattern>
            <axsl:apply-templates select="/" mode="{sch:mode(.)}"/>
          </xsl:for-each>
        </svrl:schematron-output>
      </axsl:template>

      <xsl:for-each select="$patterns">
        <xsl:variable name="mode" select="sch:mode(.)"/>
        <xsl:variable name="rules" select="sch:rule[not(@abstract = 'true')]"/>
        <xsl:for-each select="$rules">
          <xsl:variable name="rule-mode" select="if (parent::sch:group) then concat($mode, '-', position()) else $mode"/>
          <axsl:template match="{@context}" priority="{if (parent::sch:group) then 1 else count($rules) - position() + 1}"
                         mode="{$rule-mode}">
            <svrl:fired-rule context="{@context}">
              <xsl:copy-of select="@id | @role | @flag"/>
            </svrl:fired-rule>
            <xsl:apply-templates select="sch:let" mode="let"/>
            <xsl:apply-templates select="sch:assert | sch:report | sch:extends[@rule]" mode="check"/>
            <xsl:if test="not(parent::sch:group)">
              <axsl:apply-templates select="@*|node()" mode="{$mode}"/>
            </xsl:if>
          </axsl:template>
        </xsl:for-each>
        <!-- A group visits every node once per rule. -->
        <xsl:variable name="modes" select="if (self::sch:group)
                                           then for $i in 1 to count($rules) return concat($mode, '-', $i)
                                           else $mode"/>
        <xsl:if test="self::sch:group">
          <axsl:template match="/" priority="-1" mode="{$mode}">
            <xsl:for-each select="$modes">
              <axsl:apply-templates select="/" mode="{.}"/>
            </xsl:for-each>
          </axsl:template>
        </xsl:if>
        <xsl:for-each select="$modes">
          <axsl:template match="@*|node()" priority="-2" mode="{.}">
            <axsl:apply-templates select="@*|node()" mode="{.}"/>
          </axsl:template>
        </xsl:for-each>
      </xsl:for-each>

      <axsl:template match="/" mode="tw-location"/>
      <axsl:template match="*" mode="tw-location">
        <axsl:apply-templates select=".." mode="tw-location"/>
        <axsl:text>/*[</axsl:text>
        <axsl:value-of select="count(preceding-sibling::*) + 1"/>
        <axsl:text>]</axsl:text>
      </axsl:template>
      <axsl:template match="@*" mode="tw-location">
        <axsl:apply-templates select=".." mode="tw-location"/>
        <axsl:text>/@*[local-name()='</axsl:text>
        <axsl:value-of select="local-name()"/>
        <axsl:text>' and namespace-uri()='</axsl:text>
        <axsl:value-of select="namespace-uri()"/>
        <axsl:text>']</axsl:text>
      </axsl:template>
      <axsl:template match="text() | comment() | processing-instruction()" mode="tw-location">
        <axsl:apply-templates select=".." mode="tw-location"/>
        <axsl:text>/node()[</axsl:text>
        <axsl:value-of select="count(preceding-sibling::node()) + 1"/>
        <axsl:text>]</axsl:text>
      </axsl:template>
    </axsl:stylesheet>
  </xsl:template>

  <xsl:function name="sch:mode" as="xs:string">
    <xsl:param name="pattern" as="element()"/>
    <xsl:sequence select="concat('tw-', generate-id($pattern))"/>
  </xsl:function>

  <xsl:template match="sch:let" mode="let">
    <xsl:choose>
      <xsl:when test="@value">
        <axsl:variable name="{@name}" select="{@value}"/>
      </xsl:when>
      <xsl:otherwise>
        <axsl:variable name="{@name}">
          <xsl:copy-of select="node()"/>
        </axsl:variable>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An abstract rule lends its checks to the rules that extend it. -->
  <xsl:template match="sch:extends[@rule]" mode="check">
    <xsl:apply-templates select="(//sch:rule[@abstract = 'true'][@id = current()/@rule])[1]
                                 /(sch:assert | sch:report | sch:extends[@rule])" mode="check"/>
  </xsl:template>

  <xsl:template match="sch:assert" mode="check">
    <axsl:choose>
      <axsl:when test="{@test}"/>
      <axsl:otherwise>
        <svrl:failed-assert test="{@test}">
          <xsl:copy-of select="@id | @role | @flag | @see"/>
          <xsl:call-template name="location"/>
          <xsl:call-template name="references"/>
          <xsl:call-template name="text"/>
        </svrl:failed-assert>
      </axsl:otherwise>
    </axsl:choose>
  </xsl:template>

  <xsl:template match="sch:report" mode="check">
    <axsl:if test="{@test}">
      <svrl:successful-report test="{@test}">
        <xsl:copy-of select="@id | @role | @flag | @see"/>
        <xsl:call-template name="location"/>
        <xsl:call-template name="references"/>
        <xsl:call-template name="text"/>
      </svrl:successful-report>
    </axsl:if>
  </xsl:template>

  <xsl:template name="location">
    <axsl:attribute name="location">
      <axsl:apply-templates select="." mode="tw-location"/>
      <axsl:if test="count(. | /) = 1">/</axsl:if>
    </axsl:attribute>
  </xsl:template>

  <!-- The diagnostics and properties an assertion names, each with its text
       evaluated at the node, as the report's references. -->
  <xsl:template name="references">
    <xsl:variable name="schema" select="/*"/>
    <xsl:for-each select="tokenize(normalize-space(@diagnostics), ' ')">
      <xsl:variable name="id" select="."/>
      <xsl:for-each select="($schema//sch:diagnostics/sch:diagnostic[@id = $id])[1]">
        <svrl:diagnostic-reference diagnostic="{$id}">
          <svrl:text>
            <xsl:apply-templates mode="text"/>
          </svrl:text>
        </svrl:diagnostic-reference>
      </xsl:for-each>
    </xsl:for-each>
    <xsl:for-each select="tokenize(normalize-space(@properties), ' ')">
      <xsl:variable name="id" select="."/>
      <xsl:for-each select="($schema//sch:properties/sch:property[@id = $id])[1]">
        <svrl:property-reference property="{$id}">
          <xsl:copy-of select="@role | @scheme"/>
          <svrl:text>
            <xsl:apply-templates mode="text"/>
          </svrl:text>
        </svrl:property-reference>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="text">
    <xsl:if test="normalize-space(.) != '' or *">
      <svrl:text>
        <xsl:apply-templates mode="text"/>
      </svrl:text>
    </xsl:if>
  </xsl:template>

  <xsl:template match="sch:name" mode="text">
    <axsl:value-of select="name({if (@path) then @path else '.'})"/>
  </xsl:template>

  <xsl:template match="sch:value-of" mode="text">
    <axsl:value-of select="{@select}"/>
  </xsl:template>

  <xsl:template match="text()" mode="text">
    <xsl:value-of select="."/>
  </xsl:template>

  <!-- Markup for emphasis and direction gives its text. -->
  <xsl:template match="*" mode="text">
    <xsl:apply-templates mode="text"/>
  </xsl:template>

</xsl:stylesheet>
