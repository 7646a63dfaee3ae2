/*
 * Describes the generated catalogue twice, as a DTD and as a pair of schemas, and queries it by
 * stylesheet and by XPath. All but the XPath expression go through WriteFile into a temporary
 * directory the caller owns, and WriteCatalogGrammars hands back the paths. The constants mirror
 * what AppendItem emits, so a change to its elements, their order or their namespaces must be made
 * in the DTD and the schemas too.
 */
#pragma once
// The grammars, stylesheet and expression the processing benchmarks run over
// the generated catalogue (BenchDocument.h), with the files they are read
// from: catalog.dtd, catalog.xsd (importing extra.xsd) and select.xsl.

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace benchdoc {

// A DTD knows no namespaces: x:note and x:kind match by literal prefix, and the xmlns attributes
// have to be declared like any others.
inline constexpr char cCatalogDTD[] =
    "<!ELEMENT catalog (item*)>\n"
    "<!ATTLIST catalog xmlns CDATA #FIXED 'urn:example:catalog' "
    "xmlns:x CDATA #FIXED 'urn:example:extra'>\n"
    "<!ELEMENT item (title, description, data, x:note, empty)>\n"
    "<!ATTLIST item id ID #REQUIRED x:kind CDATA #IMPLIED price CDATA #IMPLIED>\n"
    "<!ELEMENT title (#PCDATA)>\n<!ELEMENT description (#PCDATA|em)*>\n"
    "<!ELEMENT em (#PCDATA)>\n<!ELEMENT data (#PCDATA)>\n<!ELEMENT x:note (#PCDATA)>\n"
    "<!ATTLIST x:note lang CDATA #IMPLIED status CDATA #IMPLIED>\n"
    "<!ELEMENT empty EMPTY>\n<!ATTLIST empty flag CDATA #IMPLIED>\n";

// Child order is fixed by the sequence, as in the DTD, but em may occur at most once here while
// the DTD takes any number; AppendItem writes one.
inline constexpr char cCatalogXSD[] =
    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:example:catalog' "
    "xmlns='urn:example:catalog' xmlns:x='urn:example:extra' elementFormDefault='qualified'>"
    "<xs:import namespace='urn:example:extra' schemaLocation='extra.xsd'/>"
    "<xs:element name='catalog'><xs:complexType><xs:sequence><xs:element name='item' minOccurs='0' "
    "maxOccurs='unbounded'><xs:complexType><xs:sequence><xs:element name='title' type='xs:string'/>"
    "<xs:element name='description'><xs:complexType mixed='true'><xs:sequence>"
    "<xs:element name='em' type='xs:string' minOccurs='0'/></xs:sequence></xs:complexType></xs:element>"
    "<xs:element name='data' type='xs:string'/><xs:element ref='x:note'/>"
    "<xs:element name='empty'><xs:complexType><xs:attribute name='flag'/></xs:complexType></xs:element>"
    "</xs:sequence><xs:attribute name='id' type='xs:ID'/><xs:attribute ref='x:kind'/>"
    "<xs:attribute name='price' type='xs:decimal'/></xs:complexType></xs:element></xs:sequence>"
    "</xs:complexType></xs:element></xs:schema>";

// A schema document declares names for one target namespace only, so x:note and x:kind live here
// as global declarations that catalog.xsd can refer to.
inline constexpr char cCatalogExtraXSD[] =
    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:example:extra'>"
    "<xs:attribute name='kind'/><xs:element name='note'><xs:complexType><xs:simpleContent>"
    "<xs:extension base='xs:string'><xs:attribute name='lang'/><xs:attribute name='status'/></xs:extension>"
    "</xs:simpleContent></xs:complexType></xs:element></xs:schema>";

// The c prefix is needed because an unprefixed name in XPath 1.0 means no namespace. Prices run
// from 0.50 to 96.50 (N % 97, then .50), so item 50 at 50.50 is the first selected and 47 of every
// 97 match; the final count covers the data of all items.
inline constexpr char cCatalogXSL[] = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                                      "xmlns:c='urn:example:catalog'><xsl:output method='text'/>"
                                      "<xsl:template match='/'><xsl:for-each select='//c:item[@price &gt; 50]'>"
                                      "<xsl:value-of select='c:title'/><xsl:text>&#10;</xsl:text></xsl:for-each>"
                                      "<xsl:value-of select='count(//c:data)'/></xsl:template></xsl:stylesheet>";

// Items of the catalogue priced over 50, whatever their namespace.
inline constexpr char cCatalogXPath[] = "//*[local-name()='item'][@price > 50]";

// Text written to Name in Dir; its path. A failure is said on stderr, and the
// benchmark using the file then fails on its own terms.
inline QString WriteFile(const QTemporaryDir &Dir, const char *Name, const std::string &Text) {
    const QString path = Dir.filePath(QString::fromLatin1(Name));
    QFile f(path);
    // A short write counts as a failure too. Leaving the function closes f, which flushes the text
    // before the caller opens the path.
    if (!f.open(QIODevice::WriteOnly) || f.write(Text.data(), qint64(Text.size())) != qint64(Text.size()))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
}

// The paths hold only as long as the QTemporaryDir they were written to, which by default deletes
// its contents when destroyed.
struct TyCatalogGrammarFiles {
    QString DTD, XSD, XSL;
};

// The grammar files and the stylesheet, written into Dir.
inline TyCatalogGrammarFiles WriteCatalogGrammars(const QTemporaryDir &Dir) {
    TyCatalogGrammarFiles files;
    files.DTD = WriteFile(Dir, "catalog.dtd", cCatalogDTD);
    files.XSD = WriteFile(Dir, "catalog.xsd", cCatalogXSD);
    // Its path is not returned because catalog.xsd finds it by the relative schemaLocation
    // 'extra.xsd'; the name and the shared directory must stay in step with that import.
    WriteFile(Dir, "extra.xsd", cCatalogExtraXSD);
    files.XSL = WriteFile(Dir, "select.xsl", cCatalogXSL);
    return files;
}

} // namespace benchdoc
