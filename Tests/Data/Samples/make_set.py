#!/usr/bin/env python3
# Writes the sample set: small schemas, each with a global element "root"
# (the schemas they import are in "parts"),
# one for each facet kind, compositor, import, substitution group and kind of
# pattern that a sample must satisfy. Run it from anywhere; it rewrites the
# folder "set" beside it.
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "set")
XS = 'xmlns:xs="http://www.w3.org/2001/XMLSchema"'
schemas = {}


def xsd(name, body, extra=""):
    schemas[name + ".xsd"] = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"<xs:schema {XS}{extra}>\n{body}\n</xs:schema>\n")


def simple(name, base, facets, attribute=False):
    """A root whose content (or required attribute) is a restriction."""
    restriction = f'<xs:simpleType name="T"><xs:restriction base="xs:{base}">{facets}</xs:restriction></xs:simpleType>'
    if attribute:
        root = ('<xs:element name="root"><xs:complexType><xs:attribute name="v" type="T" use="required"/>'
                "</xs:complexType></xs:element>")
    else:
        root = ('<xs:element name="root"><xs:complexType><xs:sequence><xs:element name="v" type="T"/>'
                "</xs:sequence></xs:complexType></xs:element>")
    xsd(name, restriction + "\n" + root)


def f(kind, value):
    return f'<xs:{kind} value="{value}"/>'


# Bound facets on every ordered datatype, alone and together.
bounds = {
    "byte": ("5", "100"), "short": ("-5", "7"), "int": ("10", "20"), "long": ("-3", "3"),
    "unsignedByte": ("200", "250"), "unsignedShort": ("1", "9"), "unsignedInt": ("7", "10"),
    "unsignedLong": ("0", "2"), "integer": ("1", "5"), "positiveInteger": ("3", "6"),
    "negativeInteger": ("-9", "-2"), "nonNegativeInteger": ("4", "8"), "nonPositiveInteger": ("-8", "-4"),
    "decimal": ("1.5", "2.25"), "float": ("1.5", "2.5"), "double": ("-1.5", "0"),
    "date": ("2020-02-27", "2020-03-02"), "dateTime": ("2020-01-01T00:00:00", "2020-01-03T00:00:00"),
    "time": ("10:00:00", "10:00:05"), "gYear": ("1999", "2001"), "gYearMonth": ("1999-12", "2000-02"),
    "gMonth": ("--02", "--04"), "gDay": ("---10", "---12"), "gMonthDay": ("--02-27", "--03-02"),
}
for base, (low, high) in bounds.items():
    simple(f"bound-{base}-minExclusive", base, f("minExclusive", low))
    simple(f"bound-{base}-maxExclusive", base, f("maxExclusive", high))
    simple(f"bound-{base}-between", base, f("minExclusive", low) + f("maxExclusive", high))
    simple(f"bound-{base}-inclusive", base, f("minInclusive", low) + f("maxInclusive", high), attribute=True)

# Values at the ends of calendars and ranges.
simple("edge-gMonthDay-maxExclusive-march", "gMonthDay", f("maxExclusive", "--03-01"))
simple("edge-gMonthDay-minExclusive-april", "gMonthDay", f("minExclusive", "--04-30"))
simple("edge-gMonthDay-first", "gMonthDay", f("maxExclusive", "--01-01"))
simple("edge-gDay-first", "gDay", f("maxExclusive", "---01"))
simple("edge-gMonth-last", "gMonth", f("minExclusive", "--12"))
simple("edge-date-leap", "date", f("minExclusive", "2021-02-28"))
simple("edge-byte-top", "byte", f("minExclusive", "126"))
simple("edge-integer-empty", "integer", f("minExclusive", "1") + f("maxExclusive", "2"))

# Digits facets.
simple("digits-integer-total3", "integer", f("totalDigits", "3"))
simple("digits-int-total2", "int", f("totalDigits", "2"))
simple("digits-long-total4-min", "long", f("totalDigits", "4") + f("minInclusive", "-50"))
simple("digits-decimal-t5f2", "decimal", f("totalDigits", "5") + f("fractionDigits", "2"))
simple("digits-decimal-f0", "decimal", f("fractionDigits", "0"))
simple("digits-decimal-f2-min", "decimal", f("fractionDigits", "2") + f("minInclusive", "1.2345"))
simple("digits-decimal-t2-max", "decimal", f("totalDigits", "2") + f("maxExclusive", "10"))
simple("digits-decimal-t3-range", "decimal", f("totalDigits", "3") + f("minInclusive", "100") + f("maxInclusive", "900"))
simple("digits-byte-total1", "byte", f("totalDigits", "1"), attribute=True)
simple("digits-unsignedInt-total3", "unsignedInt", f("totalDigits", "3"))

# Length facets on every string-like datatype.
for base in ["string", "normalizedString", "token", "NMTOKEN", "Name", "NCName", "anyURI", "hexBinary",
             "base64Binary", "language", "QName", "ID"]:
    simple(f"length-{base}-exact", base, f("length", "4" if base != "language" else "2"))
    simple(f"length-{base}-range", base, f("minLength", "6") + f("maxLength", "9"))
simple("length-string-max2", "string", f("maxLength", "2"), attribute=True)
simple("length-NMTOKENS-items", "NMTOKENS", f("length", "2"))

# Patterns: alternation, escapes, classes, several per step and per
# derivation, lengths beside them, and counts far beyond any sample.
patterns = {
    "alternation": "(ab|cd)",
    "alternation-top": "red|green|blue",
    "escaped-bar": "e\\|f",
    "escapes": "\\d{3}-\\d{4}\\.\\*",
    "class-subtraction": "[a-z-[aeiou]]{4}",
    "category": "\\p{Lu}{2}\\p{Nd}",
    "postcode": "[A-Z]{2}[0-9]{1,2} [0-9][A-Z]{2}",
    "optional-groups": "(x(y|z)?)+w",
    "nested": "((a|b)(c|d)){2}",
    "names": "\\i\\c*",
    "count-huge": "x{2147483647}",
    "count-large": "x{5000}",
    "count-nested": "(x{100}){100}",
    "count-range": "y{3,2147483647}",
}
for name, pattern in patterns.items():
    simple(f"pattern-{name}", "string", f("pattern", pattern))
simple("pattern-two-in-one-step", "string", f("pattern", "[a-c]{3}") + f("pattern", "\\d{2}"))
simple("pattern-with-length", "string", f("pattern", "[a-z]+") + f("length", "5"))
simple("pattern-integer", "integer", f("pattern", "1[0-9]{2}"))
simple("pattern-bar-in-class", "string", f("pattern", "[|a]{2}"))
simple("pattern-date-bound", "date", f("pattern", "\\d\\d\\d\\d-\\d\\d-\\d\\d") + f("minInclusive", "2010-01-01"))
simple("pattern-integer-bound", "integer", f("pattern", "[0-9]+") + f("minInclusive", "5"))
simple("pattern-decimal-digits", "decimal", f("pattern", "\\d+\\.\\d") + f("fractionDigits", "1") + f("maxExclusive", "10"))
xsd("pattern-two-steps",
    '<xs:simpleType name="A"><xs:restriction base="xs:string"><xs:pattern value="(ab|cd)|e\\|f"/></xs:restriction></xs:simpleType>'
    '<xs:simpleType name="B"><xs:restriction base="A"><xs:pattern value="[a-e].*"/></xs:restriction></xs:simpleType>'
    '<xs:element name="root" type="B"/>')

# Enumerations, lists and unions.
simple("enum-string", "string", f("enumeration", "one") + f("enumeration", "two"))
simple("enum-int", "int", f("enumeration", "3") + f("enumeration", "9"), attribute=True)
xsd("list-int", '<xs:simpleType name="L"><xs:list itemType="xs:int"/></xs:simpleType><xs:element name="root" type="L"/>')
xsd("union-date-int",
    '<xs:simpleType name="U"><xs:union memberTypes="xs:date xs:int"/></xs:simpleType><xs:element name="root" type="U"/>')
xsd("union-anonymous",
    '<xs:element name="root"><xs:simpleType><xs:union><xs:simpleType><xs:restriction base="xs:byte">'
    '<xs:minExclusive value="5"/></xs:restriction></xs:simpleType><xs:simpleType><xs:restriction base="xs:string">'
    '<xs:enumeration value="none"/></xs:restriction></xs:simpleType></xs:union></xs:simpleType></xs:element>')

# Compositors and content.
el = '<xs:element name="{0}" type="xs:{1}"{2}/>'
xsd("compositor-sequence",
    '<xs:element name="root"><xs:complexType><xs:sequence>' + el.format("a", "int", "") + el.format("b", "date", "")
    + el.format("c", "string", ' minOccurs="0"') + "</xs:sequence></xs:complexType></xs:element>")
xsd("compositor-choice",
    '<xs:element name="root"><xs:complexType><xs:choice>' + el.format("a", "int", "") + el.format("b", "date", "")
    + "</xs:choice></xs:complexType></xs:element>")
xsd("compositor-all",
    '<xs:element name="root"><xs:complexType><xs:all>' + el.format("a", "int", "") + el.format("b", "boolean", "")
    + el.format("c", "string", ' minOccurs="0"') + "</xs:all></xs:complexType></xs:element>")
xsd("compositor-nested",
    '<xs:element name="root"><xs:complexType><xs:sequence><xs:choice maxOccurs="3">' + el.format("a", "int", "")
    + '<xs:sequence>' + el.format("b", "int", "") + el.format("c", "int", "") + "</xs:sequence></xs:choice>"
    + el.format("d", "gYear", ' minOccurs="2" maxOccurs="4"') + "</xs:sequence></xs:complexType></xs:element>")
xsd("compositor-repetition",
    '<xs:element name="root"><xs:complexType><xs:sequence maxOccurs="unbounded" minOccurs="2">'
    + el.format("a", "short", "") + "</xs:sequence></xs:complexType></xs:element>")
xsd("compositor-group-ref",
    '<xs:group name="G"><xs:sequence>' + el.format("a", "int", "") + el.format("b", "int", "") + "</xs:sequence></xs:group>"
    '<xs:element name="root"><xs:complexType><xs:sequence><xs:group ref="G"/><xs:group ref="G"/></xs:sequence>'
    "</xs:complexType></xs:element>")
xsd("content-attributes",
    '<xs:attributeGroup name="AG"><xs:attribute name="g" type="xs:positiveInteger" use="required"/></xs:attributeGroup>'
    '<xs:element name="root"><xs:complexType><xs:attribute name="a" type="xs:date" use="required"/>'
    '<xs:attribute name="b" type="xs:string"/><xs:attribute name="c" type="xs:string" fixed="x"/>'
    '<xs:attributeGroup ref="AG"/></xs:complexType></xs:element>')
xsd("content-mixed",
    '<xs:element name="root"><xs:complexType mixed="true"><xs:sequence>' + el.format("b", "int", "")
    + "</xs:sequence></xs:complexType></xs:element>")
xsd("content-empty", '<xs:element name="root"><xs:complexType/></xs:element>')
xsd("content-simple-extension",
    '<xs:element name="root"><xs:complexType><xs:simpleContent><xs:extension base="xs:decimal">'
    '<xs:attribute name="unit" type="xs:token" use="required"/></xs:extension></xs:simpleContent></xs:complexType>'
    "</xs:element>")
xsd("content-simple-restriction",
    '<xs:complexType name="P"><xs:simpleContent><xs:extension base="xs:int"><xs:attribute name="u" type="xs:string"/>'
    '</xs:extension></xs:simpleContent></xs:complexType><xs:complexType name="Q"><xs:simpleContent>'
    '<xs:restriction base="P"><xs:minExclusive value="40"/><xs:maxInclusive value="50"/></xs:restriction>'
    '</xs:simpleContent></xs:complexType><xs:element name="root" type="Q"/>')
xsd("content-complex-extension",
    '<xs:complexType name="Base"><xs:sequence>' + el.format("a", "int", "") + '</xs:sequence></xs:complexType>'
    '<xs:complexType name="Derived"><xs:complexContent><xs:extension base="Base"><xs:sequence>'
    + el.format("b", "dateTime", "") + '</xs:sequence><xs:attribute name="n" type="xs:NCName" use="required"/>'
    '</xs:extension></xs:complexContent></xs:complexType><xs:element name="root" type="Derived"/>')
xsd("content-recursion",
    '<xs:element name="root" type="Node"/><xs:complexType name="Node"><xs:sequence>'
    '<xs:element name="node" type="Node" minOccurs="0" maxOccurs="unbounded"/></xs:sequence>'
    '<xs:attribute name="id" type="xs:ID" use="required"/></xs:complexType>')
xsd("content-id-idref",
    '<xs:element name="root"><xs:complexType><xs:sequence><xs:element name="ref" type="xs:IDREF"/></xs:sequence>'
    '<xs:attribute name="id" type="xs:ID" use="required"/></xs:complexType></xs:element>')
xsd("content-any-optional",
    '<xs:element name="root"><xs:complexType><xs:sequence><xs:any minOccurs="0" processContents="lax"/>'
    '</xs:sequence><xs:anyAttribute/></xs:complexType></xs:element>')
xsd("content-nillable-default",
    '<xs:element name="root"><xs:complexType><xs:sequence><xs:element name="a" type="xs:int" default="4"/>'
    '<xs:element name="b" type="xs:string" fixed="fix"/></xs:sequence></xs:complexType></xs:element>')

# Substitution groups.
xsd("substitution-abstract",
    '<xs:element name="shape" abstract="true" type="xs:string"/>'
    '<xs:element name="circle" substitutionGroup="shape" type="xs:string"/>'
    '<xs:element name="root"><xs:complexType><xs:sequence><xs:element ref="shape"/></xs:sequence></xs:complexType>'
    "</xs:element>")
xsd("substitution-head",
    '<xs:element name="item" type="xs:int"/><xs:element name="special" substitutionGroup="item" type="xs:int"/>'
    '<xs:element name="root"><xs:complexType><xs:sequence><xs:element ref="item" maxOccurs="2"/></xs:sequence>'
    "</xs:complexType></xs:element>")
xsd("substitution-derived",
    '<xs:complexType name="B"><xs:sequence>' + el.format("x", "int", "") + '</xs:sequence></xs:complexType>'
    '<xs:complexType name="D"><xs:complexContent><xs:extension base="B"><xs:sequence>' + el.format("y", "int", "")
    + '</xs:sequence></xs:extension></xs:complexContent></xs:complexType>'
    '<xs:element name="head" type="B" abstract="true"/><xs:element name="member" type="D" substitutionGroup="head"/>'
    '<xs:element name="root"><xs:complexType><xs:sequence><xs:element ref="head"/></xs:sequence></xs:complexType>'
    "</xs:element>")

# Namespaces: imports into a no-namespace schema and into a namespaced one.
schemas["parts/imported-a.xsd"] = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    f'<xs:schema {XS} targetNamespace="urn:imported:a" elementFormDefault="qualified" '
    'attributeFormDefault="qualified">\n'
    '<xs:element name="part" type="xs:gMonthDay"/><xs:attribute name="code" type="xs:NCName"/>\n'
    '<xs:simpleType name="Small"><xs:restriction base="xs:byte"><xs:minExclusive value="5"/>'
    '</xs:restriction></xs:simpleType>\n</xs:schema>\n')
schemas["parts/imported-b.xsd"] = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    f'<xs:schema {XS} targetNamespace="urn:imported:b" elementFormDefault="qualified">\n'
    '<xs:element name="note" type="xs:string"/>\n</xs:schema>\n')
imports = ('<xs:import namespace="urn:imported:a" schemaLocation="parts/imported-a.xsd"/>'
           '<xs:import namespace="urn:imported:b" schemaLocation="parts/imported-b.xsd"/>')
xsd("import-no-namespace",
    imports + '<xs:element name="root"><xs:complexType><xs:sequence><xs:element ref="a:part"/><xs:element ref="b:note"/>'
    '<xs:element name="small" type="a:Small"/></xs:sequence><xs:attribute ref="a:code" use="required"/>'
    "</xs:complexType></xs:element>",
    ' xmlns:a="urn:imported:a" xmlns:b="urn:imported:b"')
xsd("import-namespaced",
    imports + '<xs:element name="root"><xs:complexType><xs:sequence><xs:element ref="a:part"/>'
    '<xs:element name="own" type="xs:int"/></xs:sequence><xs:attribute ref="a:code" use="required"/></xs:complexType>'
    "</xs:element>",
    ' xmlns:a="urn:imported:a" xmlns:b="urn:imported:b" targetNamespace="urn:root" elementFormDefault="qualified"')
xsd("import-namespaced-unqualified",
    imports + '<xs:element name="root"><xs:complexType><xs:sequence><xs:element ref="b:note"/>'
    '<xs:element name="own" type="xs:int"/></xs:sequence></xs:complexType></xs:element>',
    ' xmlns:a="urn:imported:a" xmlns:b="urn:imported:b" targetNamespace="urn:root"')
schemas["parts/included.xsd"] = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    f'<xs:schema {XS}>\n<xs:simpleType name="Code"><xs:restriction base="xs:string">'
    '<xs:pattern value="[A-Z](-|\\.)\\d"/></xs:restriction></xs:simpleType>\n</xs:schema>\n')
xsd("include-chameleon",
    '<xs:include schemaLocation="parts/included.xsd"/><xs:element name="root"><xs:complexType><xs:sequence>'
    '<xs:element name="code" type="t:Code"/></xs:sequence></xs:complexType></xs:element>',
    ' xmlns:t="urn:chameleon" targetNamespace="urn:chameleon" elementFormDefault="qualified"')

# Values found wrong on schemas written elsewhere: a boolean named by its
# pattern, a time bound with a zone, user-defined lists of a length, QName
# values whose prefix the schema declares, a pattern wider than its base
# type, a carriage return, an optional huge count, IDREFS of one name, and a
# pattern libxml2 takes and Xerces cannot read.
for name, pattern in {"true": "true", "repeated": "(true)+", "either": "true|false"}.items():
    simple(f"value-boolean-pattern-{name}", "boolean", f("pattern", pattern))
simple("value-time-zone-bound", "time", f("minExclusive", "13:20:00-05:00"))
xsd("value-list-length",
    '<xs:simpleType name="L"><xs:restriction><xs:simpleType><xs:list itemType="xs:int"/></xs:simpleType>'
    '<xs:length value="2"/></xs:restriction></xs:simpleType><xs:element name="root" type="L"/>')
xsd("value-list-range",
    '<xs:simpleType name="L"><xs:restriction><xs:simpleType><xs:list itemType="xs:date"/></xs:simpleType>'
    '<xs:minLength value="3"/><xs:maxLength value="4"/></xs:restriction></xs:simpleType>'
    '<xs:element name="root"><xs:complexType><xs:attribute name="v" type="L" use="required"/></xs:complexType>'
    '</xs:element>')
xsd("value-qname-prefixed",
    '<xs:simpleType name="Q"><xs:restriction base="xs:QName"><xs:enumeration value="foo:fo"/></xs:restriction>'
    '</xs:simpleType><xs:element name="root"><xs:complexType><xs:sequence><xs:element name="e" type="Q"/>'
    '<xs:element name="f" type="xs:QName" fixed="foo:fi"/></xs:sequence>'
    '<xs:attribute name="a" type="Q" use="required"/><xs:attribute name="b" type="xs:QName" fixed="foo:fb"/>'
    '</xs:complexType></xs:element>',
    ' xmlns:foo="urn:foo"')
# A QName on the document element itself: its simple content, and an
# attribute beside simple content.
xsd("value-qname-root-content",
    '<xs:simpleType name="Q"><xs:restriction base="xs:QName"><xs:enumeration value="foo:fo"/></xs:restriction>'
    '</xs:simpleType><xs:element name="root" type="Q"/>',
    ' xmlns:foo="urn:foo"')
xsd("value-qname-root-simple-content",
    '<xs:simpleType name="Q"><xs:restriction base="xs:QName"><xs:enumeration value="foo:fo"/></xs:restriction>'
    '</xs:simpleType><xs:element name="root"><xs:complexType><xs:simpleContent><xs:extension base="Q">'
    '<xs:attribute name="a" type="Q" use="required"/></xs:extension></xs:simpleContent></xs:complexType>'
    '</xs:element>',
    ' xmlns:foo="urn:foo"')
# Bounds with a time zone and on the last day of a month, and a language
# tag that a pattern shapes.
simple("value-gYear-zone-bound", "gYear", f("minExclusive", "2001Z"))
simple("value-gYear-zone-bounds", "gYear", f("minInclusive", "1999+05:00") + f("maxExclusive", "2001+05:00"))
simple("value-gMonthDay-zone-bound", "gMonthDay", f("maxExclusive", "--03-01-08:00"))
simple("value-gMonthDay-month-end", "gMonthDay", f("minExclusive", "--01-31") + f("maxInclusive", "--02-29"))
simple("value-gMonthDay-month-end-zone", "gMonthDay", f("minInclusive", "--04-30Z"), attribute=True)
simple("value-gMonthDay-month-end-zone-exclusive", "gMonthDay", f("minExclusive", "--04-30+02:00"))
simple("value-gYear-zone-negative-bound", "gYear", f("maxExclusive", "2001-05:00"))
simple("value-language-pattern-digits", "language", f("pattern", "[0-9a-z]{1,3}"))
simple("value-language-pattern-wide", "language", f("pattern", "[a-zA-Z0-9\\-]+"))
simple("value-language-pattern-either", "language", f("pattern", "\\d|[a-z]{2}"))
simple("value-language-pattern", "language", f("pattern", "[a-z]{2}-[A-Z]{2}"))
simple("value-language-pattern-primary", "language", f("pattern", "[a-z]{3}"))
simple("value-pattern-base-lexical", "NCName", f("pattern", "[\\i\\c]*"))
simple("value-carriage-return", "string", f("pattern", "a\\rb"))
simple("value-optional-huge-count", "string", f("pattern", "(x{2147483647})?"))
xsd("value-idrefs-max1",
    '<xs:simpleType name="R"><xs:restriction base="xs:IDREFS"><xs:maxLength value="1"/></xs:restriction>'
    '</xs:simpleType><xs:element name="root"><xs:complexType><xs:sequence><xs:element name="ref" type="R"/>'
    '<xs:element name="target"><xs:complexType><xs:attribute name="id" type="xs:ID" use="required"/>'
    '</xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>')
simple("value-pattern-unsupported", "string", f("pattern", "\\p{IsFoo}+"))

# RELAX NG: names written with white space around them, data with params.
RNG = 'xmlns="http://relaxng.org/ns/structure/1.0" datatypeLibrary="http://www.w3.org/2001/XMLSchema-datatypes"'


def rng(name, body):
    schemas[name + ".rng"] = f'<?xml version="1.0" encoding="UTF-8"?>\n<grammar {RNG}>\n<start>{body}</start>\n</grammar>\n'


rng("relaxng-name-attribute-spaces", '<element name=" root "><attribute name="  id "><data type="int"/></attribute>'
    '<element name="\tchild\n"><text/></element></element>')
rng("relaxng-name-element-spaces", '<element><name> root </name><element><name>\n  child </name><empty/></element>'
    '</element>')
rng("relaxng-pattern-alternation", '<element name="root"><data type="string"><param name="pattern">(ab|cd)</param>'
    '</data></element>')
rng("relaxng-pattern-escaped", '<element name="root"><data type="string"><param name="pattern">e\\|f</param></data>'
    '</element>')
rng("relaxng-byte-bounds", '<element name="root"><data type="byte"><param name="minExclusive">5</param></data>'
    '</element>')
rng("relaxng-interleave", '<element name="root"><interleave><element name="a"><data type="date"/></element>'
    '<element name="b"><data type="boolean"/></element></interleave></element>')
rng("relaxng-choice-value", '<element name="root"><choice><value>x</value><value>y</value></choice></element>')
rng("relaxng-ref-spaces", '<element name="root"><ref name=" body "/></element></start><define name="body">'
    '<element name="b"><data type="gMonthDay"><param name="maxExclusive">--03-01</param></data></element></define>'
    '<start combine="choice"><notAllowed/>')

# RELAX NG: an externalRef under xml:base, and one that is the schema.
schemas["parts/external-child.rng"] = (
    f'<?xml version="1.0" encoding="UTF-8"?>\n<element name="child" {RNG}><data type="byte">'
    '<param name="minExclusive">5</param></data></element>\n')
schemas["parts/external-root.rng"] = (
    f'<?xml version="1.0" encoding="UTF-8"?>\n<grammar {RNG}><start><element name="root">'
    '<externalRef href="external-child.rng"/></element></start></grammar>\n')
rng("relaxng-externalref-base", '<element name="root"><externalRef xml:base="parts/" href="external-child.rng"/>'
    '</element>')
schemas["relaxng-externalref-root.rng"] = (
    f'<?xml version="1.0" encoding="UTF-8"?>\n<externalRef {RNG} href="parts/external-root.rng"/>\n')


# DTDs: the dialog preselects "root", the one element no other contains
# (one holds itself), and a content model that recursion stops still gets
# its shortest valid form.
def dtd(name, body):
    schemas[name + ".dtd"] = '<?xml version="1.0" encoding="UTF-8"?>\n' + body + "\n"


dtd("dtd-root-preselected",
    '<!ELEMENT a (#PCDATA)>\n<!ELEMENT root (a, (root | section)*)>\n<!ELEMENT section (a, section*)>')
dtd("dtd-recursion-shortest",
    '<!ELEMENT root (callout)>\n<!ELEMENT callout ((note | para)+)>\n<!ELEMENT note (callout+)>\n'
    '<!ELEMENT para (#PCDATA)>')
# A required reference before any required ID: an optional ID names it.
dtd("dtd-idrefs-before-id",
    '<!ELEMENT root (ref, item)>\n<!ELEMENT ref EMPTY>\n<!ATTLIST ref to IDREFS #REQUIRED>\n'
    '<!ELEMENT item (#PCDATA | item)*>\n<!ATTLIST item id ID #IMPLIED>')

shutil.rmtree(OUT, ignore_errors=True)
os.makedirs(os.path.join(OUT, "parts"))
for name, text in sorted(schemas.items()):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as out:
        out.write(text)
print(len(schemas), "schemas in", OUT)
