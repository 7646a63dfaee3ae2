<?xml version="1.0"?>
<!-- XSLT 3.0: packages, modes, accumulators, iteration, maps, merging,
     dynamic evaluation, text value templates and URI-qualified names. -->
<xsl:package name="urn:pkg" package-version="1.0" version="3.0" declared-modes="no"
             xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
             xmlns:xs="http://www.w3.org/2001/XMLSchema" expand-text="yes">
  <xsl:use-package name="urn:lib" package-version="*">
    <xsl:accept component="function" names="*" visibility="private"/>
    <xsl:override>
      <xsl:template name="Q{urn:lib}header">overridden</xsl:template>
    </xsl:override>
  </xsl:use-package>
  <xsl:expose component="template" names="*" visibility="public"/>
  <xsl:global-context-item as="document-node()" use="required"/>
  <xsl:mode name="m" on-no-match="shallow-copy" streamable="false" visibility="public"/>
  <xsl:accumulator name="depth" initial-value="0" as="xs:integer">
    <xsl:accumulator-rule match="*" phase="start" select="$value + 1"/>
    <xsl:accumulator-rule match="*" phase="end" select="$value - 1"/>
  </xsl:accumulator>

  <xsl:template match="/" mode="m #unnamed">
    <xsl:context-item as="document-node()" use="required"/>
    <xsl:param name="p" as="xs:string" required="false" tunnel="true"/>
    <xsl:iterate select="1 to 5">
      <xsl:param name="sum" select="0"/>
      <xsl:on-completion select="$sum"/>
      <xsl:if test=". gt 4"><xsl:break select="$sum"/></xsl:if>
      <xsl:next-iteration><xsl:with-param name="sum" select="$sum + ."/></xsl:next-iteration>
    </xsl:iterate>
    <xsl:try select="doc('missing.xml')">
      <xsl:catch errors="err:FODC0002" select="()"/>
      <xsl:fallback/>
    </xsl:try>
    <xsl:map>
      <xsl:map-entry key="'a'" select="1"/>
    </xsl:map>
    <xsl:merge>
      <xsl:merge-source name="a" select="doc('a.xml')//r" sort-before-merge="yes">
        <xsl:merge-key select="@k" order="{$order}"/>
      </xsl:merge-source>
      <xsl:merge-action><xsl:copy-of select="current-merge-group()"/></xsl:merge-action>
    </xsl:merge>
    <xsl:evaluate xpath="$expr" as="item()*" context-item="." with-params="map{}"/>
    <xsl:fork>
      <xsl:sequence select="1"/>
      <xsl:sequence select="2"/>
    </xsl:fork>
    <xsl:source-document href="{$uri}" streamable="no"><xsl:assert test="*" error-code="Q{{urn:e}}e">empty</xsl:assert></xsl:source-document>
    <list><xsl:where-populated><xsl:on-empty select="'none'"/><item>{.}</item></xsl:where-populated></list>
    <xsl:message terminate="{$stop}" error-code="stop">done</xsl:message>
    <xsl:copy select="." validation="strip"/>
    <xsl:number value="1" start-at="0" ordinal="yes"/>
    <xsl:text>{count(*)} items</xsl:text>
  </xsl:template>

  <xsl:function name="Q{urn:f}f" as="xs:integer" visibility="public" cache="yes">
    <xsl:param name="n" as="xs:integer"/>
    <xsl:sequence select="$n"/>
  </xsl:function>
</xsl:package>
