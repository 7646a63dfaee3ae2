/*
 * Picks the template for a new XML document from the schema's kind, its namespace and the wanted
 * prefix. getTemplateURL asks getID for the type, SchemaTypeTemplateFileName for the file name,
 * and makes a URL of the full path. Nothing is cached, and the fields are constant, so an object
 * keeps giving the same type.
 */
#include "Dialogs/SchemaType_y.h"

#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "System/Folders_y.h"

namespace {
// The namespace is tested first, so a prefix without a namespace has no effect. With the namespace
// "urn:a", the prefixes "" and ":" give NoPrefix and "x:" gives WithPrefix; with an empty
// namespace even "x" gives NoNamespace.
TySchemaTypeID ByNamespace(const QString &Namespace, const QString &Prefix, TySchemaTypeID NoNamespace,
                           TySchemaTypeID NoPrefix, TySchemaTypeID WithPrefix) {
    if (Namespace.isEmpty())
        return NoNamespace;
    return QString(Prefix).remove(u':').isEmpty() ? NoPrefix : WithPrefix;
}
} // namespace

TySchemaTypeID SchemaType_y::CySchemaType::getID() {
    using T = TySchemaTypeID;
    switch (_SchemaType) {
    // DTD and Schematron have one type each, whatever the namespace and prefix.
    case TyXMLSyntaxManagerSchemaType::smDTD:
        return T::sDTD;
    case TyXMLSyntaxManagerSchemaType::smSchematronSchema:
        return T::sSchematron;
    case TyXMLSyntaxManagerSchemaType::smRelaxNGSchema:
        return ByNamespace(_Namespace, _Prefix, T::sRelaxNGNoNamespace, T::sRelaxNGNamespaceNoPrefix,
                           T::sRelaxNGNamespacePrefix);
    case TyXMLSyntaxManagerSchemaType::smXMLSchema:
        return ByNamespace(_Namespace, _Prefix, T::sXMLSchemaNoNamespace, T::sXMLSchemaNamespaceNoPrefix,
                           T::sXMLSchemaNamespacePrefix);
    case TyXMLSyntaxManagerSchemaType::smInvalid:
        break;
    }
    return T::sInvalid;
}

QString SchemaTypeTemplateFileName(TySchemaTypeID ID) {
    using T = TySchemaTypeID;
    switch (ID) {
    // sInvalid is a regular input here: it gives the template for a document without a schema.
    case T::sInvalid:
        return QStringLiteral("XML File without schema.xml");
    case T::sDTD:
        return QStringLiteral("XML File with DTD.xml");
    case T::sRelaxNGNoNamespace:
        return QStringLiteral("XML File with Relax NG Schema no-namespace.xml");
    case T::sRelaxNGNamespaceNoPrefix:
        return QStringLiteral("XML File with Relax NG Schema namespace-no-prefix.xml");
    case T::sRelaxNGNamespacePrefix:
        return QStringLiteral("XML File with Relax NG Schema namespace-prefix.xml");
    case T::sSchematron:
        return QStringLiteral("XML File with Schematron.xml");
    case T::sXMLSchemaNoNamespace:
        return QStringLiteral("XML File with XML Schema no-namespace.xml");
    case T::sXMLSchemaNamespaceNoPrefix:
        return QStringLiteral("XML File with XML Schema namespace-no-prefix.xml");
    case T::sXMLSchemaNamespacePrefix:
        return QStringLiteral("XML File with XML Schema namespace-prefix.xml");
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here. A new
    // enumerator needs its own case, or it will raise.
    throw CyShouldNeverHappenException();
}

Ref<IyURL> SchemaType_y::CySchemaType::getTemplateURL() {
    // No delimiter is added after AppPathFiletypes(), so its result has to end in one. The path is
    // then converted, as CyURL is given URL syntax and the file names contain blanks.
    const QString path = AppPathFiletypes() + QStringLiteral("XML File/") + SchemaTypeTemplateFileName(getID());
    return New<CyURL>(CyPathSyntax::ToURLSyntax(path));
}
