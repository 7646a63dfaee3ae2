<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="a/@b">
    <xsl:value-of select="count($x) + 1" separator="{$sep}"/>
    <xsl:if test="@id
        = 'x' (: multi-line
   comment :)">
      <out name="$y"/>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
