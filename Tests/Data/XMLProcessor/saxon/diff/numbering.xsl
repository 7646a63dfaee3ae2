<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" omit-xml-declaration="yes"/>
  <xsl:key name="by-author" match="book" use="author"/>
  <xsl:template match="/">
    <authors>
      <xsl:for-each select="//book[generate-id() = generate-id(key('by-author', author)[1])]">
        <xsl:sort select="author"/>
        <author n="{position()}" name="{author}" books="{count(key('by-author', author))}">
          <xsl:for-each select="key('by-author', author)">
            <xsl:number value="position()" format="i"/><xsl:text>. </xsl:text><xsl:value-of select="title"/>
          </xsl:for-each>
        </author>
      </xsl:for-each>
    </authors>
  </xsl:template>
</xsl:stylesheet>
