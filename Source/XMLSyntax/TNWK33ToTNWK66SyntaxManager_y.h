#pragma once
// The narrower interface most callers use: the grammar manager's operations
// with the build mode fixed in their names and never a message box. Every
// operation forwards to the process-wide manager; OnBuilding set here is the
// manager's one handler.

#include <functional>

#include "XMLSyntax/XMLSyntaxManager_y.h"

class IyXMLFootprint;

class IyTNWK33ToTNWK66SyntaxManager : public virtual IyObject {
public:
    virtual bool CanOpenXMLSyntax(const Ref<IyFiletype> &Filetype) = 0;
    virtual void ClearXMLSyntax(const Ref<IyFiletype> &Filetype, const QString &URL) = 0;
    virtual Ref<IxXMLSyntax> OpenXMLSyntax_smBuildIfNeeded_False(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IxXMLSyntax> OpenXMLSyntax_smBuildNever_False(const Ref<IyFiletype> &Filetype) = 0;
    // The grammar of a DTD or schema itself rather than of its schema
    // language, when it has been opened in this run.
    virtual Ref<IxXMLSyntax> OpenXMLSyntax_PreferSchema_smBuildNever_False(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IxXMLSyntax> OpenSchema_smBuildIfNeeded_False(const QString &URL,
                                                              TyXMLSyntaxManagerSchemaType &SchemaType) = 0;
    virtual Ref<IxXMLSyntax> OpenDTD_True_smBuildIfNeeded_False(const QString &SystemID) = 0;
    virtual Ref<IxXMLSyntax> OpenDTD_True_smBuildNever_False(const QString &SystemID) = 0;
    virtual Ref<IxXMLSyntax> OpenRelaxNGSchema_smBuildIfNeeded_False(const QString &NamespaceURI,
                                                                     const QString &SchemaURL) = 0;
    virtual Ref<IxXMLSyntax> OpenRelaxNGSchema_smBuildNever_False(const QString &NamespaceURI,
                                                                  const QString &SchemaURL) = 0;
    virtual Ref<IxXMLSyntax> OpenXMLSchema_smBuildIfNeeded_False(const QString &SchemaURL) = 0;
    virtual Ref<IxXMLSyntax> OpenXMLSchema_smBuildNever_False(const QString &SchemaURL) = 0;
    virtual TyXMLSyntaxManagerBuildingEvent getOnBuilding() = 0;
    virtual void setOnBuilding(const TyXMLSyntaxManagerBuildingEvent &Value) = 0;
};

class CyTNWK33ToTNWK66SyntaxManager33 : public CyObject, public virtual IyTNWK33ToTNWK66SyntaxManager {
public:
    bool CanOpenXMLSyntax(const Ref<IyFiletype> &Filetype) override;
    void ClearXMLSyntax(const Ref<IyFiletype> &Filetype, const QString &URL) override;
    Ref<IxXMLSyntax> OpenXMLSyntax_smBuildIfNeeded_False(const Ref<IyFiletype> &Filetype) override;
    Ref<IxXMLSyntax> OpenXMLSyntax_smBuildNever_False(const Ref<IyFiletype> &Filetype) override;
    Ref<IxXMLSyntax> OpenXMLSyntax_PreferSchema_smBuildNever_False(const Ref<IyFiletype> &Filetype) override;
    Ref<IxXMLSyntax> OpenSchema_smBuildIfNeeded_False(const QString &URL,
                                                      TyXMLSyntaxManagerSchemaType &SchemaType) override;
    Ref<IxXMLSyntax> OpenDTD_True_smBuildIfNeeded_False(const QString &SystemID) override;
    Ref<IxXMLSyntax> OpenDTD_True_smBuildNever_False(const QString &SystemID) override;
    Ref<IxXMLSyntax> OpenRelaxNGSchema_smBuildIfNeeded_False(const QString &NamespaceURI,
                                                             const QString &SchemaURL) override;
    Ref<IxXMLSyntax> OpenRelaxNGSchema_smBuildNever_False(const QString &NamespaceURI,
                                                          const QString &SchemaURL) override;
    Ref<IxXMLSyntax> OpenXMLSchema_smBuildIfNeeded_False(const QString &SchemaURL) override;
    Ref<IxXMLSyntax> OpenXMLSchema_smBuildNever_False(const QString &SchemaURL) override;
    TyXMLSyntaxManagerBuildingEvent getOnBuilding() override;
    void setOnBuilding(const TyXMLSyntaxManagerBuildingEvent &Value) override;
};

Ref<IyTNWK33ToTNWK66SyntaxManager> TNWK33ToTNWK66SyntaxManager();

// Calls RelaxNG with the namespace and URL of every RELAX NG schema, then
// XMLSchema with the URL of every XML Schema, that the document's footprint
// names besides its root element's schema; entries without a URL are skipped.
void ForEachFurtherSchema(const Ref<IyXMLFootprint> &XML,
                          const std::function<void(const QString &NamespaceURI, const QString &URL)> &RelaxNG,
                          const std::function<void(const QString &URL)> &XMLSchema);

// The editor's grammar preload for a document of that file type: a plain XML
// document learns its grammar only when LearnStructure is on and it has
// fewer than 10000 lines (else only the cache is read); any other document
// opens its grammar and those of the further RELAX NG and XML Schemas it
// names. Nothing is reported to the user.
void PreloadXMLSyntax(const Ref<IyFiletype> &Filetype, bool LearnStructure, Int64 LineCount);
