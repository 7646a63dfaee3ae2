<?xml version="1.0"?>
<!-- An XProc 3.0 pipeline: ports, options, variables, compound steps,
     connections and a step of another namespace. -->
<p:declare-step xmlns:p="http://www.w3.org/ns/xproc" xmlns:x="urn:steps"
                xmlns:xs="http://www.w3.org/2001/XMLSchema" version="3.0" name="main">
  <p:import href="steps.xpl"/>
  <p:input port="source" content-types="xml" select="/*"/>
  <p:output port="result" sequence="true"/>
  <p:option name="threshold" as="xs:integer" select="3"/>
  <p:variable name="count" as="xs:integer" select="count(//item)"/>
  <p:viewport match="item[@old]" use-when="true()">
    <p:add-attribute attribute-name="checked" attribute-value="yes" match="."/>
  </p:viewport>
  <p:if test="$count gt $threshold">
    <p:delete match="item[last()]"/>
  </p:if>
  <p:choose>
    <p:when test="/*/@draft">
      <p:identity><p:with-input><p:inline><draft/></p:inline></p:with-input></p:identity>
    </p:when>
    <p:otherwise>
      <p:xslt>
        <p:with-input port="stylesheet" href="style.xsl"/>
        <p:with-option name="parameters" as="map(*)" select="map{}"/>
      </p:xslt>
    </p:otherwise>
  </p:choose>
  <x:custom-step/>
</p:declare-step>
