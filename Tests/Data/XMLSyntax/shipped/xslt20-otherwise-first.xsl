<xsl:stylesheet version="2.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"><xsl:template match="/"><xsl:choose><xsl:otherwise/><xsl:when test="1"/></xsl:choose></xsl:template></xsl:stylesheet>
