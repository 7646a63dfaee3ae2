/*
 * Runs documents through processors and gathers the resulting error lists. Validate starts with
 * the processor chosen for the file type and goes on to the schemas named by the document's
 * models; a run that returns false does not stop the later ones. Pass or fail is kept apart from
 * the lists, so a list of warnings alone reaches the cluster while the result stays true.
 * ValidateAgainstSchema works from the other side: the kind of the schema file decides processor
 * and call, and the errors go back through a reference instead of a cluster.
 */
#include "XMLProcessor/XMLValidator_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/UTFDisplay_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/XMLErr_y.h"

static const ResourceString SNotSupported("XMLValidator_y", "Validating against \"%s\" is not supported.");

namespace {

// Joins document and schema in a description, as in "order.xml x order.xsd".
const QString cTimes = QStringLiteral(" x ");
const TyURLParts cFileParts{TyURLPart::urlFileName, TyURLPart::urlFileExt};
const TyURLParts cPlaceParts{TyURLPart::urlProtocol, TyURLPart::urlHostName, TyURLPart::urlPortNr,
                             TyURLPart::urlFolders};

QString DocumentName(const Ref<IyFiletype> &Filetype) {
    return CyUTFDisplay::DisplayURL(Filetype->getURL(), cFileParts, cPlaceParts);
}

QString Display(const QString &URL) { return CyUTFDisplay::DisplayURL(URL, cFileParts, cPlaceParts); }

// File name and extension only, without the place parts that Display passes along, so models of
// the same name in different folders get the same description.
QString ModelName(const Ref<IyXMLModelSchema> &Model) { return Model->getURL2()->getParts(cFileParts); }

// Covers the same four kinds that Validate runs below. Keep the two in step: Validate drops the
// first run's list on the strength of this answer, and a kind counted here but not run there would
// let a document pass unvalidated.
bool AnyModel(const Ref<IyXMLModels> &Models) {
    return Models->getRelaxNCSchemas()->getCount() > 0 || Models->getRelaxNGSchemas()->getCount() > 0 ||
           Models->getSchematronSchemas()->getCount() > 0 || Models->getXMLSchemas()->getCount() > 0;
}

// A null list counts as empty, since the callers pass in an unset reference that a processor may
// leave unset.
bool HoldsAny(const Ref<IyXMLErrs> &XMLErrs) { return XMLErrs && XMLErrs->getCount() > 0; }

// True for XML of the general kind only; schemas and other XML with a namespace ID of their own
// are not instances here.
bool IsInstance(const Ref<IyFiletype> &Filetype) {
    return Filetype->getID() == TyFiletypeID::idXML && Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLFile;
}

} // namespace

// The result is the processor's alone and the list is added for its content alone, so a failed
// check without errors returns false and adds nothing.
bool CyXMLValidator::Check(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLErrCluster> &XMLErrCluster) {
    Ref<IyXMLErrs> errs;
    const bool passed =
        CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(XMLInputData->getFiletype())->Check(XMLInputData, errs);
    // A run that passed may still list warnings.
    if (HoldsAny(errs))
        XMLErrCluster->Add(errs);
    return passed;
}

bool CyXMLValidator::CanCheck(const Ref<IyFiletype> &Filetype) {
    return CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(Filetype)->CanCheck(Filetype);
}

bool CyXMLValidator::Validate(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLErrCluster> &XMLErrCluster) {
    // A run that passed may still list warnings; only a failed run fails.
    bool failed = false;
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    const Ref<IyXMLFootprint> footprint = filetype->getAsXML();
    const Ref<IyXMLModels> models = footprint->getXMLModels();
    const QString name = DocumentName(filetype);

    Ref<IyXMLErrs> errs;
    const bool valid = CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(filetype)->Validate(XMLInputData, errs);
    if (!valid || HoldsAny(errs)) {
        // The bare document name stands unless a case below adds the schema. Files that are not
        // instances keep it.
        errs->setDescription(name);
        bool keep = true;
        if (IsInstance(filetype)) {
            switch (filetype->getIDSchema()) {
            // Without a schema the first run has nothing to validate against, so its list matters
            // only when no model follows. With one RELAX NG model, for example, keep becomes false
            // and that model's run alone decides the result.
            case TyFiletypeIDSchema::idsXMLFileWithoutSchema:
                // The models' runs below take over (RELAX NG compact ones too).
                keep = !AnyModel(models);
                break;
            case TyFiletypeIDSchema::idsXMLFileDefinedByExternalDTD:
            case TyFiletypeIDSchema::idsXMLFileDefinedByInternalDTD:
                errs->setDescription(name + cTimes + Display(footprint->getDoctypeSystemID()));
                break;
            case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNCSchemas:
            case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas:
            case TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas:
                errs->setDescription(name + cTimes + Display(footprint->getRootElementSchemaURL()));
                break;
            }
        }
        // A dropped list must not count as a failure either, so failed is set only inside this
        // branch.
        if (keep) {
            XMLErrCluster->Add(errs);
            failed = failed || !valid;
        }
    }

    // The RELAX NG models below are bound to the namespace of the document's root element, not to
    // one read from the schema.
    const QString rootNamespace = footprint->getRootElementNamespaceURI();
    // Shared by all model runs. Passed without errors: nothing is added. Passed with warnings: the
    // list is added and failed stays as it was. Not passed: the list is added and failed becomes
    // true, which no later run can undo.
    const auto add = [&](bool Valid, const Ref<IyXMLErrs> &Errs, const QString &Description) {
        if (Valid && !HoldsAny(Errs))
            return;
        Errs->setDescription(Description);
        XMLErrCluster->Add(Errs);
        failed = failed || !Valid;
    };
    const Ref<IyXMLModelRelaxNCSchemas> relaxNC = models->getRelaxNCSchemas();
    for (int32_t i = 0; i < relaxNC->getCount(); ++i) {
        // A new set for each model, because the call takes exactly one schema. Two models
        // therefore mean two runs and up to two lists, each described with its own model.
        const Ref<IyRelaxNCSchemas> schemas = New<CyRelaxNCSchemas>();
        schemas->setSchemaURLByNamespaceURI(rootNamespace, relaxNC->getByIndex(i)->getURL());
        Ref<IyXMLErrs> e;
        const bool valid =
            CyProcessorSelector::GetJingRelaxNCXMLProcessor()->ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(
                XMLInputData, schemas, e);
        add(valid, e, name + cTimes + ModelName(relaxNC->getByIndex(i)));
    }
    const Ref<IyXMLModelRelaxNGSchemas> relaxNG = models->getRelaxNGSchemas();
    for (int32_t i = 0; i < relaxNG->getCount(); ++i) {
        const Ref<IyRelaxNGSchemas> schemas = New<CyRelaxNGSchemas>();
        schemas->setSchemaURLByNamespaceURI(rootNamespace, relaxNG->getByIndex(i)->getURL());
        Ref<IyXMLErrs> e;
        const bool valid =
            CyProcessorSelector::GetJingRelaxNGXMLProcessor()->ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(
                XMLInputData, schemas, e);
        add(valid, e, name + cTimes + ModelName(relaxNG->getByIndex(i)));
    }
    const Ref<IyXMLModelSchematronSchemas> schematron = models->getSchematronSchemas();
    // Unlike the other kinds, all Schematron models go into a single run and share one list, so
    // the description names no single schema.
    if (schematron->getCount() > 0) {
        Ref<IyXMLErrs> e;
        const bool valid = CyProcessorSelector::GetSchematronProcessor()->ValidateXMLAgainstSchematronSchemas(
            XMLInputData, schematron, e);
        add(valid, e, name + QStringLiteral(" x schematrons"));
    }
    // Each XML Schema binds its own target namespace and is validated with
    // the XML Schema choice, whatever the document's own kind.
    const Ref<IyXMLModelXMLSchemas> xmlSchemas = models->getXMLSchemas();
    for (int32_t i = 0; i < xmlSchemas->getCount(); ++i) {
        const QString url = xmlSchemas->getByIndex(i)->getURL();
        // The root namespace is the fallback: it stays when the schema cannot be read or turns out
        // not to be an XML Schema.
        QString targetNamespace = rootNamespace;
        try {
            const Ref<IyFiletype> schema = CyFiletypeDetector::DetectInEncodedRootOnly(New<CyURL>(url));
            if (schema->getID() == TyFiletypeID::idXML &&
                schema->getIDNamespace() == TyFiletypeIDNamespace::idnXMLSchema)
                targetNamespace = schema->getAsXMLAsXMLSchema()->getTargetNamespaceURI();
        } catch (const std::exception &) {
            // A schema that cannot be read is reported by the run below.
        }
        const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
        schemas->setSchemaURLByNamespaceURI(targetNamespace, url);
        Ref<IyXMLErrs> e;
        const bool valid = XMLValidationOptions()->getXMLSchemaProcessor()->ValidateXMLDocumentAgainstXMLSchemas(
            XMLInputData, schemas, QStringLiteral("x"), e);
        add(valid, e, name + cTimes + ModelName(xmlSchemas->getByIndex(i)));
    }
    return !failed;
}

bool CyXMLValidator::CanValidate(const Ref<IyFiletype> &Filetype) {
    // The models are looked at only when the chosen processor declines, so a document it cannot
    // validate still qualifies through a single model.
    if (CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(Filetype)->CanValidate(Filetype))
        return true;
    // Validate runs every model, RELAX NG compact ones included.
    return AnyModel(Filetype->getAsXML()->getXMLModels());
}

bool CyXMLValidator::ValidateAgainstSchema(const Ref<IyURL> &XMLFileURL, const Ref<IyURL> &SchemaURL,
                                           Ref<IyXMLErrs> &XMLErrs) {
    // No try surrounds this detection, unlike the one in Validate, so an exception raised here
    // reaches the caller.
    const Ref<IyFiletype> schema = CyFiletypeDetector::DetectInEncodedRootOnly(SchemaURL);
    const QString url = schema->getURL()->getToStr();
    // Chosen by the schema's file type, not the document's.
    const Ref<IyXMLProcessor> processor = CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(schema);
    const Ref<IyXMLInputData> document = New<CyXMLInputDataFromURL>(XMLFileURL);
    // RELAX NG compact is not XML and has a file type ID of its own, so it is tested before the
    // namespace switch. The schema is bound to its own namespace here, where Validate uses the
    // document's root namespace.
    if (schema->getID() == TyFiletypeID::idRelaxNCSchema) {
        const Ref<IyRelaxNCSchemas> schemas = New<CyRelaxNCSchemas>();
        schemas->setSchemaURLByNamespaceURI(schema->getAsXMLAsRelaxNCSchema()->getNS(), url);
        return processor->ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(document, schemas, XMLErrs);
    }
    if (schema->getID() == TyFiletypeID::idXML) {
        switch (schema->getIDNamespace()) {
        case TyFiletypeIDNamespace::idnRelaxNGSchema: {
            const Ref<IyRelaxNGSchemas> schemas = New<CyRelaxNGSchemas>();
            schemas->setSchemaURLByNamespaceURI(schema->getAsXMLAsRelaxNGSchema()->getNS(), url);
            return processor->ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(document, schemas, XMLErrs);
        }
        case TyFiletypeIDNamespace::idnSchematronSchema: {
            // The processor takes a list of models, so the one schema is wrapped in a list that
            // starts out empty.
            const Ref<IyXMLModelSchematronSchemas> schemas = New<CyXMLModelSchematronSchemas>(
                std::make_shared<std::vector<Ref<IyXMLModelSchematronSchema>>>());
            schemas->Add(url, New<CyLocation>(-1, -1, -1, -1));
            return processor->ValidateXMLDocumentAgainstSchematronSchemas(document, schemas, XMLErrs);
        }
        case TyFiletypeIDNamespace::idnXMLSchema: {
            const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
            schemas->setSchemaURLByNamespaceURI(schema->getAsXMLAsXMLSchema()->getTargetNamespaceURI(), url);
            return processor->ValidateXMLDocumentAgainstXMLSchemas(document, schemas, QString(), XMLErrs);
        }
        // XML of any other kind leaves the switch and ends in one of the two error results below.
        default:
            break;
        }
    }
    // A schema that is no well-formed XML (its root was read past a fault)
    // is reported with its own errors, not as a kind that is not supported.
    if (schema->getID() == TyFiletypeID::idXML) {
        Ref<IyXMLErrs> errs;
        // Both conditions are needed: a schema that passes its check, or fails without listing an
        // error, goes on to the message below, so false never comes back from here with an empty
        // list.
        if (!processor->Check(New<CyXMLInputDataFromURL>(schema->getURL()), errs) && HoldsAny(errs)) {
            XMLErrs = errs;
            return false;
        }
    }
    // Replaces whatever the caller's reference held with a list of one error, naming the schema by
    // the URL the caller gave.
    XMLErrs = New<CyXMLErrs>(
        Ref<IyXMLErr>(New<CyXMLErr>(yString::Format(SNotSupported.get(), {SchemaURL->getToStr()}))));
    return false;
}
