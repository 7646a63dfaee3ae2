<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"><xsl:template match="/"><xsl:try><xsl:catch/><xsl:sequence select="1"/></xsl:try></xsl:template></xsl:stylesheet>
