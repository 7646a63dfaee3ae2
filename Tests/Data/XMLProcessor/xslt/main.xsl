<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" version="3.0" xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xsl:include href="m.xsl"/>
  <xsl:include href="sib.xsl"/>
  <xsl:param name="g" as="xs:integer" select="1"/>
  <xsl:param name="fixed" static="yes" select="1"/>
  <xsl:template name="main-t"/>
</xsl:stylesheet>
