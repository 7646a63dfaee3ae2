<p:declare-step xmlns:p="http://www.w3.org/ns/xproc" version="3.0"><p:no-such-step/></p:declare-step>
