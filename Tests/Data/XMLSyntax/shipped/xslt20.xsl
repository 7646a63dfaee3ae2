<?xml version="1.0"?>
<!-- XSLT 2.0: functions, grouping, regular expressions, several results,
     typed variables and the standard attributes. -->
<xsl:transform version="2.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
               xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:f="urn:functions"
               xpath-default-namespace="urn:in" exclude-result-prefixes="#all">
  <xsl:import-schema namespace="urn:in">
    <xs:schema targetNamespace="urn:in"><xs:element name="in"/></xs:schema>
  </xsl:import-schema>
  <xsl:output name="text" method="text" use-character-maps="quotes"/>
  <xsl:character-map name="quotes">
    <xsl:output-character character="&#x201C;" string="&quot;"/>
  </xsl:character-map>
  <xsl:key name="k" match="item" collation="http://www.w3.org/2005/xpath-functions/collation/codepoint">
    <xsl:sequence select="@id"/>
  </xsl:key>

  <xsl:function name="f:double" as="xs:integer" override="yes">
    <xsl:param name="n" as="xs:integer"/>
    <xsl:sequence select="$n * 2"/>
  </xsl:function>

  <xsl:template match="list" mode="#default a b" as="element()*">
    <xsl:for-each-group select="item" group-by="@kind" collation="{$coll}">
      <xsl:sort select="current-grouping-key()" stable="yes"/>
      <group key="{current-grouping-key()}" use-when="system-property('xsl:version') = '2.0'">
        <xsl:value-of select="current-group()/@name" separator=", "/>
      </group>
    </xsl:for-each-group>
    <xsl:for-each-group select="*" group-starting-with="head">
      <xsl:perform-sort select="current-group()">
        <xsl:sort select="."/>
      </xsl:perform-sort>
    </xsl:for-each-group>
    <xsl:analyze-string select="." regex="\d+" flags="x">
      <xsl:matching-substring><n><xsl:value-of select="f:double(xs:integer(.))"/></n></xsl:matching-substring>
      <xsl:non-matching-substring><xsl:value-of select="."/></xsl:non-matching-substring>
    </xsl:analyze-string>
    <xsl:result-document href="{@name}.txt" format="text" indent="{$indent}">
      <xsl:document validation="strip"><xsl:namespace name="p" select="'urn:p'"/></xsl:document>
    </xsl:result-document>
    <xsl:variable name="v" as="xs:string*" select="('a', 'b')"/>
    <xsl:next-match><xsl:with-param name="p" select="1" tunnel="yes"/></xsl:next-match>
    <xsl:apply-templates select="node()" mode="#current"/>
    <xsl:value-of>text</xsl:value-of>
  </xsl:template>
</xsl:transform>
