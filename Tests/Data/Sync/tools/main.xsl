<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="module.xsl"/>
  <xsl:output method="xml" indent="no"/>
  <xsl:template match="/"><result><xsl:call-template name="greet"/></result></xsl:template>
</xsl:stylesheet>
