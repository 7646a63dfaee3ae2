<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <xsl:message>first message</xsl:message>
    <xsl:message>second  message</xsl:message>
    <out/>
  </xsl:template>
</xsl:stylesheet>
