<xsl:stylesheet version="3.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"><xsl:function name="f:f" xmlns:f="urn:f" visibility="secret"/></xsl:stylesheet>
