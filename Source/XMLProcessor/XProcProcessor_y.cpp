/*
 * Picks the check for an XProc script by its declared version and hands it to a Xerces processor
 * created for that call. The shared instance has no fields of its own, so calls leave nothing
 * behind for one another.
 */
#include "XMLProcessor/XProcProcessor_y.h"

#include "XML/Frameworks_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"

QString CyXProcProcessor::XProc30SchemaURL() {
    // The shipped copy when the frameworks folder has one.
    const QString web = ProgramDocumentsURL() + QStringLiteral("xproc30.xsd");
    // The web URL serves as the key for the local lookup, and an empty answer means falling back
    // to it.
    const QString local = GetFrameworkURL(New<CyURL>(web));
    return local.isEmpty() ? web : local;
}

bool CyXProcProcessor::Validate(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    // The version is compared as text, so "3" or "3.00" takes the well-formedness check below.
    if (XMLInputData->getFiletype()->getAsXMLAsXProcScript()->getVersion() == u"3.0") {
        const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
        schemas->setSchemaURLByNamespaceURI(QStringLiteral("http://www.w3.org/ns/xproc"), XProc30SchemaURL());
        return xerces->ValidateXMLDocumentAgainstXMLSchemas(XMLInputData, schemas, QString(), XMLErrs);
    }
    return xerces->CheckXMLDocument(XMLInputData, XMLErrs);
}

bool CyXProcProcessor::CanValidate(const Ref<IyFiletype> &Filetype) {
    return Filetype->getID() == TyFiletypeID::idXML &&
           Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXProcScript;
}

Ref<IyProcessorInfo> CyXProcProcessor::getProcessorInfo() {
    return New<CyProcessorInfo>(QStringLiteral("XProc Processor"), QStringLiteral("XProc Processor"));
}

Ref<IyXProcProcessor> XProcProcessor() {
    static const Ref<IyXProcProcessor> processor = New<CyXProcProcessor>(); // holds no Java object
    return processor;
}
