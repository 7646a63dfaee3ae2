/*
 * Translates between the datatype names of DTDs and XML Schema, the universal names used in
 * grammars, and the enumeration. A universal name is a fixed namespace prefix followed by a local
 * name, so each translation tests or adds the prefix and looks the local name up in one of two
 * tables. The position in the larger table is also the enumeration value, which ties the table to
 * the enum in the header. Bad names give false in the conversions to and from universal names, but
 * an exception on the way to the enumeration.
 */
#include "XMLSyntax/XMLDatatypes_y.h"

#include "XMLSyntax/XMLSyntaxFormat_y.h"

#include <array>

namespace {

// In the order of TyXYZDatatype.
const std::array<const char16_t *, 46> cXSDDatatypes = {u"anyType",
                                                        u"anySimpleType",
                                                        u"anyURI",
                                                        u"base64Binary",
                                                        u"boolean",
                                                        u"byte",
                                                        u"date",
                                                        u"dateTime",
                                                        u"decimal",
                                                        u"double",
                                                        u"duration",
                                                        u"ENTITIES",
                                                        u"ENTITY",
                                                        u"float",
                                                        u"gDay",
                                                        u"gMonth",
                                                        u"gMonthDay",
                                                        u"gYear",
                                                        u"gYearMonth",
                                                        u"hexBinary",
                                                        u"ID",
                                                        u"IDREF",
                                                        u"IDREFS",
                                                        u"int",
                                                        u"integer",
                                                        u"language",
                                                        u"long",
                                                        u"Name",
                                                        u"NCName",
                                                        u"negativeInteger",
                                                        u"NMTOKEN",
                                                        u"NMTOKENS",
                                                        u"nonNegativeInteger",
                                                        u"nonPositiveInteger",
                                                        u"normalizedString",
                                                        u"NOTATION",
                                                        u"positiveInteger",
                                                        u"QName",
                                                        u"short",
                                                        u"string",
                                                        u"time",
                                                        u"token",
                                                        u"unsignedByte",
                                                        u"unsignedInt",
                                                        u"unsignedLong",
                                                        u"unsignedShort"};

// Apart from "CDATA", these names also stand in the XML Schema table.
const std::array<const char16_t *, 8> cDTDDatatypes = {u"CDATA", u"ENTITY", u"ENTITIES", u"ID",
                                                       u"IDREF", u"IDREFS", u"NMTOKEN",  u"NMTOKENS"};

// The comparison is exact and case-sensitive, and -1 means not found. The result is cast to
// TyXYZDatatype, so a name added, removed or moved must change in the enum as well: "boolean" is
// found at 4, which is XYZ_boolean.
int XSDIndex(const QString &Name) {
    for (size_t i = 0; i < cXSDDatatypes.size(); ++i)
        if (Name == QStringView(cXSDDatatypes[i]))
            return int(i);
    return -1;
}

} // namespace

CyXMLUniversalNameOrType::CyXMLUniversalNameOrType(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName)
    : _UniversalName(GetXMLSyntaxAttribute(XMLDOMNode, AttributeName)) {}

// Both the prefix and the local name must fit: "ID" without the namespace is refused. A universal
// name made from "CDATA" ends in "string", which is not in the DTD table, so it gives false here.
bool CyXMLUniversalNameOrType::ToDTDDatatype(QString &DTDDatatype) {
    const QString local = getLocalName();
    DTDDatatype = getIsBuiltInUniversalDatatype() && IsDTDDatatype(local) ? local : QString();
    return !DTDDatatype.isEmpty();
}

bool CyXMLUniversalNameOrType::ToXSDDatatype(QString &XSDDatatype) {
    const QString local = getLocalName();
    XSDDatatype = getIsBuiltInUniversalDatatype() && IsXSDDatatype(local) ? local : QString();
    return !XSDDatatype.isEmpty();
}

// "{urn:x}a" gives "a", and "a" without braces is returned whole. An opening brace that is never
// closed gives an empty text, which neither datatype table contains.
QString CyXMLUniversalNameOrType::getLocalName() {
    if (!_UniversalName.startsWith(u'{'))
        return _UniversalName;
    const qsizetype close = _UniversalName.indexOf(u'}');
    return close < 0 ? QString() : _UniversalName.mid(close + 1);
}

QString CyXMLUniversalNameOrType::getNamespaceURI() {
    if (!_UniversalName.startsWith(u'{'))
        return _UniversalName;
    const qsizetype close = _UniversalName.indexOf(u'}');
    // The count includes the closing brace: in "{urn:x}a" it is at 6, so left(7) gives "{urn:x}".
    return close < 0 ? QString() : _UniversalName.left(close + 1);
}

bool CyXMLUniversalNameOrType::getIsBuiltInUniversalDatatype() {
    return IsBuiltInUniversalDatatypeName(_UniversalName);
}

// Looks at the prefix alone. A name in the datatype namespace with an unknown local name passes
// here and is still refused by the lookups in the tables.
bool IsBuiltInUniversalDatatypeName(const QString &UniversalName) {
    return UniversalName.startsWith(cXMLSyntaxDatatypePrefix);
}

bool IsDTDDatatype(const QString &Name) {
    for (const char16_t *d : cDTDDatatypes)
        if (Name == QStringView(d))
            return true;
    return false;
}

bool IsXSDDatatype(const QString &Name) { return XSDIndex(Name) >= 0; }

bool DTDDatatypeToUniversalName(const QString &DTDDatatype, QString &UniversalName) {
    if (!IsDTDDatatype(DTDDatatype))
        return false;
    // "CDATA" has no entry in the XML Schema table, so it is stored as "string". Thus each
    // universal name made here is also accepted by UniversalNameToXYZDatatype.
    UniversalName = cXMLSyntaxDatatypePrefix + (DTDDatatype == u"CDATA" ? QStringLiteral("string") : DTDDatatype);
    return true;
}

bool XSDDatatypeToUniversalName(const QString &XSDDatatype, QString &UniversalName) {
    if (!IsXSDDatatype(XSDDatatype))
        return false;
    // The local name is kept as it is, so the way back works: "int" gets the prefix here, and
    // UniversalNameToXYZDatatype cuts it off and finds 23, XYZ_int.
    UniversalName = cXMLSyntaxDatatypePrefix + XSDDatatype;
    return true;
}

TyXYZDatatype UniversalNameToXYZDatatype(const QString &UniversalName) {
    // The prefix must be tested before mid cuts off its length, or characters of some other name
    // would be dropped. A missing prefix and an unknown local name both end as -1 and throw.
    const int index = IsBuiltInUniversalDatatypeName(UniversalName)
                          ? XSDIndex(UniversalName.mid(cXMLSyntaxDatatypePrefix.size()))
                          : -1;
    if (index < 0)
        throw CyShouldNeverHappenException();
    return TyXYZDatatype(index);
}

QString XYZDatatypeRandomValue(TyXYZDatatype XYZDatatype) {
    // Guards against values cast from outside the enumeration: 45 is the last good one, 46 throws.
    if (size_t(XYZDatatype) >= cXSDDatatypes.size())
        throw CyShouldNeverHappenException();
    return QString();
}
