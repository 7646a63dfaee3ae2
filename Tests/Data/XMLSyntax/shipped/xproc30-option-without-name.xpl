<p:declare-step xmlns:p="http://www.w3.org/ns/xproc" version="3.0"><p:option select="1"/></p:declare-step>
