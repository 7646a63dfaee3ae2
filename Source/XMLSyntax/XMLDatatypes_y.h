#pragma once
// The names of the built-in datatypes: grammars name them in the namespace
// "http://www.w3.org/2001/XMLSchema-datatypes" whatever the schema language,
// so a DTD attribute of type ID and an XML Schema attribute of type xs:ID get
// the same universal name.

#include "DOM/MSXML/DOM.h"

enum class TyXYZDatatype : uint8_t {
    XYZ_anyType,
    XYZ_anySimpleType,
    XYZ_anyURI,
    XYZ_base64Binary,
    XYZ_boolean,
    XYZ_byte,
    XYZ_date,
    XYZ_dateTime,
    XYZ_decimal,
    XYZ_double,
    XYZ_duration,
    XYZ_ENTITIES,
    XYZ_ENTITY,
    XYZ_float,
    XYZ_gDay,
    XYZ_gMonth,
    XYZ_gMonthDay,
    XYZ_gYear,
    XYZ_gYearMonth,
    XYZ_hexBinary,
    XYZ_ID,
    XYZ_IDREF,
    XYZ_IDREFS,
    XYZ_int,
    XYZ_integer,
    XYZ_language,
    XYZ_long,
    XYZ_Name,
    XYZ_NCName,
    XYZ_negativeInteger,
    XYZ_NMTOKEN,
    XYZ_NMTOKENS,
    XYZ_nonNegativeInteger,
    XYZ_nonPositiveInteger,
    XYZ_normalizedString,
    XYZ_NOTATION,
    XYZ_positiveInteger,
    XYZ_QName,
    XYZ_short,
    XYZ_string,
    XYZ_time,
    XYZ_token,
    XYZ_unsignedByte,
    XYZ_unsignedInt,
    XYZ_unsignedLong,
    XYZ_unsignedShort
};

class IyXMLUniversalNameOrType : public virtual IyObject {
public:
    // The local name when the name is a built-in datatype of that language;
    // otherwise false and an empty text.
    virtual bool ToDTDDatatype(QString &DTDDatatype) = 0;
    virtual bool ToXSDDatatype(QString &XSDDatatype) = 0;
    virtual QString getLocalName() = 0;
    // "{namespace}" with its braces; the whole text for a name without them.
    virtual QString getNamespaceURI() = 0;
    virtual QString getUniversalName() = 0;
    virtual bool getIsBuiltInUniversalDatatype() = 0;
};

class CyXMLUniversalNameOrType : public CyObject, public virtual IyXMLUniversalNameOrType {
public:
    // The value of the node's attribute; empty when the node lacks it.
    CyXMLUniversalNameOrType(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName);
    explicit CyXMLUniversalNameOrType(const QString &UniversalName) : _UniversalName(UniversalName) {}

    bool ToDTDDatatype(QString &DTDDatatype) override;
    bool ToXSDDatatype(QString &XSDDatatype) override;
    QString getLocalName() override;
    QString getNamespaceURI() override;
    QString getUniversalName() override { return _UniversalName; }
    bool getIsBuiltInUniversalDatatype() override;

private:
    const QString _UniversalName;
};

bool IsBuiltInUniversalDatatypeName(const QString &UniversalName);
// "CDATA", "ENTITY", "ENTITIES", "ID", "IDREF", "IDREFS", "NMTOKEN", "NMTOKENS".
bool IsDTDDatatype(const QString &Name);
// The 46 local names of TyXYZDatatype.
bool IsXSDDatatype(const QString &Name);
// False, UniversalName untouched, for a name outside the list.
bool DTDDatatypeToUniversalName(const QString &DTDDatatype, QString &UniversalName);
bool XSDDatatypeToUniversalName(const QString &XSDDatatype, QString &UniversalName);
// Callers test IsBuiltInUniversalDatatypeName first; any other name is an
// impossible state.
TyXYZDatatype UniversalNameToXYZDatatype(const QString &UniversalName);
// The sample value of a built-in datatype: empty for every one.
QString XYZDatatypeRandomValue(TyXYZDatatype XYZDatatype);
