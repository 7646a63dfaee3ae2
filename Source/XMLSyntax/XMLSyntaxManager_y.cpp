/*
 * Gives each XML file, DTD or schema the grammar that XML completion works from, building it when
 * needed and keeping it in memory and on disk. OpenXMLSyntax and OpenSchema choose by detected
 * file type among typed openers, which all lead to Open. Open first asks the cache and the grammar
 * file, runs a builder if neither serves, and then loads what is on disk. During a build the
 * builders call back into the manager, which passes progress texts to _OnBuilding. The cache is
 * keyed by grammar file URL; Store fills it, and ClearXMLSyntax drops grammars whose sources
 * changed.
 */
#include "XMLSyntax/XMLSyntaxManager_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Fast/FastDictionary_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/FileSystem_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "Services/Wait_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/Frameworks_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XMLSyntax/DTD2Syntax_xT.h"
#include "XMLSyntax/RelaxNG2Syntax_y.h"
#include "XMLSyntax/XMLFile2Syntax_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"
#include "XMLSyntax/XMLSyntaxManagerSynFileLocalURLCreator_y.h"
#include "XMLSyntax/XMLSyntax_xT.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <sys/stat.h>

namespace {

const char cContext[] = "XMLSyntaxManager_y";

const ResourceString SUnsaved(cContext, "Tarnwick cannot update XML Completion for this XML File.\r\n"
                                        "Please save this XML File first and then try again.");
const ResourceString SNoSchema(cContext, "Tarnwick cannot support XML Completion for this XML File.\r\n"
                                         "The XML Document does not have a DTD or Schema.\r\n"
                                         "See Online Help for more information.");
const ResourceString SNotSupported(cContext, "Tarnwick does not support XML Completion for this file.");
const ResourceString SNotSchema(cContext, "%s\r\n\r\nTarnwick cannot recognize this file as schema.");

const ResourceString SDocumentDone(cContext, "%s\r\n\r\nTarnwick now supports XML Completion for this XML File.");
// The failure texts take two arguments by position: first the source, then the place or text of
// the error, or the name of the grammar file. Open fills them in that order, so a reworded text
// must keep both in place.
const ResourceString SDocumentFailed(cContext, "%s\r\n\r\nTarnwick cannot update XML Completion for this XML File.\r\n"
                                               "An error occurred while loading \"%s\".\r\n"
                                               "Please make sure the XML Document is well-formed and try again.");
const ResourceString
    SExternalDTDDone(cContext,
                     "%s\r\n\r\nTarnwick now supports XML Completion for XML documents with a reference to this DTD.");
const ResourceString SExternalDTDFailed(cContext,
                                        "%s\r\n\r\nTarnwick cannot update XML Completion for this DTD.\r\n%s");
const ResourceString SExternalDTDCannotCreate(cContext, "%s\r\n\r\nTarnwick cannot update XML Completion for this "
                                                        "DTD.\r\nCannot create syntax file \"%s\".");
const ResourceString SInternalDTDFailed(cContext,
                                        "%s\r\n\r\nTarnwick cannot update XML Completion for this XML File.\r\n%s");
const ResourceString SInternalDTDCannotCreate(cContext, "%s\r\n\r\nTarnwick cannot update XML Completion for this "
                                                        "XML File.\r\nCannot create syntax file \"%s\".");
const ResourceString SRelaxNGDone(cContext, "%s\r\n\r\nTarnwick now supports XML Completion for XML documents with a "
                                            "reference to this Relax NG Schema.");
const ResourceString SRelaxNGFailed(cContext,
                                    "%s\r\n\r\nTarnwick cannot update XML Completion for this Relax NG Schema.\r\n"
                                    "An error occurred while loading \"%s\".\r\n"
                                    "Please make sure the Relax NG Schema is valid and try again.");
const ResourceString SRelaxNGCannotCreate(cContext, "%s\r\n\r\nTarnwick cannot update XML Completion for this Relax "
                                                    "NG Schema.\r\nCannot create syntax file \"%s\".");
const ResourceString SXMLSchemaDone(cContext, "%s\r\n\r\nTarnwick now supports XML Completion for XML documents with "
                                              "a reference to this XML Schema.");
const ResourceString SXMLSchemaFailed(cContext,
                                      "%s\r\n\r\nTarnwick cannot update XML Completion for this XML Schema.\r\n"
                                      "An error occurred while loading \"%s\".\r\n"
                                      "Please make sure the XML Schema is valid and try again.");
const ResourceString SXMLSchemaCannotCreate(cContext, "%s\r\n\r\nTarnwick cannot update XML Completion for this XML "
                                                      "Schema.\r\nCannot create syntax file \"%s\".");

const ResourceString SLearningDocument(cContext, "Learning structure of XML File \"%s\"...");
const ResourceString SLearningDTD(cContext, "Learning structure of DTD \"%s\"...");
// The texts for single items take the source first and the item's name second.
const ResourceString SLearningDTDItem(cContext, "Learning structure of DTD \"%s\" - \"%s\"");
const ResourceString SLearningRelaxNG(cContext, "Learning structure of Relax NG Schema \"%s\"...");
const ResourceString SLearningRelaxNGItem(cContext, "Learning structure of Relax NG Schema \"%s\" - \"%s\"");
const ResourceString SLearningXSD(cContext, "Learning structure of XML Schema \"%s\"...");
const ResourceString SLearningXSDItem(cContext, "Learning structure of XML Schema \"%s\" - \"%s\"");

const QString cRelaxNGNamespaceXMLSyntaxManager = QStringLiteral("http://relaxng.org/ns/structure/1.0");
// With this pair OpenXMLSyntax opens the grammar used while a Relax NG schema itself is being
// edited.
const QString cRelaxNGSchemaURL = QStringLiteral("http://relaxng.org/relaxng.rng");
// The grammar of XML Schema documents: the W3C's DTD for schemas (shipped in
// Frameworks). The schema for schemas itself cannot be built: Xerces-C
// reserves its namespace, and its built-in types are not declared in it.
const QString cXMLSchemaDTDURL = QStringLiteral("http://www.w3.org/2001/XMLSchema.dtd");

QString Display(const QString &URL) { return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL); }

void WarnXMLSyntaxManager(bool ShowMessages, const ResourceString &Text) {
    if (ShowMessages)
        ShowMessageText(Text, TyMessageKind::mkWarning);
}

// Seconds decide first and nanoseconds only on a tie: 11 s 100 ns is later than 10 s 900 ns. Equal
// times are not later, so a source stamped with the same time as its grammar file does not make
// the grammar stale.
bool Later(const timespec &A, const timespec &B) {
    return A.tv_sec != B.tv_sec ? A.tv_sec > B.tv_sec : A.tv_nsec > B.tv_nsec;
}

} // namespace

// The two parts are joined without a separator, so the folder URL has to end with "/".
QString BuiltInSchemaURL(const QString &FileName) { return ProgramDocumentsURL() + FileName; }

// Stands for "no grammar", so that the openers can return an object instead of null. It has no
// grammar file behind it, and each call makes a new one.
Ref<IxXMLSyntax> EmptyXMLSyntax() { return New<TxXMLSyntax>(QString()); }

// ---------------------------------------------------------------------------
// The program's builders

bool CyXMLSyntaxBuilders::BuildDocument(CyXMLSyntaxManager &Manager, const QString &Version, const QString &URL,
                                        const QString &NamespaceURI, const Ref<IyLocalURL> &SynFile,
                                        Ref<IyXMLErr> &XMLErr) {
    Ref<IyXMLFile2Syntax> builder = New<CyXMLFile2Syntax>();
    // The handlers hold Manager by reference and the builder is local to this call, so the builder
    // must not be kept for later use.
    builder->setOnOpen([&](const Ref<IyObject> &, const QString &U) { Manager.OpenDocumentEvent(U); });
    builder->setOnClose([&](const Ref<IyObject> &, const QString &U) { Manager.CloseDocumentEvent(U); });
    builder->setOnProcess([&](const Ref<IyObject> &, const QString &U) { Manager.ProcessDocumentEvent(U); });
    return builder->TranslateURL(Version, URL, NamespaceURI, nullptr, SynFile, XMLErr);
}

bool CyXMLSyntaxBuilders::BuildDTD(CyXMLSyntaxManager &Manager, const QString &Version, const QString &SystemID,
                                   bool IsExternal, const Ref<IyLocalURL> &SynFile, Ref<IyXMLError> &XMLError) {
    // DTD and XML Schema builders report failure as an IyXMLError, the document and Relax NG
    // builders as an IyXMLErr. Open therefore keeps a variable for each and reads the one that
    // fits the source.
    Ref<IxDTD2Syntax> builder = New<TxDTD2Syntax>();
    builder->setOnOpen([&](const Ref<IxDTD2Syntax> &, const QString &S) { Manager.OpenDTDEvent(S); });
    builder->setOnClose([&](const Ref<IxDTD2Syntax> &, const QString &S) { Manager.CloseDTDEvent(S); });
    builder->setOnProcess(
        [&](const Ref<IxDTD2Syntax> &, const QString &S, const QString &Name) { Manager.ProcessDTDEvent(S, Name); });
    return builder->TranslateURL(Version, SystemID, IsExternal, nullptr, SynFile, XMLError);
}

bool CyXMLSyntaxBuilders::BuildRelaxNG(CyXMLSyntaxManager &Manager, const QString &Version, const QString &NamespaceURI,
                                       const QString &SchemaURL, const Ref<IyLocalURL> &SynFile,
                                       Ref<IyXMLErr> &XMLErr) {
    Ref<IyRelaxNG2Syntax> builder = New<CyRelaxNG2Syntax>();
    // The Relax NG events carry the namespace as well as the URL. The manager's handlers take both
    // but show only the URL.
    builder->setOnOpen(
        [&](const Ref<IyObject> &, const QString &N, const QString &U) { Manager.OpenRelaxNGEvent(N, U); });
    builder->setOnClose(
        [&](const Ref<IyObject> &, const QString &N, const QString &U) { Manager.CloseRelaxNGEvent(N, U); });
    builder->setOnProcess([&](const Ref<IyObject> &, const QString &N, const QString &U, const QString &Name) {
        Manager.ProcessRelaxNGEvent(N, U, Name);
    });
    return builder->TranslateURL(Version, NamespaceURI, SchemaURL, nullptr, SynFile, XMLErr);
}

bool CyXMLSyntaxBuilders::BuildXMLSchema(CyXMLSyntaxManager &Manager, const QString &Version, const QString &URL,
                                         const Ref<IyLocalURL> &SynFile, Ref<IyXMLError> &XMLError) {
    // No namespace is passed in, as a schema is opened by its URL alone; the one in the events
    // comes from the builder.
    Ref<IxXSD2Syntax> builder = New<TxXSD2Syntax>();
    builder->setOnOpen(
        [&](const Ref<IxXSD2Syntax> &, const QString &N, const QString &U) { Manager.OpenXSDEvent(N, U); });
    builder->setOnClose(
        [&](const Ref<IxXSD2Syntax> &, const QString &N, const QString &U) { Manager.CloseXSDEvent(N, U); });
    builder->setOnProcess([&](const Ref<IxXSD2Syntax> &, const QString &N, const QString &U, const QString &Name) {
        Manager.ProcessXSDEvent(N, U, Name);
    });
    return builder->TranslateURL(Version, URL, nullptr, SynFile, XMLError);
}

// ---------------------------------------------------------------------------
// The manager

CyXMLSyntaxManager::CyXMLSyntaxManager(const Ref<IyXMLSyntaxBuilders> &Builders) : _Builders(Builders) {}

bool CyXMLSyntaxManager::CanOpenXMLSyntax(const Ref<IyFiletype> &Filetype) {
    // These are the two file types that the switch in OpenXMLSyntax handles. A type added there
    // has to be added here too, and the other way round.
    const TyFiletypeID id = Filetype->getID();
    return id == TyFiletypeID::idDTD || id == TyFiletypeID::idXML;
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::OpenBuiltIn(const char *FileName, TyXMLSyntaxManagerBuild Build,
                                                 bool ShowMessages) {
    // A built-in schema takes the same way as any other XML Schema, so it has a grammar file, a
    // cache entry and the same checks for age.
    return OpenXMLSchema(BuiltInSchemaURL(QString::fromLatin1(FileName)), Build, ShowMessages);
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::OpenXMLSyntax(const Ref<IyFiletype> &Filetype, TyXMLSyntaxManagerBuild Build,
                                                   bool ShowMessages) {
    using B = TyXMLSyntaxManagerBuild;
    using N = TyFiletypeIDNamespace;
    using S = TyFiletypeIDSchema;
    // A file type without a URL gives an empty one, for which no grammar file name is made.
    const QString url = Filetype->getURL() ? Filetype->getURL()->getToStr() : QString();
    Ref<IxXMLSyntax> result;
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        result = OpenDTD(url, true, Build, ShowMessages);
        // A DTD is not edited with a grammar; its own is opened for the
        // documents that refer to it.
        if (Build != B::smBuildLearn)
            result = EmptyXMLSyntax();
        break;
    case TyFiletypeID::idXML: {
        const Ref<IyXMLFootprint> xml = Filetype->getAsXML();
        switch (Filetype->getIDNamespace()) {
        case N::idnXMLFile:
            switch (Filetype->getIDSchema()) {
            case S::idsXMLFileWithoutSchema:
                if (Filetype->getURLIsReal()) {
                    // The grammar is learned from the document itself, so there must be a real
                    // file to read; the unsaved case below gets a warning instead.
                    result = OpenDocument(url, xml->getRootElementNamespaceURI(), Build, ShowMessages);
                } else {
                    WarnXMLSyntaxManager(ShowMessages, SUnsaved);
                    result = EmptyXMLSyntax();
                }
                break;
            case S::idsXMLFileDefinedByExternalDTD:
                result = OpenDTD(xml->getDoctypeSystemID(), true, Build, ShowMessages);
                break;
            case S::idsXMLFileDefinedByInternalDTD: {
                // The declarations the document makes are its grammar, as
                // validation reads them; a subset that declares no element
                // (entities alone) leaves the grammar learned from the
                // document.
                result = OpenDTD(url, false, Build, ShowMessages);
                // An invalid grammar is not asked for its elements. It counts as having none, so a
                // subset that failed to build also leads to the grammar learned from the document.
                const Ref<IyDOMNode> elements = result && result->getIsValid() ? result->getGlobalElements() : nullptr;
                // A subset with nothing but an entity declaration ends here. Both opens use the
                // same URL and Build, but Open gives them different grammar files, so neither
                // overwrites the other.
                if (!elements || !elements->getFirstChild())
                    result = OpenDocument(url, xml->getRootElementNamespaceURI(), Build, ShowMessages);
                break;
            }
            case S::idsXMLFileDefinedByRelaxNGSchemas:
                result = OpenRelaxNGSchema(xml->getRootElementNamespaceURI(), xml->getRootElementSchemaURL(), Build,
                                           ShowMessages);
                break;
            case S::idsXMLFileDefinedByXMLSchemas:
                result = OpenXMLSchema(xml->getRootElementSchemaURL(), Build, ShowMessages);
                break;
            // None of the four builders takes this kind of schema, so the document is treated as
            // one without a schema.
            case S::idsXMLFileDefinedByRelaxNCSchemas:
                WarnXMLSyntaxManager(ShowMessages, SNoSchema);
                result = EmptyXMLSyntax();
                break;
            }
            break;
        case N::idnRelaxNGSchema:
            // The schema's own grammar is opened first with the caller's Build, for the documents
            // that refer to it. Unless the caller is learning, the result is then replaced by the
            // grammar of Relax NG, which helps to edit the schema. That second open uses
            // smBuildIfNeeded, so forcing a rebuild of one schema does not force one of the Relax
            // NG grammar.
            result = OpenRelaxNGSchema(Filetype->getAsXMLAsRelaxNGSchema()->getNS(), url, Build, ShowMessages);
            if (Build != B::smBuildLearn)
                result = OpenRelaxNGSchema(cRelaxNGNamespaceXMLSyntaxManager, cRelaxNGSchemaURL, B::smBuildIfNeeded,
                                           ShowMessages);
            break;
        case N::idnSchematronSchema:
            // Only a root named "schema" is asked for its edition; any other root takes
            // schematron2025.xsd at once. With root "schema", the edition "2025" gives
            // schematron2025.xsd and any other edition gives schematron.xsd.
            result = OpenBuiltIn(xml->getRootElementLocalName() == u"schema" &&
                                         Filetype->getAsXMLAsSchematronSchema()->getSchematronEdition() != u"2025"
                                     ? "schematron.xsd"
                                     : "schematron2025.xsd",
                                 Build, ShowMessages);
            break;
        case N::idnXMLSchema:
            // Two opens as for Relax NG: the schema's own grammar for its documents, then the
            // grammar for editing a schema.
            result = OpenXMLSchema(url, Build, ShowMessages);
            if (Build != B::smBuildLearn)
                result = OpenDTD(cXMLSchemaDTDURL, true, B::smBuildIfNeeded, ShowMessages);
            break;
        case N::idnXProcScript:
            // Only XProc 3.0 has a grammar; the branch skips the version check.
            if (Filetype->getAsXMLAsXProcScript()->getVersion() == u"3.0")
                return OpenBuiltIn("xproc30.xsd", Build, ShowMessages);
            return EmptyXMLSyntax();
        case N::idnXSLTStylesheet: {
            const QString version = Filetype->getAsXMLAsXSLTStylesheet()->getVersion();
            // The three known versions return at once and skip the version check at the end. Any
            // other version, such as "1.1", falls back to the grammar for 1.0 and does pass
            // through the check.
            if (version == u"1.0")
                return OpenBuiltIn("xslt.xsd", Build, ShowMessages);
            if (version == u"2.0")
                return OpenBuiltIn("xslt20.xsd", Build, ShowMessages);
            if (version == u"3.0")
                return OpenBuiltIn("xslt30.xsd", Build, ShowMessages);
            result = OpenBuiltIn("xslt.xsd", Build, ShowMessages);
            break;
        }
        }
        break;
    }
    default:
        WarnXMLSyntaxManager(ShowMessages, SNotSupported);
        result = EmptyXMLSyntax();
        break;
    }
    // The cache returns a grammar without comparing versions, so that is done here. A valid
    // grammar of another version is built again, and the second call uses smBuildAlways, for which
    // this condition is false, so the recursion goes one level deep.
    if (Build == B::smBuildIfNeeded && result->getIsValid() && result->getVersion() != GetXMLSyntaxVersion())
        return OpenXMLSyntax(Filetype, B::smBuildAlways, ShowMessages);
    return result;
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::OpenSchema(const QString &SchemaURL, TyXMLSyntaxManagerBuild Build,
                                                bool ShowMessages, TyXMLSyntaxManagerSchemaType &SchemaType) {
    using T = TyXMLSyntaxManagerSchemaType;
    try {
        // The kind is detected from the content that the URL leads to, not from its file
        // extension.
        const Ref<IyFiletype> filetype = CyFiletypeDetector::DetectInEncodedRootOnly(
            Redirector()->OpenAsRewindableInputSource(New<CyURL>(SchemaURL)));
        if (filetype->getID() == TyFiletypeID::idDTD) {
            // The kind is set before the grammar is opened, so the caller learns it even if the
            // grammar returned is not valid. Should the open throw, the end of the method sets it
            // to smInvalid.
            SchemaType = T::smDTD;
            return OpenDTD(SchemaURL, true, Build, ShowMessages);
        }
        if (filetype->getID() == TyFiletypeID::idXML) {
            switch (filetype->getIDNamespace()) {
            case TyFiletypeIDNamespace::idnRelaxNGSchema:
                SchemaType = T::smRelaxNGSchema;
                return OpenRelaxNGSchema(filetype->getAsXML()->getAsRelaxNGSchema()->getNS(), SchemaURL, Build,
                                         ShowMessages);
            case TyFiletypeIDNamespace::idnSchematronSchema:
                // A Schematron schema is recognised but gives no grammar for documents. The caller
                // gets an empty one without a message and can tell this case from smInvalid by the
                // type.
                SchemaType = T::smSchematronSchema;
                return EmptyXMLSyntax();
            case TyFiletypeIDNamespace::idnXMLSchema:
                SchemaType = T::smXMLSchema;
                return OpenXMLSchema(SchemaURL, Build, ShowMessages);
            default:
                break;
            }
        }
    } catch (const std::exception &) {
        // Unreadable or unparsable: the file is not recognised as a schema,
        // which the message below says.
    }
    // Reached by a file of another type and by one whose detection or opening threw an exception;
    // the caller sees no difference between them.
    if (ShowMessages)
        ShowMessageFormat(SNotSchema, {TyVarRec(Display(SchemaURL))}, TyMessageKind::mkWarning);
    SchemaType = T::smInvalid;
    return EmptyXMLSyntax();
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::OpenDocument(const QString &URL, const QString &NamespaceURI,
                                                  TyXMLSyntaxManagerBuild Build, bool ShowMessages) {
    // Open looks at IsExternal only for a DTD; the other openers pass false merely to fill the
    // parameter.
    return Open(TySource::sDocument, URL, NamespaceURI, false, Build, ShowMessages);
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::OpenDTD(const QString &SystemID, bool IsExternal, TyXMLSyntaxManagerBuild Build,
                                             bool ShowMessages) {
    // With IsExternal false, SystemID is not a DTD but the URL of the document whose own
    // declarations are to be read.
    return Open(TySource::sDTD, SystemID, QString(), IsExternal, Build, ShowMessages);
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::OpenRelaxNGSchema(const QString &NamespaceURI, const QString &RelaxNGSchemaURL,
                                                       TyXMLSyntaxManagerBuild Build, bool ShowMessages) {
    return Open(TySource::sRelaxNG, RelaxNGSchemaURL, NamespaceURI, false, Build, ShowMessages);
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::OpenXMLSchema(const QString &XMLSchemaURL, TyXMLSyntaxManagerBuild Build,
                                                   bool ShowMessages) {
    return Open(TySource::sXMLSchema, XMLSchemaURL, QString(), false, Build, ShowMessages);
}

QString CyXMLSyntaxManager::CreateXMLSyntaxSynFileLocalURL_PRIVATE_ONLY_(const QString &URL) {
    // An empty result means that there is no grammar file for this source, and nothing is
    // remembered for it.
    if (URL.isEmpty())
        return QString();
    // Each source's name is made once: a cached open then costs little more
    // than the file-time checks.
    const QString folder = FootprintFolders().UserURLSyntax;
    // Before start-up names the Syntax folder there is nowhere to keep a
    // grammar: no grammar file, so no build writes one elsewhere.
    if (folder.isEmpty())
        return QString();
    // The folder is stored beside the name and compared on each use. If the Syntax folder changes,
    // the old name no longer matches and is worked out again, and the insert below replaces it.
    const auto known = _SynFileLocalURLs.constFind(URL);
    if (known != _SynFileLocalURLs.cend() && known->first == folder)
        return known->second;
    const QString synURL = XMLSyntaxManagerSynFileLocalURLCreator()
                               ->GetSynFileLocalURL(New<CyLocalURL>(folder), New<CyURL>(URL))
                               ->getToStr();
    _SynFileLocalURLs.insert(URL, {folder, synURL});
    return synURL;
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::Open(TySource Source, const QString &URL, const QString &NamespaceURI,
                                          bool IsExternal, TyXMLSyntaxManagerBuild Build, bool ShowMessages) {
    // The grammar of a document's own declarations is kept apart from the
    // one learned from the same document.
    const bool dtdOfDocument = Source == TySource::sDTD && !IsExternal;
    // The suffix goes into the grammar's file name only; the builders and messages below still get
    // the plain URL. For "a.xml" the learned grammar is named after "a.xml" and the declared one
    // after "a.xml#internal-subset".
    const QString synURL = CreateXMLSyntaxSynFileLocalURL_PRIVATE_ONLY_(
        dtdOfDocument ? URL + QStringLiteral("#internal-subset") : URL);
    // Null is the one answer that asks for a build. An empty grammar is an answer too: it ends the
    // open when building is not allowed or there is no valid file name.
    if (Ref<IxXMLSyntax> loaded = LoadXMLSyntax_PRIVATE_ONLY_(Build, synURL))
        return loaded;

    // The URL is known to be valid here, because LoadXMLSyntax_PRIVATE_ONLY_ returns null only
    // after that check.
    const Ref<IyLocalURL> synFile = New<CyLocalURL>(synURL);
    const QString version = GetXMLSyntaxVersion();
    Ref<IyXMLErr> xmlErr;
    Ref<IyXMLError> xmlError;
    bool built = false;
    {
        // The inner block ends the wait state before any message is shown, and the guard does the
        // same when a builder throws.
        CyWait::BeginWait(true);
        TyScopeGuard endWait([] { CyWait::EndWait(); });
        switch (Source) {
        case TySource::sDocument:
            built = _Builders->BuildDocument(*this, version, URL, NamespaceURI, synFile, xmlErr);
            break;
        case TySource::sDTD:
            built = _Builders->BuildDTD(*this, version, URL, IsExternal, synFile, xmlError);
            break;
        case TySource::sRelaxNG:
            // The namespace comes before the URL here, but after it in BuildDocument. Both are
            // strings, so the compiler does not notice when they are swapped.
            built = _Builders->BuildRelaxNG(*this, version, NamespaceURI, URL, synFile, xmlErr);
            break;
        case TySource::sXMLSchema:
            built = _Builders->BuildXMLSchema(*this, version, URL, synFile, xmlError);
            break;
        }
    }

    const QString display = Display(URL);
    if (built) {
        if (ShowMessages) {
            // A document's internal declarations report success with the document text, since it
            // is the document that gained completion and not a DTD that others refer to.
            const ResourceString &done = Source == TySource::sDocument ? SDocumentDone
                                         : Source == TySource::sDTD ? (dtdOfDocument ? SDocumentDone : SExternalDTDDone)
                                         : Source == TySource::sRelaxNG ? SRelaxNGDone
                                                                        : SXMLSchemaDone;
            ShowMessageFormat(done, {TyVarRec(display)}, TyMessageKind::mkInformation);
        }
    } else {
        // A builder may fail without an error value (a document it cannot
        // open): the message then names nothing more.
        auto errLocation = [&] {
            return xmlErr && xmlErr->getLocation() ? Display(xmlErr->getLocation()->getURL()) : QString();
        };
        // For a failed document only the message is shown. Unlike the other sources, it gets no
        // failure record written here.
        if (Source == TySource::sDocument) {
            if (ShowMessages)
                ShowMessageFormat(SDocumentFailed, {TyVarRec(display), TyVarRec(errLocation())},
                                  TyMessageKind::mkWarning);
        } else {
            // These two differ in use: errorText is written into the grammar file, second goes
            // into the message. For a DTD they are the same text; for Relax NG the file gets the
            // reason and the message gets the location.
            QString errorText;
            QString second;
            const ResourceString *failed = nullptr;
            const ResourceString *cannotCreate = nullptr;
            switch (Source) {
            case TySource::sDTD:
                errorText = second = xmlError ? xmlError->getShortDisplayMessage() : QString();
                failed = dtdOfDocument ? &SInternalDTDFailed : &SExternalDTDFailed;
                cannotCreate = dtdOfDocument ? &SInternalDTDCannotCreate : &SExternalDTDCannotCreate;
                break;
            case TySource::sRelaxNG:
                errorText = xmlErr ? xmlErr->getReason() : QString();
                second = errLocation();
                failed = &SRelaxNGFailed;
                cannotCreate = &SRelaxNGCannotCreate;
                break;
            // Only an XML Schema can arrive here, as documents were dealt with above.
            default:
                errorText = xmlError ? xmlError->getShortDisplayMessage() : QString();
                second = xmlError ? Display(xmlError->getURL()) : QString();
                failed = &SXMLSchemaFailed;
                cannotCreate = &SXMLSchemaCannotCreate;
                break;
            }
            try {
                // The failure is written in place of the grammar and carries the current version.
                // LoadXMLSyntax_PRIVATE_ONLY_ compares that version, so a later run does not
                // repeat the failing build on account of the version alone.
                Ref<IyOutputStream> out = FileSystems()->OpenOutputStream(synFile->getAsURL());
                const QByteArray bytes = FormatXMLSyntaxFailure(version, errorText);
                out->Write(bytes.constData(), bytes.size());
                // The stream is let go before the message and before the load at the end of the
                // method, which reads the same file. Being inside the try, an error at this point
                // counts as a file that cannot be created.
                ReleaseStream(out);
                if (ShowMessages)
                    ShowMessageFormat(*failed, {TyVarRec(display), TyVarRec(second)}, TyMessageKind::mkWarning);
            } catch (const std::exception &) {
                // The failure stays unrecorded on disk; the next run tries
                // again. The user learns why the grammar is missing.
                if (ShowMessages) {
                    const QString name = CyURLSyntax::GetParts(
                        TNeededURLSyntaxParts{TNeededURLSyntaxPart::NeedURLSyntaxFileName,
                                              TNeededURLSyntaxPart::NeedURLSyntaxFileExt},
                        synURL, true);
                    ShowMessageFormat(*cannotCreate, {TyVarRec(display), TyVarRec(name)}, TyMessageKind::mkWarning);
                }
            }
        }
    }
    // Success and failure both end by loading the file, so the cache entry from before the build
    // is replaced in either case.
    return LoadXMLSyntaxAfterBuild_PRIVATE_ONLY_(synURL);
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::LoadXMLSyntax_PRIVATE_ONLY_(TyXMLSyntaxManagerBuild Build,
                                                                 const QString &SynFileLocalURL) {
    using B = TyXMLSyntaxManagerBuild;
    // A forced or learning build looks neither at the cache nor at the file on disk. It still
    // needs a valid file name, without which there would be nowhere to write.
    if (Build == B::smBuildAlways || Build == B::smBuildLearn)
        return CyURLSyntax::IsValidURL(SynFileLocalURL) ? nullptr : EmptyXMLSyntax();
    // Only names that passed the check are ever stored: a cached grammar is
    // returned without checking its name again, which the menus' idle
    // updates would otherwise pay for on every pass.
    const auto cached = _XMLSyntaxList.find(SynFileLocalURL);
    // The entry can be present with a null grammar, which is how ClearXMLSyntax marks a dropped
    // one; it has to count as not found.
    if (cached != _XMLSyntaxList.end() && cached->second.XMLSyntax) {
        // A source changed on disk since the grammar was cached makes the
        // grammar stale for a caller that may build; a cache read stays one.
        if (Build == B::smBuildNever || !IsStale(cached->second))
            return cached->second.XMLSyntax;
    }
    // With smBuildNever only the cache is consulted: a grammar that exists on disk but was not
    // loaded yet gives an empty one.
    if (!CyURLSyntax::IsValidURL(SynFileLocalURL) || Build == B::smBuildNever)
        return EmptyXMLSyntax();

    Ref<TxXMLSyntax> syntax = New<TxXMLSyntax>(SynFileLocalURL);
    QString version;
    try {
        version = syntax->getVersion();
    } catch (const std::exception &) {
        // A file without a grammar has no version: it is built again.
    }
    // Null sends Open to the builder. The version is compared first, so getIsUpToDate is asked
    // only of a file written in the current version.
    if (version != GetXMLSyntaxVersion() || !syntax->getIsUpToDate())
        return nullptr;
    Store(SynFileLocalURL, syntax);
    return syntax;
}

// Takes the file as the build left it, without testing version or age. A failed build thus gives
// its recorded failure and does not start another build.
Ref<IxXMLSyntax> CyXMLSyntaxManager::LoadXMLSyntaxAfterBuild_PRIVATE_ONLY_(const QString &SynFileLocalURL) {
    Ref<IxXMLSyntax> syntax = New<TxXMLSyntax>(SynFileLocalURL);
    Store(SynFileLocalURL, syntax);
    return syntax;
}

void CyXMLSyntaxManager::Store(const QString &SynFileLocalURL, const Ref<IxXMLSyntax> &XMLSyntax) {
    // A fresh entry replaces the old one as a whole, so no source path of an earlier build
    // survives, and a slot emptied by ClearXMLSyntax is filled again.
    TyCacheEntry entry;
    entry.XMLSyntax = XMLSyntax;
    struct stat st {};
    // The time is taken once, when the grammar is stored. IsStale compares the sources with this
    // value and does not look at the grammar file again.
    if (::stat(CyURLSyntax::ToPathSyntax(SynFileLocalURL).toLocal8Bit().constData(), &st) == 0)
        entry.SynFileTime = st.st_mtim;
    // An invalid grammar gets no source paths, so IsStale finds nothing changed. It stays cached,
    // which spares a new failing build on each open, until ClearXMLSyntax drops it or a build is
    // forced.
    if (XMLSyntax->getIsValid()) {
        for (Ref<IyDOMNode> c = XMLSyntax->getGlobalSchemas()->getFirstChild(); c; c = c->getNextSibling()) {
            const QString url = GetXMLSyntaxAttribute(c, QStringLiteral("url"));
            // Only local sources have a file time to compare, so a change to a remote one goes
            // unnoticed by IsStale. The path is stored ready for stat, which keeps the frequent
            // check free of conversions.
            if (CyURLSyntax::IsLocalURL(url))
                entry.LocalSourcePaths.push_back(CyURLSyntax::ToPathSyntax(url).toLocal8Bit());
        }
    }
    _XMLSyntaxList[SynFileLocalURL] = std::move(entry);
}

bool CyXMLSyntaxManager::IsStale(const TyCacheEntry &Entry) const {
    for (const QByteArray &path : Entry.LocalSourcePaths) {
        struct stat st {};
        // One changed or missing source is enough. With the grammar file at 100 s, sources at 90 s
        // and 120 s make it stale, while sources at 90 s and 100 s do not. An entry without paths
        // is not stale.
        if (::stat(path.constData(), &st) != 0 || Later(st.st_mtim, Entry.SynFileTime))
            return true;
    }
    return false;
}

Ref<IxXMLSyntax> CyXMLSyntaxManager::getXMLSyntaxList_PRIVATE_ONLY_(const QString &SynFileLocalURL) const {
    const auto found = _XMLSyntaxList.find(SynFileLocalURL);
    // Null covers both a name that was not cached and a grammar that was dropped.
    return found == _XMLSyntaxList.end() ? nullptr : found->second.XMLSyntax;
}

bool CyXMLSyntaxManager::ClearXMLSyntax(const Ref<IyFiletype> &Filetype, const QString &URL) {
    // For a plain document without a schema the cache is left as it is, so the grammar learned
    // from it stays.
    if (Filetype->getID() == TyFiletypeID::idXML && Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLFile &&
        Filetype->getIDSchema() == TyFiletypeIDSchema::idsXMLFileWithoutSchema)
        return true;
    std::vector<QString> dropped; // in name order, each once: the cache is a sorted map
    for (const auto &[name, entry] : _XMLSyntaxList) {
        const Ref<IxXMLSyntax> &syntax = entry.XMLSyntax;
        // Skips slots already emptied and grammars without a file, for which there is nothing to
        // delete.
        if (!syntax || syntax->getSynFileLocalURL().isEmpty())
            continue;
        // Invalid grammars go whatever URL was given: they list no sources to compare, and the
        // change may have removed the cause of the failure.
        bool drop = !syntax->getIsValid();
        if (!drop) {
            // A grammar can list several schemas. If the one for a.xsd also lists b.xsd, a change
            // to b.xsd drops it just as a change to a.xsd does.
            for (Ref<IyDOMNode> c = syntax->getGlobalSchemas()->getFirstChild(); c && !drop; c = c->getNextSibling())
                drop = CyURLSyntax::AreEqual(GetXMLSyntaxAttribute(c, QStringLiteral("url")), URL);
        }
        if (drop)
            dropped.push_back(syntax->getSynFileLocalURL());
    }
    const QString folder = FootprintFolders().UserURLSyntax;
    for (const QString &synURL : dropped) {
        // The names come from the grammars themselves and are about to be deleted, hence the check
        // that each begins with the user's Syntax folder.
        yAssert(synURL.startsWith(folder), "Source/XMLSyntax/XMLSyntaxManager_y", __LINE__);
        try {
            FileSystems()->DeleteFile(New<CyURL>(synURL), false, TyFileSystemWnd());
        } catch (const std::exception &) {
            // A file that cannot be deleted is replaced by the next build;
            // the cache entry goes in any case.
        }
        // The grammar's own file URL is also its key, as the loaders store it under the URL it was
        // made with. The slot is emptied and not erased, and the lookups treat a null grammar as
        // absent.
        _XMLSyntaxList[synURL].XMLSyntax = nullptr;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Progress

void CyXMLSyntaxManager::Building(const QString &Message) {
    if (_OnBuilding)
        _OnBuilding(Ref<IyObject>(this), Message);
}

void CyXMLSyntaxManager::OpenDocumentEvent(const QString &URL) {
    // Tested here as well as in Building, so that no text is formatted when nobody listens;
    // builders may report very often.
    if (_OnBuilding)
        Building(yString::Format(SLearningDocument, {TyVarRec(Display(URL))}));
}
// A document has no named items to report, so all three of its events show the same text.
void CyXMLSyntaxManager::CloseDocumentEvent(const QString &URL) { OpenDocumentEvent(URL); }
void CyXMLSyntaxManager::ProcessDocumentEvent(const QString &URL) { OpenDocumentEvent(URL); }

void CyXMLSyntaxManager::OpenDTDEvent(const QString &SystemID) {
    if (_OnBuilding)
        Building(yString::Format(SLearningDTD, {TyVarRec(Display(SystemID))}));
}
// Closing shows the text for the whole DTD again, in place of the last item's name.
void CyXMLSyntaxManager::CloseDTDEvent(const QString &SystemID) { OpenDTDEvent(SystemID); }
void CyXMLSyntaxManager::ProcessDTDEvent(const QString &SystemID, const QString &Name) {
    if (_OnBuilding)
        Building(yString::Format(SLearningDTDItem, {TyVarRec(Display(SystemID)), TyVarRec(Name)}));
}

// The namespace is unnamed because the text shows only the URL; it stays in the signature to match
// what the builder's handler passes.
void CyXMLSyntaxManager::OpenRelaxNGEvent(const QString &, const QString &URL) {
    if (_OnBuilding)
        Building(yString::Format(SLearningRelaxNG, {TyVarRec(Display(URL))}));
}
void CyXMLSyntaxManager::CloseRelaxNGEvent(const QString &NamespaceURI, const QString &URL) {
    OpenRelaxNGEvent(NamespaceURI, URL);
}
void CyXMLSyntaxManager::ProcessRelaxNGEvent(const QString &, const QString &URL, const QString &Name) {
    if (_OnBuilding)
        Building(yString::Format(SLearningRelaxNGItem, {TyVarRec(Display(URL)), TyVarRec(Name)}));
}

// The same scheme as for Relax NG: opening and closing share the text for the whole schema, and
// only processing adds the item's name.
void CyXMLSyntaxManager::OpenXSDEvent(const QString &, const QString &URL) {
    if (_OnBuilding)
        Building(yString::Format(SLearningXSD, {TyVarRec(Display(URL))}));
}
void CyXMLSyntaxManager::CloseXSDEvent(const QString &NamespaceURI, const QString &URL) {
    OpenXSDEvent(NamespaceURI, URL);
}
void CyXMLSyntaxManager::ProcessXSDEvent(const QString &, const QString &URL, const QString &Name) {
    if (_OnBuilding)
        Building(yString::Format(SLearningXSDItem, {TyVarRec(Display(URL)), TyVarRec(Name)}));
}

Ref<IyXMLSyntaxManager> XMLSyntaxManager() {
    // Created on the first call and kept until the program ends, so that everyone who opens
    // grammars through this function shares one cache and one set of file names.
    static const Ref<IyXMLSyntaxManager> instance = New<CyXMLSyntaxManager>();
    return instance;
}
