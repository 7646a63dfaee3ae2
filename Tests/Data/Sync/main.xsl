<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="1.0">
  <xsl:include href="module.xsl"/>
  <xsl:param name="mode" select="'lenient'"/>
</xsl:stylesheet>
