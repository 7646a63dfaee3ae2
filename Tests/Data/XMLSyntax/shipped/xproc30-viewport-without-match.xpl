<p:declare-step xmlns:p="http://www.w3.org/ns/xproc" version="3.0"><p:viewport><p:identity/></p:viewport></p:declare-step>
