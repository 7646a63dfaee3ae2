<?xml version="1.0" encoding="UTF-8"?>
<!-- Fails unless the source is a document whose element is "root". -->
<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <xsl:if test="not(/root)">
      <xsl:sequence select="error(QName('', 'NOROOT'), 'no root element')"/>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
