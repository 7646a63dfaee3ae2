#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include "XML/XMLFootprint_y.h"

using B = TyXMLSyntaxManagerBuild;

bool CyTNWK33ToTNWK66SyntaxManager33::CanOpenXMLSyntax(const Ref<IyFiletype> &Filetype) {
    return XMLSyntaxManager()->CanOpenXMLSyntax(Filetype);
}

void CyTNWK33ToTNWK66SyntaxManager33::ClearXMLSyntax(const Ref<IyFiletype> &Filetype, const QString &URL) {
    XMLSyntaxManager()->ClearXMLSyntax(Filetype, URL);
}

Ref<IxXMLSyntax> CyTNWK33ToTNWK66SyntaxManager33::OpenXMLSyntax_smBuildIfNeeded_False(const Ref<IyFiletype> &Filetype) {
    return XMLSyntaxManager()->OpenXMLSyntax(Filetype, B::smBuildIfNeeded, false);
}

Ref<IxXMLSyntax> CyTNWK33ToTNWK66SyntaxManager33::OpenXMLSyntax_smBuildNever_False(const Ref<IyFiletype> &Filetype) {
    return XMLSyntaxManager()->OpenXMLSyntax(Filetype, B::smBuildNever, false);
}

Ref<IxXMLSyntax>
CyTNWK33ToTNWK66SyntaxManager33::OpenXMLSyntax_PreferSchema_smBuildNever_False(const Ref<IyFiletype> &Filetype) {
    const QString url = Filetype->getURL() ? Filetype->getURL()->getToStr() : QString();
    if (Filetype->getID() == TyFiletypeID::idDTD)
        return OpenDTD_True_smBuildNever_False(url);
    if (Filetype->getID() == TyFiletypeID::idXML) {
        if (Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnRelaxNGSchema)
            return OpenRelaxNGSchema_smBuildNever_False(Filetype->getAsXMLAsRelaxNGSchema()->getNS(), url);
        if (Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLSchema)
            return OpenXMLSchema_smBuildNever_False(url);
    }
    return OpenXMLSyntax_smBuildNever_False(Filetype);
}

Ref<IxXMLSyntax>
CyTNWK33ToTNWK66SyntaxManager33::OpenSchema_smBuildIfNeeded_False(const QString &URL,
                                                                  TyXMLSyntaxManagerSchemaType &SchemaType) {
    return XMLSyntaxManager()->OpenSchema(URL, B::smBuildIfNeeded, false, SchemaType);
}

Ref<IxXMLSyntax> CyTNWK33ToTNWK66SyntaxManager33::OpenDTD_True_smBuildIfNeeded_False(const QString &SystemID) {
    return XMLSyntaxManager()->OpenDTD(SystemID, true, B::smBuildIfNeeded, false);
}

Ref<IxXMLSyntax> CyTNWK33ToTNWK66SyntaxManager33::OpenDTD_True_smBuildNever_False(const QString &SystemID) {
    return XMLSyntaxManager()->OpenDTD(SystemID, true, B::smBuildNever, false);
}

Ref<IxXMLSyntax> CyTNWK33ToTNWK66SyntaxManager33::OpenRelaxNGSchema_smBuildIfNeeded_False(const QString &NamespaceURI,
                                                                                          const QString &SchemaURL) {
    return XMLSyntaxManager()->OpenRelaxNGSchema(NamespaceURI, SchemaURL, B::smBuildIfNeeded, false);
}

Ref<IxXMLSyntax> CyTNWK33ToTNWK66SyntaxManager33::OpenRelaxNGSchema_smBuildNever_False(const QString &NamespaceURI,
                                                                                       const QString &SchemaURL) {
    return XMLSyntaxManager()->OpenRelaxNGSchema(NamespaceURI, SchemaURL, B::smBuildNever, false);
}

Ref<IxXMLSyntax> CyTNWK33ToTNWK66SyntaxManager33::OpenXMLSchema_smBuildIfNeeded_False(const QString &SchemaURL) {
    return XMLSyntaxManager()->OpenXMLSchema(SchemaURL, B::smBuildIfNeeded, false);
}

Ref<IxXMLSyntax> CyTNWK33ToTNWK66SyntaxManager33::OpenXMLSchema_smBuildNever_False(const QString &SchemaURL) {
    return XMLSyntaxManager()->OpenXMLSchema(SchemaURL, B::smBuildNever, false);
}

TyXMLSyntaxManagerBuildingEvent CyTNWK33ToTNWK66SyntaxManager33::getOnBuilding() {
    return XMLSyntaxManager()->getOnBuilding();
}

void CyTNWK33ToTNWK66SyntaxManager33::setOnBuilding(const TyXMLSyntaxManagerBuildingEvent &Value) {
    XMLSyntaxManager()->setOnBuilding(Value);
}

Ref<IyTNWK33ToTNWK66SyntaxManager> TNWK33ToTNWK66SyntaxManager() {
    static const Ref<IyTNWK33ToTNWK66SyntaxManager> instance = New<CyTNWK33ToTNWK66SyntaxManager33>();
    return instance;
}

void PreloadXMLSyntax(const Ref<IyFiletype> &Filetype, bool LearnStructure, Int64 LineCount) {
    if (!Filetype)
        return;
    const Ref<IyTNWK33ToTNWK66SyntaxManager> manager = TNWK33ToTNWK66SyntaxManager();
    if (Filetype->getID() == TyFiletypeID::idXML && Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLFile &&
        Filetype->getIDSchema() == TyFiletypeIDSchema::idsXMLFileWithoutSchema) {
        if (LearnStructure && LineCount < 10000)
            manager->OpenXMLSyntax_smBuildIfNeeded_False(Filetype);
        else
            manager->OpenXMLSyntax_smBuildNever_False(Filetype);
        return;
    }
    manager->OpenXMLSyntax_smBuildIfNeeded_False(Filetype);
    const Ref<IyXMLFootprint> xml = Filetype->getAsXML();
    if (!xml)
        return;
    ForEachFurtherSchema(
        xml,
        [&](const QString &NamespaceURI, const QString &URL) {
            manager->OpenRelaxNGSchema_smBuildIfNeeded_False(NamespaceURI, URL);
        },
        [&](const QString &URL) { manager->OpenXMLSchema_smBuildIfNeeded_False(URL); });
}

void ForEachFurtherSchema(const Ref<IyXMLFootprint> &XML,
                          const std::function<void(const QString &NamespaceURI, const QString &URL)> &RelaxNG,
                          const std::function<void(const QString &URL)> &XMLSchema) {
    const QString rootSchemaURL = XML->getRootElementSchemaURL();
    auto each = [&](const Ref<IyNamespaceSchemaTable> &Table, const auto &Open) {
        if (!Table)
            return;
        for (int32_t i = 0; i < Table->getCount(); ++i) {
            const QString url = Table->getSchemaURLs(i);
            if (!url.isEmpty() && url != rootSchemaURL)
                Open(Table->getNamespaceURIs(i), url);
        }
    };
    each(XML->getRelaxNGSchemas(), RelaxNG);
    each(XML->getXMLSchemas(), [&](const QString &, const QString &URL) { XMLSchema(URL); });
}
