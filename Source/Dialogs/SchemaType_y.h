#pragma once
// The kind of a new XML document made for a schema: from the schema's kind,
// its target namespace and the prefix wanted for the root element; and the
// template in the program's "Filetypes/XML File" folder that makes it.

#include "IO/URL_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"

enum class TySchemaTypeID : uint8_t {
    sInvalid,
    sDTD,
    sRelaxNGNoNamespace,
    sRelaxNGNamespaceNoPrefix,
    sRelaxNGNamespacePrefix,
    sSchematron,
    sXMLSchemaNoNamespace,
    sXMLSchemaNamespaceNoPrefix,
    sXMLSchemaNamespacePrefix
};

// The schema object model has an IySchemaType of its own (a type
// definition), so these live in a namespace named after their unit.
namespace SchemaType_y {

class IySchemaType : public virtual IyObject {
public:
    virtual TySchemaTypeID getID() = 0;
    // Not checked for existence: the caller that loads it reports a
    // missing file.
    virtual Ref<IyURL> getTemplateURL() = 0;
};

class CySchemaType : public CyObject, public virtual IySchemaType {
public:
    // Prefix as typed: colons in it do not count.
    CySchemaType(TyXMLSyntaxManagerSchemaType SchemaType, const QString &Namespace, const QString &Prefix)
        : _SchemaType(SchemaType), _Namespace(Namespace), _Prefix(Prefix) {}

    TySchemaTypeID getID() override;
    Ref<IyURL> getTemplateURL() override;

private:
    const TyXMLSyntaxManagerSchemaType _SchemaType;
    const QString _Namespace;
    const QString _Prefix;
};

} // namespace SchemaType_y

// The template's file name in "XML File" for ID.
QString SchemaTypeTemplateFileName(TySchemaTypeID ID);
