<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="1.0">
  <xsl:template match="/">
    <xsl:if test="$mode = 'strict'">
      <xsl:message terminate="yes">strict mode stops here</xsl:message>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
